// Setup-information scripts: the value of a field line, the default
// destination path, whole scripts with installation and registry item
// sections, and every way a section fails.
#include "base/ResultCodes.h"
#include "tests/support/TempDir.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test gets a folder and a wizard of its own. Compile puts a script through a real file, so a
// test sees the same open, compile and close order a caller needs. What one script adds to
// m_wizard stays for the next: a second Compile in the same test finds the registry items of the
// first still there.
class SetupInformationTest : public testing::Test
{
protected:
    // The body runs after both members are built, so the log is empty when a test starts, whatever
    // building the wizard did.
    SetupInformationTest() : m_dir(true) { ClearLog(); }

    // The tests compare the whole list of logged messages, so a test that checks the log twice
    // must empty it in between or the earlier messages count again.
    void ClearLog() { m_dir.Write("execution.log", ""); }

    // Writes the script, opens and compiles it; the compile's result.
    int Compile(const std::string &script)
    {
        // The same file name is written anew on every call, so a test can compile several scripts
        // in a row.
        m_dir.Write("setup.inf", script);
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iOpenScript((m_dir / "setup.inf").c_str()));
        // The result is kept while the script is closed. The close is expected to succeed after a
        // failed compile too: a failure leaves the file open, and closing it stays the caller's
        // task.
        int iResult = m_wizard.iCompileScript();
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iCloseScript());
        return iResult;
    }

    // An item's fields, separated by "|".
    std::string Item(int i) const
    {
        const RegistryItem *pItem = m_wizard.m_arRegistryItems[i];
        if (!pItem)
            return "(none)";
        // An omitted field shows as nothing between its separators. An item without a value name
        // and styles reads "HKEY_LOCAL_MACHINE|7|Software\Quelm||default text|".
        return std::string(pItem->csParent.Ptr()) + "|" + pItem->csModuleId.Ptr() + "|" + pItem->csSubkey.Ptr() + "|" +
               pItem->csValueName.Ptr() + "|" + pItem->csValue.Ptr() + "|" + pItem->csStyles.Ptr();
    }

    // Members are destroyed in reverse order, so the folder is still there while the wizard is
    // being destroyed.
    TempDir m_dir;
    CQuelmWizard m_wizard;
};

// The value is cut out of the line in place, from the first "=" to the first ";" after it. An
// opening quote is dropped, but a closing one only when it stands directly before the ";": from
// "quoted" followed by a blank, both the quote and the blank stay.
TEST_F(SetupInformationTest, FieldLinesGiveTheirValues)
{
    // Blanks in front of a value go, blanks behind it stay, which is why " - " gives "- ". The
    // literal with bytes above 127 is split after \xe8 because the "e" that follows is a hex digit
    // and would be taken into the escape.
    const std::pair<const char *, const char *> cases[] = {
        {"ProductName = \"Quelm Office\";", "Quelm Office"},
        {"ProductName = Quelm Office;", "Quelm Office"},
        {"ProductVersion = 2.1;", "2.1"},
        {"ProductVersion = \"2.1\";", "2.1"},
        {"Path = \"<winprogpath>\\%PRODUCTNAME\";", "<winprogpath>\\%PRODUCTNAME"},
        {"Path = <winprogpath>\\Quelm;", "<winprogpath>\\Quelm"},
        {"Path = %PRODUCTNAME;", "%PRODUCTNAME"},
        {"Value=\"a=b\";", "a=b"},
        // A letter comes before digits in front of it.
        {"Version = 10 Apps;", "Apps"},
        // The value ends at the first ";", quoted or not.
        {"Value = \"a;b\";", "a"},
        {"Name = \"\";", ""},
        {"Styles = ;", ""},
        {"Styles =  - ;", "- "},
        // Bytes above 127 are the letters of the product's code page.
        {"ProductName = \xda\xe8" "etnictv\xed;", "\xda\xe8" "etnictv\xed"},
        {"Key = \"quoted\" ;", "quoted\" "},
    };
    for (const auto &c : cases)
    {
        // The call overwrites its argument with the value, so each literal is first copied into a
        // writable buffer that holds the longest line and its terminator.
        char szLine[CQuelmWizard::SCRIPT_LINE_SIZE + 1];
        snprintf(szLine, sizeof(szLine), "%s", c.first);
        EXPECT_EQ(EVERYTHING_IS_OK, CQuelmWizard::iCompileSingelLine(szLine)) << c.first;
        EXPECT_EQ(c.second, std::string(szLine)) << c.first;
    }
    // Lines with an empty value, such as "Styles = ;", are no errors. The empty log here also
    // means that the list below holds just the messages of the two bad lines.
    EXPECT_TRUE(LoggedMessages().empty());

    char szNoEquals[] = "ProductName \"Quelm\";";
    EXPECT_EQ(FUNCTION_ERROR, CQuelmWizard::iCompileSingelLine(szNoEquals));
    // Here the "=" is found and the search fails only at the ";". The message still quotes the
    // whole line, so the text must not be cut before both marks are known to be there.
    char szNoSemicolon[] = "ProductName = \"Quelm\"";
    EXPECT_EQ(FUNCTION_ERROR, CQuelmWizard::iCompileSingelLine(szNoSemicolon));
    EXPECT_EQ((std::vector<std::string>{
                  "ERROR: CQuelmWizard::iCompileSingelLine -> !Error in script (no '=') [ProductName \"Quelm\";] -> "
                  "return FUNCTION_ERROR",
                  "ERROR: CQuelmWizard::iCompileSingelLine -> !Error in script (no ';') [ProductName = \"Quelm\"] -> "
                  "return FUNCTION_ERROR"}),
              LoggedMessages());
}

// "<winprogpath>" becomes the drive of the Windows folder followed by ":\Program Files". Where
// that folder names no drive, as with a network path or an empty text, the drive is C.
TEST_F(SetupInformationTest, DefaultPathTakesTheProductAndTheWindowsDrive)
{
    struct Case
    {
        const char *szPath;
        const char *szName;
        const char *szWindows;
        const char *szExpanded;
    };
    // In the first case "D:\WINDOWS" gives "D:\Program Files", then the name and the version "2.1"
    // go in, with the blank between them kept. A path with a drive of its own keeps it, a
    // placeholder may occur twice, and one written in another case is plain text.
    const Case cases[] = {
        {"<winprogpath>\\%PRODUCTNAME %PRODUCTVERSION", "Quelm Office", "D:\\WINDOWS",
         "D:\\Program Files\\Quelm Office 2.1"},
        {"<winprogpath>\\%PRODUCTNAME", "Quelm", "\\\\server\\windows", "C:\\Program Files\\Quelm"},
        {"<winprogpath>", "Quelm", "", "C:\\Program Files"},
        {"E:\\Apps\\%PRODUCTNAME\\%PRODUCTNAME", "Quelm", "D:\\WINDOWS", "E:\\Apps\\Quelm\\Quelm"},
        // The texts put in are not searched again.
        {"%PRODUCTNAME", "%PRODUCTVERSION <winprogpath>", "D:\\WINDOWS", "%PRODUCTVERSION <winprogpath>"},
        {"%productname <WINPROGPATH>", "Quelm", "D:\\WINDOWS", "%productname <WINPROGPATH>"},
    };
    for (const Case &c : cases)
    {
        CNString csPath;
        CQuelmWizard::ExpandDefaultPath(c.szPath, c.szName, "2.1", c.szWindows, csPath);
        EXPECT_EQ(c.szExpanded, std::string(csPath.Ptr())) << c.szPath;
    }
}

// The script mixes both line endings, indented and unindented fields, and text outside the
// sections. It also leaves out the optional Name and Styles in one item and has an additional line
// before the End of the installation section. None of this may fail the compile or log a message.
TEST_F(SetupInformationTest, ScriptFillsTheProductAndTheRegistryItems)
{
    // The item after END_SETUP_INFORMATION is incomplete on purpose. If the compile read on past
    // that line, it would reach the end of the file inside a section and return FUNCTION_ERROR
    // instead of stopping with three items.
    const std::string script =
        "; Setup information of another product\r\n"
        "[Installation Main]\r\n"
        "ProductName = \"Quelm Office\";\r\n"
        "ProductVersion = 2.1;\r\n"
        "DefaultDestPath = \"<winprogpath>\\%PRODUCTNAME %PRODUCTVERSION\";\r\n"
        "Language = \"cs\";\r\n"
        "End\r\n"
        "Comment lines between sections are skipped\r\n"
        "RegistryItem Full\r\n"
        "  Parent = HKEY_CURRENT_USER;\r\n"
        "  ModuleID = core;\r\n"
        "  Subkey = \"Software\\Quelm\\Office\";\r\n"
        "  Name = \"Path\";\r\n"
        "  Value = \"C:\\Apps\\Quelm\";\r\n"
        "  Styles = \"HEX_VALUE\";\r\n"
        "End\r\n"
        "RegistryItem Short\n"
        "Parent = HKEY_LOCAL_MACHINE;\n"
        "ModuleID = 7;\n"
        "Subkey = Software\\Quelm;\n"
        "Value = \"default text\";\n"
        "End\n"
        "RegistryItem Unknown root\n"
        "Parent = HKEY_CURRENT_USERS;\n"
        "ModuleID = x;\n"
        "Subkey = Software;\n"
        "Value = 1;\n"
        "End\n"
        "END_SETUP_INFORMATION\n"
        "RegistryItem After the end\n"
        "Parent = HKEY_USERS;\n";
    EXPECT_EQ(EVERYTHING_IS_OK, Compile(script));
    EXPECT_TRUE(LoggedMessages().empty());
    char szWindows[MAX_PATH] = "";
    // The expected drive is taken from the machine that runs the test, so the check also holds
    // where Windows is not installed on C.
    ASSERT_NE(0u, GetWindowsDirectoryA(szWindows, sizeof(szWindows)));
    EXPECT_EQ("Quelm Office", std::string(m_wizard.m_csProductName.Ptr()));
    EXPECT_EQ("2.1", std::string(m_wizard.m_csProductVersion.Ptr()));
    EXPECT_EQ(std::string(1, szWindows[0]) + ":\\Program Files\\Quelm Office 2.1",
              std::string(m_wizard.m_csDefaultDestPath.Ptr()));
    // The checks below dereference the first three entries, so a wrong count has to end the test
    // here.
    ASSERT_EQ(3, m_wizard.m_arRegistryItems.GetSize());
    EXPECT_EQ("HKEY_CURRENT_USER|core|Software\\Quelm\\Office|Path|C:\\Apps\\Quelm|HEX_VALUE", Item(0));
    EXPECT_EQ("HKEY_LOCAL_MACHINE|7|Software\\Quelm||default text|", Item(1));
    EXPECT_EQ("HKEY_CURRENT_USERS|x|Software||1|", Item(2));
    EXPECT_EQ(HKEY_CURRENT_USER, m_wizard.m_arRegistryItems[0]->hRoot);
    EXPECT_EQ(HKEY_LOCAL_MACHINE, m_wizard.m_arRegistryItems[1]->hRoot);
    // An unknown root name does not fail the script. The item keeps the name as text and gets a
    // null root key, so code that uses hRoot has to expect null.
    EXPECT_EQ(static_cast<HKEY>(NULL), m_wizard.m_arRegistryItems[2]->hRoot);

    // Every root by its exact name.
    const std::pair<const char *, HKEY> roots[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {"HKEY_USERS", HKEY_USERS},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG}, {"hkey_current_user", NULL},
        {"HKEY_CURRENT_USER ", NULL},               {"HKCU", NULL},
        {"", NULL}};
    // The match covers the whole name and its case: lower case, a trailing blank, the short form
    // HKCU and an empty text all give null.
    for (const auto &root : roots)
        EXPECT_EQ(root.second, CQuelmWizard::RootFromName(root.first)) << root.first;
}

// Messages run from the innermost failure outward: the field or line error comes first, and the
// line of iCompileScript with the section's number comes last. The failing section adds no item,
// while items completed before it are kept.
TEST_F(SetupInformationTest, FailingSectionsAreLoggedAndTheSectionsBeforeStay)
{
    // The third field is called Path here and DefaultDestPath in the test above, and both compile:
    // the destination path is taken by its position, not by its name.
    const std::string installation = "Installation A\nProductName = Quelm;\nProductVersion = 1;\nPath = C:\\Q;\nEnd\n";
    const std::string item = "RegistryItem A\nParent = HKEY_USERS;\nModuleID = m;\nSubkey = S;\nValue = v;\nEnd\n";
    struct Case
    {
        const char *szLabel;
        std::string script;
        std::vector<std::string> log;
        // Number of registry items completed before the failing section.
        int iItems;
    };
    // Builds the closing message of a failed compile. For szItem and 3 it holds
    // "iCompileRegistryItem(3)".
    const auto sectionLog = [](const char *szKind, int iSection) {
        return std::string("ERROR: CQuelmWizard::iCompileScript -> ") + szKind + "(" + std::to_string(iSection) +
               ") -> return FUNCTION_ERROR";
    };
    const char *const szInstall = "iCompileInstallationInfo";
    const char *const szItem = "iCompileRegistryItem";
    // Sections are numbered from 1 across both kinds: an installation, a whole item and a broken
    // item fail as section 3 with one item stored. The kinds differ in additional lines. An
    // installation skips them while looking for End, so "More = 1;" leads to the end-of-file
    // message; a registry item allows nothing but End after its value or styles and reports
    // "!End".
    const Case cases[] = {
        {"end of file in an installation", "Installation A\nProductName = Quelm;\n",
         {"ERROR: CQuelmWizard::iCompileInstallationInfo -> EOF Script -> return FUNCTION_ERROR", sectionLog(szInstall, 1)},
         0},
        {"end of file before End", "Installation A\nProductName = Q;\nProductVersion = 1;\nPath = P;\nMore = 1;\n",
         {"ERROR: CQuelmWizard::iCompileInstallationInfo -> EOF Script -> return FUNCTION_ERROR", sectionLog(szInstall, 1)},
         0},
        {"End for the name", "Installation A\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileInstallationInfo -> !ProductName/End -> return FUNCTION_ERROR",
          sectionLog(szInstall, 1)},
         0},
        {"End for the version", "Installation A\nProductName = Quelm;\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileInstallationInfo -> !ProductVersion/End -> return FUNCTION_ERROR",
          sectionLog(szInstall, 1)},
         0},
        {"End for the path", item + "Installation A\nProductName = Quelm;\nProductVersion = 1;\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileInstallationInfo -> !DefaultDestPath/End -> return FUNCTION_ERROR",
          sectionLog(szInstall, 2)},
         1},
        {"installation field without =", "Installation A\nProductName Quelm;\n",
         {"ERROR: CQuelmWizard::iCompileSingelLine -> !Error in script (no '=') [ProductName Quelm;] -> return "
          "FUNCTION_ERROR",
          "ERROR: CQuelmWizard::iCompileInstallationInfo -> iCompileSingelLine -> return FUNCTION_ERROR",
          sectionLog(szInstall, 1)},
         0},
        {"end of file in a registry item", installation + item + "RegistryItem B\nParent = HKEY_USERS;\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> EOF Script -> return FUNCTION_ERROR", sectionLog(szItem, 3)},
         1},
        {"End for the parent", "RegistryItem B\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> !ParentID/End -> return FUNCTION_ERROR", sectionLog(szItem, 1)},
         0},
        {"End for the module", "RegistryItem B\nParent = HKEY_USERS;\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> !ModuleID/End -> return FUNCTION_ERROR", sectionLog(szItem, 1)},
         0},
        {"End for the subkey", "RegistryItem B\nParent = HKEY_USERS;\nModuleID = m;\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> !Subkey/End -> return FUNCTION_ERROR", sectionLog(szItem, 1)},
         0},
        {"End for the value", "RegistryItem B\nParent = HKEY_USERS;\nModuleID = m;\nSubkey = S;\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> !Value/End -> return FUNCTION_ERROR", sectionLog(szItem, 1)},
         0},
        {"End for the value after its name",
         "RegistryItem B\nParent = HKEY_USERS;\nModuleID = m;\nSubkey = S;\nName = n;\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> !Value/End -> return FUNCTION_ERROR", sectionLog(szItem, 1)},
         0},
        {"no End", "RegistryItem B\nParent = HKEY_USERS;\nModuleID = m;\nSubkey = S;\nValue = v;\nMore = 1;\nEnd\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> !End -> return FUNCTION_ERROR", sectionLog(szItem, 1)},
         0},
        {"no End after the styles",
         "RegistryItem B\nParent = HKEY_USERS;\nModuleID = m;\nSubkey = S;\nValue = v;\nStyles = s;\nMore = 1;\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> !End -> return FUNCTION_ERROR", sectionLog(szItem, 1)},
         0},
        {"end of file after the styles",
         "RegistryItem B\nParent = HKEY_USERS;\nModuleID = m;\nSubkey = S;\nValue = v;\nStyles = s;\n",
         {"ERROR: CQuelmWizard::iCompileRegistryItem -> EOF Script -> return FUNCTION_ERROR", sectionLog(szItem, 1)},
         0},
        {"registry field without ;", item + "RegistryItem B\nParent = HKEY_USERS;\nModuleID = m\n",
         {"ERROR: CQuelmWizard::iCompileSingelLine -> !Error in script (no ';') [ModuleID = m] -> return "
          "FUNCTION_ERROR",
          "ERROR: CQuelmWizard::iCompileRegistryItem -> iCompileSingelLine -> return FUNCTION_ERROR",
          sectionLog(szItem, 2)},
         1},
    };
    for (const Case &c : cases)
    {
        ClearLog();
        // A new wizard for each case, because items stay in a wizard from one script to the next
        // and would spoil the count in iItems.
        CQuelmWizard wizard;
        m_dir.Write("setup.inf", c.script);
        // Without an open script the compile would fail for another reason than the one under
        // test, so the test ends here.
        ASSERT_EQ(EVERYTHING_IS_OK, wizard.iOpenScript((m_dir / "setup.inf").c_str()));
        EXPECT_EQ(FUNCTION_ERROR, wizard.iCompileScript()) << c.szLabel;
        wizard.iCloseScript();
        EXPECT_EQ(c.log, LoggedMessages()) << c.szLabel;
        EXPECT_EQ(c.iItems, wizard.m_arRegistryItems.GetSize()) << c.szLabel;
    }
}

TEST_F(SetupInformationTest, LinesLongerThanTheLineBufferAreRefusedNotSplit)
{
    // A line of 8192 bytes is read whole; the value's 8170 letters come back.
    const std::string value(8170, 'v');
    // The fields in front of the value are complete, so only the length of the value line decides
    // whether the item compiles.
    const std::string head = "RegistryItem A\nParent = HKEY_USERS;\nModuleID = m;\nSubkey = S;\n";
    std::string line = "Value = \"" + value + "\";";
    // The text in front of the value has 9 bytes, the value 8170 and the closing quote with ";" 2,
    // together 8181; 11 blanks fill the line to 8192. They stand behind the ";" and so do not get
    // into the value. The line ending is not part of the limit.
    line += std::string(CQuelmWizard::SCRIPT_LINE_SIZE - line.size(), ' ');
    ASSERT_EQ(8192u, line.size());
    EXPECT_EQ(EVERYTHING_IS_OK, Compile(head + line + "\r\nEnd\n"));
    ASSERT_EQ(1, m_wizard.m_arRegistryItems.GetSize());
    EXPECT_EQ(value, std::string(m_wizard.m_arRegistryItems[0]->csValue.Ptr()));
    EXPECT_TRUE(LoggedMessages().empty());

    // One byte more: its end would otherwise be read as the next line, here
    // the section's End.
    EXPECT_EQ(FUNCTION_ERROR, Compile(head + line + "End\nEnd\n"));
    // The one item is that of the first script; the refused line added none.
    EXPECT_EQ(1, m_wizard.m_arRegistryItems.GetSize());
    EXPECT_EQ((std::vector<std::string>{
                  "ERROR: CQuelmWizard::ReadScriptLine -> line longer than 8192 bytes -> return FUNCTION_ERROR",
                  "ERROR: CQuelmWizard::iCompileScript -> iCompileRegistryItem(1) -> return FUNCTION_ERROR"}),
              LoggedMessages());
    ClearLog();
    // The limit also holds outside a section, for a line that would otherwise be skipped. As no
    // section has begun, the message of ReadScriptLine stands alone, without a section line after
    // it.
    EXPECT_EQ(FUNCTION_ERROR, Compile(std::string(8193, ';') + "\n" + head));
    EXPECT_EQ(std::vector<std::string>{
                  "ERROR: CQuelmWizard::ReadScriptLine -> line longer than 8192 bytes -> return FUNCTION_ERROR"},
              LoggedMessages());
}

// A null and an empty name are refused with the same message, before a file is looked for. The
// compile and the close come after the failed open on purpose: they show that it leaves no script
// open, so both are refused.
TEST_F(SetupInformationTest, ScriptFileErrors)
{
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iOpenScript(""));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iOpenScript(NULL));
    const std::string missing = m_dir / "missing.inf";
    EXPECT_EQ(FILE_COULD_NOT_BE_OPENED, m_wizard.iOpenScript(missing.c_str()));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iCompileScript());
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iCloseScript());
    EXPECT_EQ((std::vector<std::string>{
                  "ERROR: CQuelmWizard::iOpenScript -> !szScriptName || !*szScriptName -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CQuelmWizard::iOpenScript -> !szScriptName || !*szScriptName -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CQuelmWizard::iOpenScript -> !fScriptFile (" + missing + ") -> return FILE_COULD_NOT_BE_OPENED",
                  "ERROR: CQuelmWizard::iCompileScript -> !m_fScriptFile -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CQuelmWizard::iCloseScript -> !m_fScriptFile -> return PRECONDITIONS_NOT_VALID"}),
              LoggedMessages());
}
}
