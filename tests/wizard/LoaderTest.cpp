/*
 * Loads wizard scripts through CQuelmWizard::iLoadMainList, as text or from files, and checks what
 * comes out. A good load is judged by the DialogInfo objects in m_arDialogs, by the name lookup
 * and by the variables of the INIT block; a bad one by its result code, the execution log and the
 * message boxes that boxanswers recorded. Scale and wizard font act during the load, so a test
 * sets them before it calls iLoadMainList. The fixture supplies the wizard, a directory for script
 * files and the shortcuts that load one dialog, read a variable or search the log.
 */
#include "base/ResultCodes.h"
#include "controls/CNGroupBox.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfo.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{
// A dialog with an empty body, for scripts that test the file level.
std::string Dialog(int iNumber, const std::string &name, const std::string &flow = "CONTINUE\n")
{
    std::string n = std::to_string(iNumber);
    // The number goes into the header, the caption and the closing word, so a test can tell by the
    // caption which block it got: Dialog(7, "seven") opens with DIALOG7 'seven' "Caption 7".
    // NO_LOGPIXELS keeps the geometry out of the scaling.
    return "DIALOG" + n + " '" + name + "' \"Caption " + n + "\" 1 2 3 4, NO_LOGPIXELS\n"
           "\"Arial\" 15 500\nBEGIN\nEND\n" + flow + "END_DIALOG" + n + "\n";
}

// GoogleTest builds a new fixture for each test, so dialogs and variables start empty there. Loads
// within one test share m_wizard, which the tests about repeated loads rely on.
class LoaderTest : public testing::Test
{
protected:
    // The scale is set through the class and not through an object, so it outlives a single wizard
    // and has to be brought to a known value here.
    LoaderTest() : m_dir(true)
    {
        m_dir.Write("execution.log", "");
        BaseControl::SetScale(1.0f);
    }
    // Runs after a failed assertion too, so the 1.25 of the scaling test can't leak into the tests
    // that follow.
    ~LoaderTest() override { BaseControl::SetScale(1.0f); }

    // The buffer starts zero-filled and the result code is dropped. A variable that was never set
    // therefore reads as "", the same as one set to an empty value.
    std::string Get(const char *szVar)
    {
        std::vector<char> buffer(VARIABLE_BUFFER_SIZE);
        m_wizard.iGetVariable(szVar, 0, buffer.data());
        return buffer.data();
    }

    // The dialog belongs to the wizard and the next load replaces it, so callers take a new
    // pointer after each call. The checks are EXPECT and not ASSERT because ASSERT can only be
    // used in functions that return void.
    DialogInfo *LoadOne(const std::string &script)
    {
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList(script.c_str())) << script;
        EXPECT_EQ(1, m_wizard.m_arDialogs.GetSize()) << script;
        return m_wizard.m_arDialogs[0];
    }

    // The "] " ties the match to the start of a message, right after its bracketed prefix. The end
    // stays open, so the beginning of a message is enough.
    bool LogHas(const std::string &line) { return ReadExecutionLog().find("] " + line) != std::string::npos; }

    // What the loader adds to a dialog's height: the system's caption height less a fixed 16 for
    // POPUP or 19 for the other kinds. With a system caption of 23, a script height of 200 becomes
    // 204.
    static int CaptionDifference(bool bPopup)
    {
        return bPopup ? GetSystemMetrics(SM_CYSMCAPTION) - 16 : GetSystemMetrics(SM_CYCAPTION) - 19;
    }

    // Declared before the wizard, so the directory is set up first and is destroyed only after the
    // wizard.
    TempDir m_dir;
    CQuelmWizard m_wizard;
};

TEST_F(LoaderTest, HeaderGivesKindNameCaptionGeometryAndFlags)
{
    struct Case
    {
        const char *szHeader;
        const char *szKind;
        const char *szName;
        const char *szCaption;
        int aiGeometry[4];
        const char *szFlags;
    };
    // Flags are kept from right behind the first comma, blanks included: ", CENTER" gives "
    // CENTER" but ",MAXIMIZE" gives "MAXIMIZE". FLOATING is stored as FLOAT, and a header without
    // a kind word counts as DIALOG.
    const Case cases[] = {
        {"DIALOG1 'dlg1' \" Exit Setup\" 200 200 320 200, CENTER, NO_LOGPIXELS", "DIALOG", "dlg1", " Exit Setup",
         {200, 200, 320, 200}, " CENTER, NO_LOGPIXELS"},
        {"DIALOG2 DIALOG \" Setup\" 200 200 500 100, CENTER", "DIALOG", "", " Setup", {200, 200, 500, 100}, " CENTER"},
        {"DIALOG3 WINDOW 'w' \"c\" 1 2 3 4", "WINDOW", "w", "c", {1, 2, 3, 4}, ""},
        {"DIALOG4 DIALOG_SYS 's' \"c\" 1 2 3 4,MAXIMIZE", "DIALOG_SYS", "s", "c", {1, 2, 3, 4}, "MAXIMIZE"},
        {"DIALOG5 FLAT_BORDER 'fb' \"c\" 1 2 3 4", "FLAT_BORDER", "fb", "c", {1, 2, 3, 4}, ""},
        {"DIALOG6 FLAT 'f' \"c\" 1 2 3 4", "FLAT", "f", "c", {1, 2, 3, 4}, ""},
        {"DIALOG7 POPUP 'p' \"c\" 1 2 3 4", "POPUP", "p", "c", {1, 2, 3, 4}, ""},
        {"DIALOG8 FLOATING 'fl' \"c\" 1 2 3 4", "FLOAT", "fl", "c", {1, 2, 3, 4}, ""},
        // Without a kind word the name is the first word, and matches no kind.
        {"DIALOG9 'Vyr-dlg1' \" Lumvane Setup - Version <%version%>\" 200 200 540 440, CENTER, INHERIT_POSITION",
         "DIALOG", "Vyr-dlg1", " Lumvane Setup - Version <%version%>", {200, 200, 540, 440},
         " CENTER, INHERIT_POSITION"},
        // A tab inside the caption stays; tabs between the numbers are blanks.
        {"DIALOG10 'tabs' \"a\tb\"\t10\t20\t30\t40,\tCENTER", "DIALOG", "tabs", "a\tb", {10, 20, 30, 40}, " CENTER"},
        // An apostrophe in the caption of a dialog without a name.
        {"DIALOG11 \"Don't go\" 5 6 7 8", "DIALOG", "", "Don't go", {5, 6, 7, 8}, ""},
        {"DIALOG12 'x' 9 8 7 6", "DIALOG", "x", "", {9, 8, 7, 6}, ""},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.szHeader);
        DialogInfo *pDialog = LoadOne(std::string(c.szHeader) + "\n\"Arial\" 15 500\nBEGIN\nEND\nEND_DIALOG\n");
        ASSERT_TRUE(pDialog);
        // m_iKind is the same for every header here; the word that tells a POPUP from a FLAT is in
        // m_csWindowKind.
        EXPECT_EQ(KIND_DIALOG, pDialog->m_iKind);
        EXPECT_STREQ(c.szKind, pDialog->m_csWindowKind.Ptr());
        // A dialog without a name may hold a null pointer, which EXPECT_STREQ doesn't treat as
        // equal to "". The caption has no such allowance: even DIALOG12, which has none, must give
        // an empty string.
        EXPECT_STREQ(c.szName, pDialog->m_csName.Ptr() ? pDialog->m_csName.Ptr() : "");
        EXPECT_STREQ(c.szCaption, pDialog->m_csCaption.Ptr());
        EXPECT_STREQ(c.szFlags, pDialog->m_csFlags.Ptr());
        ASSERT_TRUE(pDialog->m_Size.has_value());
        int iDifference = CaptionDifference(pDialog->m_csWindowKind == "POPUP");
        EXPECT_EQ(c.aiGeometry[0], pDialog->m_Size->aiValue[0]);
        EXPECT_EQ(c.aiGeometry[1], pDialog->m_Size->aiValue[1]);
        EXPECT_EQ(c.aiGeometry[2], pDialog->m_Size->aiValue[2]);
        EXPECT_EQ(c.aiGeometry[3] + iDifference, pDialog->m_Size->aiValue[3]);
        // The adjusted flag follows the difference, so it stays off on a system where the
        // difference happens to be 0.
        EXPECT_EQ(iDifference != 0, pDialog->m_bCaptionAdjusted != 0);
        EXPECT_EQ(iDifference, pDialog->m_iCaptionDifference);
    }
    EXPECT_EQ(0, m_wizard.m_bModeless);
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(LoaderTest, GeometryIsScaledLikeAControlsUnlessNoLogPixels)
{
    BaseControl::SetScale(1.25f);
    int iDifference = CaptionDifference(false);
    DialogInfo *pDialog = LoadOne("DIALOG1 'a' \"c\" 10 20 75 23, CENTER\n\"Arial\"\nBEGIN\nEND\nEND_DIALOG\n");
    EXPECT_EQ(12, pDialog->m_Size->aiValue[0]);
    EXPECT_EQ(25, pDialog->m_Size->aiValue[1]);
    EXPECT_EQ(93, pDialog->m_Size->aiValue[2]);
    EXPECT_EQ(28 + iDifference, pDialog->m_Size->aiValue[3]);

    pDialog = LoadOne("DIALOG1 'a' \"c\" 10 20 75 23, NO_LOGPIXELS\n\"Arial\"\nBEGIN\nEND\nEND_DIALOG\n");
    EXPECT_EQ(10, pDialog->m_Size->aiValue[0]);
    EXPECT_EQ(23 + iDifference, pDialog->m_Size->aiValue[3]);
}

// MODELESS stands in a dialog's header, but the flag it sets is the wizard's.
TEST_F(LoaderTest, ModelessHeaderSetsTheWizardsFlag)
{
    LoadOne("DIALOG1 'a' \"c\" 1 2 3 4, CENTER, MODELESS\n\"Arial\"\nBEGIN\nEND\nEND_DIALOG\n");
    EXPECT_EQ(1, m_wizard.m_bModeless);
}

// Numbers left out of the font line give 0 for size and weight and 238 for the character set. A
// face without quotes is taken as the whole line, blanks included.
TEST_F(LoaderTest, FontLineAndWizardFont)
{
    struct Case
    {
        const char *szFontLine;
        const char *szFace;
        int iSize, iWeight, iCharSet;
    };
    const Case cases[] = {
        {"\"Arial\" 15 500", "Arial", 15, 500, 238},
        {"  \"Times New Roman\" 12 700 0", "Times New Roman", 12, 700, 0},
        {"\"Tahoma\"", "Tahoma", 0, 0, 238},
        {"MS Sans Serif", "MS Sans Serif", 0, 0, 238},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.szFontLine);
        DialogInfo *pDialog =
            LoadOne(std::string("DIALOG1 'a' \"c\" 1 2 3 4\n") + c.szFontLine + "\nBEGIN\nEND\nEND_DIALOG\n");
        EXPECT_STREQ(c.szFace, pDialog->m_csFontName.Ptr());
        EXPECT_EQ(c.iSize, pDialog->m_iFontSize);
        EXPECT_EQ(c.iWeight, pDialog->m_iFontWeight);
        EXPECT_EQ(c.iCharSet, pDialog->m_iCharSet);
    }

    // A wizard font set before the load replaces all four values of the dialog's own font line.
    m_wizard.m_WizardFont.csFaceName = "Verdana";
    m_wizard.m_WizardFont.iHeight = 11;
    m_wizard.m_WizardFont.iWeight = 400;
    m_wizard.m_WizardFont.iCharSet = 1;
    DialogInfo *pDialog = LoadOne("DIALOG1 'a' \"c\" 1 2 3 4\n\"Arial\" 15 500\nBEGIN\nEND\nEND_DIALOG\n");
    EXPECT_STREQ("Verdana", pDialog->m_csFontName.Ptr());
    EXPECT_EQ(11, pDialog->m_iFontSize);
    EXPECT_EQ(400, pDialog->m_iFontWeight);
    EXPECT_EQ(1, pDialog->m_iCharSet);
}

TEST_F(LoaderTest, ToolTipTimeIsReadFromItsApostrophes)
{
    DialogInfo *pDialog =
        LoadOne("DIALOG1 'a' \"c\" 1 2 3 4\n\"Arial\"\nTOOLTIP_TIME '750'\nBEGIN\nEND\nEND_DIALOG\n");
    EXPECT_EQ(750, pDialog->m_iToolTipTime);
    pDialog = LoadOne("DIALOG1 'a' \"c\" 1 2 3 4\n\"Arial\"\nBEGIN\nEND\nEND_DIALOG\n");
    // -1 marks a dialog whose script gives no time.
    EXPECT_EQ(-1, pDialog->m_iToolTipTime);
}

// The END inside "APPEND ENDING" must not close the body, and the field after the action block
// must still be read. The flow text runs up to and including END_DIALOG, without the number behind
// it.
TEST_F(LoaderTest, BodyEndsAtTheFirstStandaloneEndAndTheRestIsTheFlow)
{
    DialogInfo *pDialog = LoadOne(
        "DIALOG1 'a' \"c\" 1 2 3 4\n\"Arial\"\nBEGIN\n"
        "  TEXT_FIELD 'first' \"APPEND ENDING\" 1 2 3 4\n"
        "  START_AFTER_DRAWING\n  START_ACTION\n  Go ()\n  FINISH_ACTION\n"
        "  TEXT_FIELD 'second' \"x\" 1 2 3 4\n"
        "END\n"
        "IF ( Check () ) THEN DIALOG \"b\"\nCONTINUE\nEND_DIALOG1\n");
    EXPECT_STREQ("IF ( Check () ) THEN DIALOG \"b\"\nCONTINUE\nEND_DIALOG", pDialog->m_csFlowText.Ptr());
    ASSERT_EQ(2, pDialog->m_arStatics.GetSize());
    EXPECT_STREQ("APPEND ENDING", pDialog->m_arStatics[0]->m_csCaption.Ptr());
    EXPECT_STREQ("second", pDialog->m_arStatics[1]->m_csName.Ptr());
    EXPECT_TRUE(pDialog->m_csAfterDrawing.Has("Go ()"));
}

TEST_F(LoaderTest, DialogsAreNumberedByPositionAndFoundByName)
{
    std::string script;
    for (int i = 1; i <= 5; ++i)
        script += Dialog(i, "d" + std::to_string(i)) + "notes between dialogs are ignored\n";
    // DIALOG7 comes before DIALOG6 here, so "seven" gets number 6 and "six" number 7: the order in
    // the script counts, not the number in the header. Numbers start at 1 while m_arDialogs starts
    // at 0, so number 6 is index 5.
    script += Dialog(7, "seven") + Dialog(6, "six");
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList(script.c_str()));
    EXPECT_EQ(7, m_wizard.m_iDialogCounter);
    ASSERT_EQ(7, m_wizard.m_arDialogs.GetSize());
    EXPECT_EQ(6, m_wizard.iGetDialogNumberByName("seven"));
    EXPECT_EQ(7, m_wizard.iGetDialogNumberByName("six"));
    EXPECT_STREQ("Caption 7", m_wizard.m_arDialogs[5]->m_csCaption.Ptr());
    EXPECT_EQ(1, m_wizard.iGetDialogNumberByName("d1"));
    // Names are case-sensitive, and an unknown name gives -1.
    EXPECT_EQ(-1, m_wizard.iGetDialogNumberByName("D1"));
    EXPECT_EQ(NULL, m_wizard.m_pLoadingDialog);
}

// A repeated name is no reason to refuse the script: both dialogs are kept and the load succeeds,
// but the name leads to the first one.
TEST_F(LoaderTest, DuplicateDialogNamesAreLoggedAndTheFirstWins)
{
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList((Dialog(1, "same") + Dialog(2, "same")).c_str()));
    EXPECT_EQ(2, m_wizard.m_arDialogs.GetSize());
    EXPECT_EQ(1, m_wizard.iGetDialogNumberByName("same"));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iLoadMainListBuffer -> Same names for dialog variable name 'same'"));
}

// "b" is number 2 after the first load and number 1 after the second. Names left over from the
// first load would also make the second "b" look like a duplicate, hence the check of the log.
TEST_F(LoaderTest, ANewLoadReplacesTheDialogsAndTheirNames)
{
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList((Dialog(1, "a") + Dialog(2, "b")).c_str()));
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList((Dialog(1, "b") + Dialog(2, "c")).c_str()));
    EXPECT_EQ(2, m_wizard.m_arDialogs.GetSize());
    EXPECT_EQ(-1, m_wizard.iGetDialogNumberByName("a"));
    EXPECT_EQ(1, m_wizard.iGetDialogNumberByName("b"));
    EXPECT_FALSE(LogHas("ERROR: CQuelmWizard::iLoadMainListBuffer -> Same names"));
}

TEST_F(LoaderTest, ANewLoadRenewsTheDialogOfGlobalControls)
{
    const char *szScript = "DIALOG1 'a' \"c\" 1 2 3 4\n\"Arial\"\nBEGIN\n"
                           "  GROUP_BOX 'Global_box' \"Box\" 1 2 50 50\n  END_GROUP_BOX\n"
                           "END\nEND_DIALOG1\n";
    // After the second load the list must still hold one box, and that box must be the one of the
    // newly loaded dialog, not a pointer into the dialogs just replaced.
    for (int iLoad = 0; iLoad < 2; ++iLoad)
    {
        ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList(szScript));
        ASSERT_TRUE(m_wizard.m_pGlobalDialog);
        ASSERT_EQ(1, m_wizard.m_pGlobalDialog->m_arGlobalGroupBoxes.GetSize());
        EXPECT_EQ(m_wizard.m_arDialogs[0]->m_arGroupBoxes[0], m_wizard.m_pGlobalDialog->m_arGlobalGroupBoxes[0]);
    }
}

TEST_F(LoaderTest, InitBlockValuesWithEscapesAndContinuations)
{
    // A line that starts with > continues the value above it, with or without a blank before the
    // quote. An unknown escape keeps the backslash and loses the letter, so \q ends up as a single
    // backslash. Of two entries with the same name the later one wins.
    std::string script =
        "INIT\n"
        "  msgbox_capt = \"Setup\"\n"
        "\tno_space2=\": drive.\\nPlease exit\"\n"
        "  escapes = \"tab\\there \\\"quoted\\\" cr\\r back\\\\slash \\q\"\n"
        "  long_text = \"first part, \"\n"
        "      > \"second part, \"\n"
        "      >\"third\"\n"
        "  twice = \"old\"\n"
        "  twice = \"new\"\n"
        "  empty = \"\"\n"
        "END_INIT\n" +
        Dialog(1, "a");
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList(script.c_str()));
    EXPECT_EQ("Setup", Get("msgbox_capt"));
    EXPECT_EQ(": drive.\nPlease exit", Get("no_space2"));
    EXPECT_EQ("tab\there \"quoted\" cr\r back\\slash \\", Get("escapes"));
    EXPECT_EQ("first part, second part, third", Get("long_text"));
    EXPECT_EQ("new", Get("twice"));
    EXPECT_EQ("", Get("empty"));
    EXPECT_EQ(1, m_wizard.m_arDialogs.GetSize());
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(LoaderTest, InitLineWithoutClosingQuoteIsASyntaxError)
{
    std::string script = "INIT\n  a = \"1\"\n  b = \"2\n  c = \"3\"\nEND_INIT\n" + Dialog(1, "a");
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iLoadMainList(script.c_str()));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("syntax error", boxes[0].caption);
    EXPECT_NE(std::string::npos, boxes[0].text.find(" u liniji 3,")) << boxes[0].text;
    EXPECT_NE(std::string::npos, boxes[0].text.find("nedostaje navodnik!")) << boxes[0].text;
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iLoadMainList -> return FUNCTION_ERROR"));
    EXPECT_EQ(0, m_wizard.m_arDialogs.GetSize());
    // The entry a is well formed and comes before the error, yet it isn't set: a block with a
    // syntax error leaves no values behind.
    EXPECT_EQ("", Get("a"));
}

TEST_F(LoaderTest, InitEntryWithoutEqualsSignIsASyntaxError)
{
    std::string script = "INIT\n  a \"1\"\nEND_INIT\n" + Dialog(1, "a");
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iLoadMainList(script.c_str()));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    // The text means "'=' is missing".
    EXPECT_NE(std::string::npos, boxes[0].text.find("nedostaje '='!")) << boxes[0].text;
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iLoadMainList -> return FUNCTION_ERROR"));
}

TEST_F(LoaderTest, OnlyOneOfInitAndEndInit)
{
    // One script lacks END_INIT, one lacks INIT, and the third has both in the wrong order, which
    // is reported in the same way.
    const std::string scripts[] = {
        "INIT\n  a = \"1\"\n" + Dialog(1, "a"),
        "  a = \"1\"\nEND_INIT\n" + Dialog(1, "a"),
        "END_INIT\n  a = \"1\"\nINIT\n" + Dialog(1, "a"),
    };
    for (const std::string &script : scripts)
    {
        // Recorded boxes pile up over the loop, so they are cleared for each script to let the
        // count of one hold.
        boxanswers::Clear();
        EXPECT_EQ(FUNCTION_ERROR, m_wizard.iLoadMainList(script.c_str())) << script;
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        ASSERT_EQ(1u, boxes.size()) << script;
        EXPECT_EQ("missing INIT or END_INIT", boxes[0].text);
        EXPECT_EQ("Syntax Error", boxes[0].caption);
    }
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iLoadMainList -> !ptrBeginInit || !ptrEndInit -> return FUNCTION_ERROR"));
    EXPECT_EQ("", Get("a"));
}

TEST_F(LoaderTest, EmptyArgumentAndScriptWithoutDialogs)
{
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iLoadMainList(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iLoadMainList(""));
    EXPECT_TRUE(LogHas(
        "ERROR: CQuelmWizard::iLoadMainList -> !szFileName | !*szFileName -> return PRECONDITIONS_NOT_VALID"));

    // The word DIALOG inside the INIT block makes the argument a script text.
    EXPECT_EQ(SYNTAX_ERROR, m_wizard.iLoadMainList("INIT\n  kind = \"DIALOG\"\nEND_INIT\n"));
    // The INIT block takes effect even though the load fails for want of a dialog.
    EXPECT_EQ("DIALOG", Get("kind"));
    m_dir.Write("empty.txt", "");
    EXPECT_EQ(SYNTAX_ERROR, m_wizard.iLoadMainList((m_dir / "empty.txt").c_str()));
    EXPECT_EQ(0, m_wizard.m_arDialogs.GetSize());
    EXPECT_TRUE(boxanswers::Shown().empty());
}

// Blanks before the word are allowed, but one behind it is not: "INIT " is no marker, so the lines
// up to the first dialog are skipped, a stays unset and no END_INIT is missed.
TEST_F(LoaderTest, InitAndEndInitCountOnlyOnLinesOfTheirOwn)
{
    const struct
    {
        std::string script;
        const char *szValue;  // of the variable a
    } cases[] = {
        {Dialog(1, "a", "x = DO_INIT\nCONTINUE\n"), ""},
        {Dialog(1, "a", "MY_END_INIT\nCONTINUE\n"), ""},
        {"NOT INIT\n" + Dialog(1, "a"), ""},
        {"INIT \n  a = \"1\"\n" + Dialog(1, "a"), ""},
        {"  INIT\n  a = \"1\"\n   END_INIT\n" + Dialog(1, "a"), "1"},
        {"INIT\n  a = \"2\"\nEND_INIT\n" + Dialog(1, "a", "x = DO_INIT\nCONTINUE\n"), "2"},
    };
    for (const auto &c : cases)
    {
        // A new wizard for each script, so that a value of a can only come from the script being
        // tested.
        CQuelmWizard wizard;
        EXPECT_EQ(EVERYTHING_IS_OK, wizard.iLoadMainList(c.script.c_str())) << c.script;
        EXPECT_EQ(1, wizard.m_arDialogs.GetSize()) << c.script;
        CNString csValue;
        wizard.iGetVariableText("a", csValue);
        EXPECT_STREQ(c.szValue, csValue.Ptr()) << c.script;
    }
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(LoaderTest, OnlyAnArgumentWithALineBreakIsScriptText)
{
    // A file name may hold the word DIALOG.
    m_dir.Write("DIALOGS\\setup.wiz", Dialog(1, "first") + Dialog(2, "second"));
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList((m_dir / "DIALOGS\\setup.wiz").c_str()));
    EXPECT_EQ(2, m_wizard.m_arDialogs.GetSize());

    // The name looks like a dialog header, but without a line break it is still opened as a file,
    // and the box shows the whole path.
    std::string missing = m_dir / "DIALOG1 'a'.wiz";
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iLoadMainList(missing.c_str()));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error - could not open file! (" + missing + ")", boxes[0].text);
}

TEST_F(LoaderTest, MissingFileShowsItsBox)
{
    std::string path = m_dir / "no such script.txt";
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iLoadMainList(path.c_str()));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error - could not open file! (" + path + ")", boxes[0].text);
    EXPECT_EQ("Error", boxes[0].caption);
    // uType also carries the button bits, so the mask picks out the icon before the comparison.
    EXPECT_EQ(static_cast<unsigned>(MB_ICONWARNING), boxes[0].uType & MB_ICONMASK);
}

TEST_F(LoaderTest, ScriptFileWithCarriageReturnsLoadsAndNamesItselfInErrors)
{
    std::string script = "INIT\r\n  a = \"1\"\r\nEND_INIT\r\n" + Dialog(1, "first") + Dialog(2, "second");
    std::string crlf;
    // Every \n becomes \r\n. The INIT lines had a \r already and end in \r\r\n, the dialog lines
    // in \r\n; both must load, and the flow text below comes out with plain \n.
    for (char c : script)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    m_dir.Write("wizard.txt", crlf);
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList((m_dir / "wizard.txt").c_str()));
    EXPECT_EQ(2, m_wizard.m_arDialogs.GetSize());
    EXPECT_EQ("1", Get("a"));
    EXPECT_STREQ("Caption 2", m_wizard.m_arDialogs[1]->m_csCaption.Ptr());
    EXPECT_STREQ("CONTINUE\nEND_DIALOG", m_wizard.m_arDialogs[1]->m_csFlowText.Ptr());

    m_dir.Write("broken.txt", "INIT\r\n  a = \"1\"\r\n  b = 2\r\nEND_INIT\r\n" + Dialog(1, "x"));
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iLoadMainList((m_dir / "broken.txt").c_str()));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].text.find("datoteci " + (m_dir / "broken.txt") + ", u liniji 3,"))
        << boxes[0].text;
}

// Windows C runtime streams opened in text mode take Ctrl-Z as the end of the file, which would
// cut this script off inside the INIT block. In the literals a hex escape takes in all hex digits
// that follow, so the letter after \x1A must not be one, as y and Z are not.
TEST_F(LoaderTest, ScriptFileIsReadWholeWhateverBytesItHolds)
{
    // A Ctrl-Z byte is text like any other, in a value and in a caption.
    std::string script = "INIT\r\n  a = \"x\x1Ay\"\r\nEND_INIT\r\n" + Dialog(1, "first") +
                         "DIALOG2 'second' \"Ctrl\x1AZ\" 1 2 3 4\n\"Arial\"\nBEGIN\nEND\nEND_DIALOG2\n";
    m_dir.Write("ctrlz.txt", script);
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList((m_dir / "ctrlz.txt").c_str()));
    EXPECT_EQ("x\x1Ay", Get("a"));
    ASSERT_EQ(2, m_wizard.m_arDialogs.GetSize());
    EXPECT_STREQ("Ctrl\x1AZ", m_wizard.m_arDialogs[1]->m_csCaption.Ptr());
    EXPECT_TRUE(boxanswers::Shown().empty());
}

// END_DIALOG doesn't count as the missing END, but it does stop the body. The field before it is
// kept, the flow text is empty, and the load returns success although a box reports the error
// ("END is missing").
TEST_F(LoaderTest, BodyWithoutEndIsReportedAndStillLoads)
{
    DialogInfo *pDialog =
        LoadOne("DIALOG1 'a' \"c\" 1 2 3 4\n\"Arial\"\nBEGIN\n  TEXT_FIELD 't' \"x\" 1 2 3 4\nEND_DIALOG\n");
    EXPECT_EQ(1, pDialog->m_arStatics.GetSize());
    EXPECT_STREQ("", pDialog->m_csFlowText.Ptr());
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].text.find("nedostaje END!")) << boxes[0].text;
}
}
