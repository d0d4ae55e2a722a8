// A DLL that a test plants in the current folder, to prove that the setup
// program never loads a library from there by its bare name.
extern "C" __declspec(dllexport) int Planted()
{
    return 42;
}
