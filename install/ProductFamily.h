// The maker's products whose keys under Software\Vostrel\ of the user's
// registry record where they are installed, each with the file that proves
// an installation. The older products, whose earlier installations a new
// one repairs and extends with the office add-on, carry the two-letter code
// that names the add-on's copy in their folders; the others have none.
#pragma once

struct FamilyProduct
{
    const char *szProduct;
    const char *szMainFile;
    const char *szCode;  // NULL: not one of the older products
};

inline const char *const FAMILY_KEY = "Software\\Vostrel\\";

inline const FamilyProduct FAMILY[] = {
    {"Lumvane", "Lumvane.exe", nullptr},
    {"Corvanth", "Corvanth.exe", "CV"},
    {"Fenwarp", "OrnEngine.dll", nullptr},
    {"Drevik", "Drevik.exe", "DV"},
    {"Pelk", "Pelk.exe", "PK"},
};
