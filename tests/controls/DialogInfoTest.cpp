/*
 * Parses short dialog scripts and checks the controls, ids, links and saved text that come out.
 * Most tests build a ParsedBody, whose constructor registers the text for error reports and reads
 * it at once, so a test has only to look at the finished dialog; the others call the keyword
 * lookup or a single add operation directly. The open radio group and the record of shown message
 * boxes live outside any one dialog. A test that leaves a group open therefore has to close it,
 * and the loops that count boxes clear the record on each pass.
 */
#include "controls/DialogInfo.h"

#include "base/ResultCodes.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNEdit.h"
#include "controls/CNGroupBox.h"
#include "controls/CNImage.h"
#include "controls/CNMessageBox.h"
#include "controls/CNProgressBar.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfoParse.h"
#include "tests/controls/DialogBodyFixture.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Matching is by leading characters and is case-sensitive, so text after the compared part doesn't
// matter: GROUPS still finds GROUP. Order decides between overlapping rows: GROUP_BOX has to be
// tried before GROUP, or the line for a box would be taken as the start of a radio group. GROUP_X,
// which fits no longer row, falls through to GROUP.
TEST(DialogInfoKeywordTest, LinesAreClassifiedByTheFirstMatchingRow)
{
    struct Case
    {
        const char *szLine;
        const char *szKeyword;  // the row that wins, or NULL for none
    };
    // Some rows compare less than their whole keyword. PROGRESSIVE wins PROGRESS_BAR although the
    // two share only PROGRESS, and START_AFTER_DRAWIN is enough where START_AFTER_DRAW is too
    // short. Others must not be loosened: TAB and TABLE_ROW find nothing, though TAB_CONTROL and
    // TABLE_START begin with the same letters. Lengthening or shortening a compared prefix changes
    // which scripts are accepted.
    const Case cases[] = {
        {"PROGRESSIVE 'p'", "PROGRESS_BAR"},
        {"PROGRESS_BAR 'p'", "PROGRESS_BAR"},
        {"BUTTONS 'b'", "BUTTON"},
        {"GROUP_BOX 'g'", "GROUP_BOX"},
        {"GROUP", "GROUP"},
        {"GROUPS", "GROUP"},
        {"GROUP_X", "GROUP"},
        {"END_GROUP", "END_GROUP"},
        {"END_GROUP_BOX", "END_GROUP"},
        {"FRAMEWORK 'f'", "FRAME"},
        {"END_FRAME", NULL},
        {"FLAT_BORDER", NULL},
        {"button 'b'", NULL},
        {"TAB 'page'", NULL},
        {"TABLE_ROW", NULL},
        {"TABLE_START", "TABLE_START"},
        {"TAB_CONTROL 't'", "TAB_CONTROL"},
        {"PROPERTY_SHEET 's'", "PROPERTY_SHEET"},
        {"LIST_FIELD 'l'", "LIST_FIELD"},
        {"LISTVIEW 'l'", "LISTVIEW"},
        {"SIMULATED_LIST_FIELD 's'", "SIMULATED_LIST_FIELD"},
        {"SIMULATED_LIST 's'", NULL},
        {"ACCELERATOR \"F1\"", "ACCELERATOR"},
        {"GLOBAL_ACCELERATOR \"F1\"", "GLOBAL_ACCELERATOR"},
        {"WAVES", "WAVE"},
        {"IMAGES", "IMAGE"},
        {"START_BEFORE_DRAWI", "START_BEFORE_DRAWING"},
        {"START_AFTER_DRAWIN", "START_AFTER_DRAWING"},
        {"START_AFTER_DRAW", NULL},
        {"PAGER 'p'", "PAGER"},
        {"", NULL},
    };
    for (const Case &c : cases)
    {
        const BodyKeyword *pKeyword = FindBodyKeyword(c.szLine);
        // EXPECT_STREQ takes two NULL pointers as equal and NULL as different from any string, so
        // one check serves both the matching lines and those that find no row.
        EXPECT_STREQ(c.szKeyword, pKeyword ? pKeyword->szKeyword : NULL) << c.szLine;
    }
}

// The closing keyword can't be derived from the opening one: MENU_BAR ends with END_MENUBAR,
// without the second underscore. The table therefore has to spell each one out.
TEST(DialogInfoKeywordTest, RowsCarryKindAndClosingKeyword)
{
    struct Case
    {
        const char *szLine;
        int iKind;
        const char *szClosing;
    };
    // Rows without a block carry NULL as the closing keyword. GROUP has -1 in place of a control
    // kind, so code that uses the kind has to allow for a row that names no control.
    const Case cases[] = {
        {"MENU_BAR", KIND_MENU, "END_MENUBAR"},
        {"RIGHT_CLICK_MENU", KIND_RIGHTMENU, "END_RIGHT_CLICK_MENU"},
        {"LISTVIEW", KIND_LISTVIEW, "END_LISTVIEW"},
        {"TREE_VIEW", KIND_TREEVIEW, "END_TREE_VIEW"},
        {"REBAR", KIND_REBAR, "END_REBAR"},
        {"TAB_CONTROL", KIND_TAB, "END_TAB_CONTROL"},
        {"PROPERTY_SHEET", KIND_PROPERTY, "END_PROPERTY_SHEET"},
        {"MESSAGE_BOX", KIND_MESSAGEBOX, "END_MESSAGE_BOX"},
        {"FRAME", KIND_FRAME, "END_FRAME"},
        {"SIMULATED_LIST_FIELD", KIND_BASE, NULL},
        {"RICH_EDIT", KIND_RTF, NULL},
        {"GROUP", -1, NULL},
    };
    for (const Case &c : cases)
    {
        const BodyKeyword *pKeyword = FindBodyKeyword(c.szLine);
        // A fatal check, because the next lines read through the pointer.
        ASSERT_NE(nullptr, pKeyword) << c.szLine;
        EXPECT_EQ(c.iKind, pKeyword->iKind) << c.szLine;
        if (c.szClosing)
            EXPECT_STREQ(c.szClosing, pKeyword->szClosing) << c.szLine;
        else
            EXPECT_EQ(nullptr, pKeyword->szClosing) << c.szLine;
    }
}

// An unknown line is passed over without a message box, just as an empty or blank one is, so a
// misspelt keyword loses its control silently.
TEST(DialogInfoBodyTest, LinesAreReadAfterTheirBlanksAndEmptyLinesDoNothing)
{
    // The last line has no line break, so the terminating zero has to end it as well. BUTTONS and
    // PROGRESSIVE go through the loose keyword match, and the tab inside the caption shows that
    // blanks are skipped in front of a line but kept within quotes.
    ParsedBody body("   BUTTONS 'b' \"B\" 1 2 3 4\n"
                    "\n"
                    "        \n"
                    "PROGRESSIVE 'p' 1 2 3 4\n"
                    "  TEXT_FIELD 't' \"a\tb\" 1 2 3 4\n"
                    "unknown line 'x'\n"
                    "IMAGE 'i' \"IDB_LOGO\" 0 0");
    EXPECT_EQ(EVERYTHING_IS_OK, body.iResult);
    EXPECT_EQ(Names{"b"}, ParsedBody::Names(body.dialog.m_arButtons));
    EXPECT_EQ(Names{"p"}, ParsedBody::Names(body.dialog.m_arProgressBars));
    ASSERT_EQ(Names{"t"}, ParsedBody::Names(body.dialog.m_arStatics));
    EXPECT_STREQ("a\tb", body.dialog.m_arStatics[0]->m_csCaption.Ptr());
    EXPECT_EQ(Names{"i"}, ParsedBody::Names(body.dialog.m_arImages));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

// The counter moves only for a control that takes a number from it. Here 'title' gets 501; ID_NEXT
// and ID_CANCEL bring their fixed 101 and 103; the message box and the CUSTOM image keep 0; so
// 'other' gets 502.
TEST(DialogInfoBodyTest, ControlsWithoutFixedIdsAreNumberedFrom501)
{
    ParsedBody body("TEXT_FIELD 'title' \"T\" 1 2 3 4\n"
                    "BUTTON 'next' \"Next\" ID_NEXT 1 2 3 4\n"
                    "MESSAGE_BOX 'box' \"Caption\"\n"
                    "> text\n"
                    "END_MESSAGE_BOX\n"
                    "IMAGE 'drawn' \"IDB_X\" 0 0, CUSTOM\n"
                    "BUTTON 'cancel' \"Cancel\" ID_CANCEL\n"
                    "BUTTON 'other' \"Other\" 1 2 3 4\n");
    EXPECT_EQ(501u, body.dialog.m_arStatics[0]->m_uId);
    EXPECT_EQ(101u, body.dialog.m_arButtons[0]->m_uId);
    EXPECT_EQ(103u, body.dialog.m_arButtons[1]->m_uId);
    EXPECT_EQ(502u, body.dialog.m_arButtons[2]->m_uId);
    ASSERT_EQ(1, body.dialog.m_arMessageBoxes.GetSize());
    EXPECT_EQ(0u, body.dialog.m_arMessageBoxes[0]->m_uId);
    EXPECT_EQ(0u, body.dialog.m_arImages[0]->m_uId);
    // The counter is left at the next free number, which lets a caller pass the same variable on
    // to another body without repeating an id.
    EXPECT_EQ(503, body.iNewIDNum);
}

// A text field enters this list only with LINK; BOLD alone leaves it out, and so are check boxes
// and progress bars. The order is that of the script lines across the control types, not type by
// type.
TEST(DialogInfoBodyTest, TestableListHoldsButtonsEditsAndLinksInOrder)
{
    ParsedBody body("TEXT_FIELD 'link' \"x\" 1 2 3 4, LINK\n"
                    "TEXT_FIELD 'plain' \"y\" 1 2 3 4, BOLD\n"
                    "CHECK_BOX 'check' \"c\" 1 2 3 4\n"
                    "EDIT_FIELD 'edit' \"\" 1 2 3 4\n"
                    "PROGRESS_BAR 'progress' 1 2 3 4\n"
                    "BUTTON 'button' \"b\" 1 2 3 4\n");
    EXPECT_EQ((Names{"link", "edit", "button"}), ParsedBody::Names(body.dialog.m_arTestable));
    // Checked at compile time because these controls also sit in the list of their own type, so
    // this one must not take over their lifetime.
    static_assert(std::is_same<decltype(body.dialog.m_arTestable), CNRefArray<BaseControl>>::value,
                  "the testable list only refers to the controls");
}

TEST(DialogInfoBodyTest, ValueControlsBindTheVariableOfTheirName)
{
    // After the C++ escapes the script holds two backslashes in the path. The second edit repeats
    // the name on purpose, to show what a duplicate binds to.
    ParsedBody body("EDIT_FIELD 'default_path' \"C:\\\\x\" 1 2 3 4\n"
                    "EDIT_FIELD 'default_path' \"other\" 1 2 3 4\n"
                    "CHECK_BOX 'desktop_shortcut' \"Desktop\" 1 2 3 4\n");
    ASSERT_EQ(2, body.dialog.m_arEdits.GetSize());
    VarInfo *pPath = body.dialog.m_arEdits[0]->m_pVarInfo;
    ASSERT_NE(nullptr, pPath);
    EXPECT_STREQ("default_path", pPath->csName.Ptr());
    // Same address, not merely equal content: a repeated name finds the existing record, so two
    // controls of one name share one value.
    EXPECT_EQ(pPath, body.dialog.m_arEdits[1]->m_pVarInfo);
    EXPECT_EQ(&body.engine, body.dialog.m_arEdits[0]->m_pEngine);

    // The records are the engine's: a value set there is seen by the control.
    ASSERT_EQ(EVERYTHING_IS_OK, body.engine.iSetVariable("desktop_shortcut", "1"));
    VarInfo *pShortcut = body.dialog.m_arCheckBoxes[0]->m_pVarInfo;
    ASSERT_NE(nullptr, pShortcut);
    EXPECT_STREQ("1", pShortcut->csValue.Ptr());
}

TEST(DialogInfoBodyTest, ValueControlsNeedTheEngine)
{
    TempDir dir(true);
    // Starting from an empty log means that the entries found below come from the calls in this
    // test.
    dir.Write("execution.log", "");
    DialogInfo dialog;
    // Arrays rather than string literals, to give the calls text that may be written to, as the
    // fixture does with its own copy.
    char szEdit[] = "EDIT_FIELD 'e'";
    char szCheck[] = "CHECK_BOX 'c'";
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddEdit(szEdit, NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddChecBox(szCheck, NULL));
    // A refused call must leave the lists as they were, without a half-made control in them.
    EXPECT_EQ(0, dialog.m_arEdits.GetSize());
    EXPECT_EQ(0, dialog.m_arCheckBoxes.GetSize());
    std::string log = ReadExecutionLog();
    // The log entry names the method, the condition that failed and the returned code, so a change
    // to any of the three breaks this text.
    EXPECT_NE(std::string::npos, log.find("ERROR: DialogInfo::AddEdit -> !pEngine -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_NE(std::string::npos, log.find("ERROR: DialogInfo::AddChecBox -> !pEngine -> return PRECONDITIONS_NOT_VALID"));
}

std::vector<std::string> SiblingNames(const CNCheckBox *pCheckBox)
{
    return ParsedBody::Names(pCheckBox->m_aSiblings);
}

// A radio button lists the other members of its group, and a member is left out by its name. 'a'
// therefore sees both boxes called 'b', while each 'b' sees only 'a' and not its namesake. The
// text field between them does not end the group.
TEST(DialogInfoRadioGroupTest, MembersKnowEachOtherAndOutsidersKnowNobody)
{
    ParsedBody body("CHECK_BOX 'before' \"\" 1 2 3 4\n"
                    "GROUP\n"
                    "CHECK_BOX 'a' \"A\" 1 2 3 4, RADIO_BUTTON\n"
                    "TEXT_FIELD 't' \"between\"\n"
                    "CHECK_BOX 'b' \"B\" 1 2 3 4, RADIO_BUTTON\n"
                    "CHECK_BOX 'b' \"B again\" 1 2 3 4, RADIO_BUTTON\n"
                    "END_GROUP\n"
                    "CHECK_BOX 'after' \"\" 1 2 3 4\n");
    const CNArray<CNCheckBox> &arBoxes = body.dialog.m_arCheckBoxes;
    ASSERT_EQ(5, arBoxes.GetSize());
    EXPECT_TRUE(SiblingNames(arBoxes[0]).empty());
    EXPECT_EQ((Names{"b", "b"}), SiblingNames(arBoxes[1]));
    EXPECT_EQ(Names{"a"}, SiblingNames(arBoxes[2]));
    EXPECT_EQ(Names{"a"}, SiblingNames(arBoxes[3]));
    EXPECT_TRUE(SiblingNames(arBoxes[4]).empty());
    // The dialog's own flag stays set once it has had a group, while the flag passed through the
    // reader is back at 0 after END_GROUP. The shared group is emptied too, so later boxes don't
    // join it.
    EXPECT_EQ(1, body.dialog.m_bGroupCheck);
    EXPECT_EQ(0, body.bGroupCheck);
    EXPECT_EQ(0, CurrentRadioGroup().GetSize());
    static_assert(std::is_same<decltype(arBoxes[1]->m_aSiblings), CNRefArray<CNCheckBox>>::value,
                  "a radio button only refers to its siblings");
}

// The waiting members are kept outside the dialogs, while each ParsedBody starts with its own
// group flag at 0. A second GROUP adds to the waiting members instead of dropping them, which is
// why 'x' is still there after the inner body.
TEST(DialogInfoRadioGroupTest, AnOpenGroupCarriesIntoTheNextDialog)
{
    ParsedBody first("GROUP\nCHECK_BOX 'x' \"X\"\n");
    {
        // A dialog destroyed while its check box waits in the open group
        // takes the check box out of the group.
        ParsedBody gone("GROUP\nCHECK_BOX 'gone' \"G\"\n");
    }
    // 'outside' comes before GROUP, when this body's flag is still 0, so it stays alone even
    // though 'x' is waiting. END_GROUP then links 'x' and 'y' across two dialogs, which requires
    // the first dialog to be still alive here.
    ParsedBody second("CHECK_BOX 'outside' \"O\"\nGROUP\nCHECK_BOX 'y' \"Y\"\nEND_GROUP\n");
    EXPECT_EQ(Names{"y"}, SiblingNames(first.dialog.m_arCheckBoxes[0]));
    EXPECT_EQ(Names{"x"}, SiblingNames(second.dialog.m_arCheckBoxes[1]));
    EXPECT_TRUE(SiblingNames(second.dialog.m_arCheckBoxes[0]).empty());
    // Closing the group here also keeps its members from leaking into whichever test runs next.
    EXPECT_EQ(0, CurrentRadioGroup().GetSize());
}

// Reading resumes on the line after the closing keyword, which is recognised even when indented.
// The inner lines are valid control lines, so they would show up in the dialog's lists if the
// reader went into the block.
TEST(DialogInfoBlockTest, SteppedOverBlocksAddNothingOfTheirInside)
{
    struct Case
    {
        const char *szOpen;
        const char *szClose;
    };
    const Case cases[] = {
        {"MENU_BAR", "END_MENUBAR"},
        {"RIGHT_CLICK_MENU 'menu'", "END_RIGHT_CLICK_MENU"},
        {"LISTVIEW 'lv' \"Name\" '100'", "END_LISTVIEW"},
        {"REBAR 'rebar' \"top\"", "END_REBAR"},
        {"TREE_VIEW 'tree' \"\"", "END_TREE_VIEW"},
        {"PROPERTY_SHEET 'sheet' \"Title\"", "END_PROPERTY_SHEET"},
        {"TAB_CONTROL 'tabs' \"\" 0 0 100 100", "END_TAB_CONTROL"},
    };
    for (const Case &c : cases)
    {
        // The record of boxes outlasts a pass, so without this a box from one case would be blamed
        // on the next.
        boxanswers::Clear();
        ParsedBody body(std::string("BUTTON 'before'\n") + c.szOpen +
                        "\n  BUTTON 'inside1' \"x\" 1 2 3 4\n"
                        "    TEXT_FIELD 'inside2'\n" +
                        "   " + c.szClose + "\nBUTTON 'after'\n");
        EXPECT_EQ((Names{"before", "after"}), ParsedBody::Names(body.dialog.m_arButtons)) << c.szOpen;
        EXPECT_EQ(0, body.dialog.m_arStatics.GetSize()) << c.szOpen;
        EXPECT_TRUE(boxanswers::Shown().empty()) << c.szOpen;
    }
}

// Closing keywords have to be counted by depth. If the outer block ended at the first
// END_TAB_CONTROL, which belongs to 'inner', 'page_button' would be read as a button of the dialog
// and the list would be 'page_button', 'after'.
TEST(DialogInfoBlockTest, TabControlsInsideTabPagesNest)
{
    ParsedBody body("TAB_CONTROL 'outer' \"\"\n"
                    "TAB 'p1' \"Page\"\n"
                    "TAB_CONTROL 'inner' \"\"\n"
                    "TAB 'p2' \"Inner\"\n"
                    "BUTTON 'deep'\n"
                    "END_TAB\n"
                    "END_TAB_CONTROL\n"
                    "BUTTON 'page_button'\n"
                    "END_TAB\n"
                    "END_TAB_CONTROL\n"
                    "BUTTON 'after'\n");
    EXPECT_EQ(Names{"after"}, ParsedBody::Names(body.dialog.m_arButtons));
}

// Without a closing keyword there is no end to skip to, so reading goes on with the very next line
// and 'b' becomes a normal button instead of the rest of the script being lost.
TEST(DialogInfoBlockTest, MissingClosingKeywordIsReportedAndStepsOverNothing)
{
    ParsedBody body("BUTTON 'a'\n"
                    "MENU_BAR\n"
                    "BUTTON 'b'\n", "menu.txt");
    EXPECT_EQ((Names{"a", "b"}), ParsedBody::Names(body.dialog.m_arButtons));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("U datoteci menu.txt, u liniji 2,nedostaje END_MENUBAR!", boxes[0].text);
    EXPECT_EQ("syntax error", boxes[0].caption);
}

// The line after a pager belongs to it, so 'child' does not reach the dialog's buttons. The last
// pager ends the text and has no line to take, a case that must pass without reading beyond the
// end.
TEST(DialogInfoBlockTest, PagerTakesTheNextLine)
{
    ParsedBody body("PAGER 'pager' 0 0 100 20\n"
                    "BUTTON 'child' \"c\"\n"
                    "BUTTON 'after' \"a\"\n"
                    "PAGER 'last'");
    EXPECT_EQ(Names{"after"}, ParsedBody::Names(body.dialog.m_arButtons));
}

// What is kept starts after the START_ACTION line and runs through FINISH_ACTION, including the
// blanks in front of it. Empty lines before START_ACTION are skipped. A second block of the same
// kind overwrites the first rather than adding to it, so 'not_a_control' appears neither as a
// button nor in the saved text.
TEST(DialogInfoBlockTest, DrawingBlocksKeepTheirLinesAndTheLaterReplacesTheEarlier)
{
    ParsedBody body("START_AFTER_DRAWING\n"
                    "  START_ACTION\n"
                    "BUTTON 'not_a_control'\n"
                    "FINISH_ACTION\n"
                    "BUTTON 'b'\n"
                    "START_BEFORE_DRAWING\n"
                    "\n"
                    "START_ACTION\n"
                    "InitDefaultPath\n"
                    "SetText (x)\n"
                    "  FINISH_ACTION\n"
                    "START_AFTER_DRAWING\n"
                    "START_ACTION\n"
                    "Unzip\n"
                    "FINISH_ACTION");
    EXPECT_EQ(Names{"b"}, ParsedBody::Names(body.dialog.m_arButtons));
    EXPECT_STREQ("InitDefaultPath\nSetText (x)\n  FINISH_ACTION", body.dialog.m_csBeforeDrawing.Ptr());
    EXPECT_STREQ("Unzip\nFINISH_ACTION", body.dialog.m_csAfterDrawing.Ptr());
    EXPECT_TRUE(boxanswers::Shown().empty());
}

// START_ACTION must be the next line with content, and FINISH_ACTION must follow somewhere after
// it. When either is absent only the opening statement is given up: in the first case 'b' is read
// as a button and the stray FINISH_ACTION is ignored as an unknown line.
TEST(DialogInfoBlockTest, BrokenDrawingBlocksShowTheirBoxAndKeepNothing)
{
    struct Case
    {
        const char *szBody;
        const char *szBox;
    };
    const Case cases[] = {
        {"START_BEFORE_DRAWING\nBUTTON 'b'\nFINISH_ACTION\n",
         "Missing START_ACTION after START_BEFORE_DRAWING!"},
        {"START_BEFORE_DRAWING\nSTART_ACTION\nBUTTON 'b'\n", "Missing FINISH_ACTION after START_BEFORE_DRAWING!"},
        {"START_AFTER_DRAWING\nBUTTON 'b'\n", "Missing START_ACTION after START_AFTER_DRAWING!"},
        {"START_AFTER_DRAWING\n START_ACTION\nBUTTON 'b'", "Missing FINISH_ACTION after START_AFTER_DRAWING!"},
    };
    for (const Case &c : cases)
    {
        boxanswers::Clear();
        ParsedBody body(c.szBody);
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        ASSERT_EQ(1u, boxes.size()) << c.szBody;
        EXPECT_EQ(c.szBox, boxes[0].text);
        EXPECT_EQ("Syntax Error", boxes[0].caption);
        // The text stays a null pointer rather than an empty string, so a reader of these members
        // has to test for null.
        EXPECT_EQ(nullptr, body.dialog.m_csBeforeDrawing.Ptr()) << c.szBody;
        EXPECT_EQ(nullptr, body.dialog.m_csAfterDrawing.Ptr()) << c.szBody;
        // The lines after the statement are read as ordinary lines.
        EXPECT_EQ(Names{"b"}, ParsedBody::Names(body.dialog.m_arButtons)) << c.szBody;
    }
}

// The table text is read into the table once the body is read, and released.
TEST(DialogInfoBlockTest, TableTextRunsFromTableStartToTheEndOfTheBody)
{
    boxanswers::Clear();
    // The table is whole only with the lines after the TABLE_START line.
    ParsedBody body("BUTTON 'a'\n"
                    "TABLE_START {\n"
                    "  TABLE_ROW (height=*) {\n"
                    "  TABLE_COLUMN (width=*) {\n"
                    "  BUTTON 'b'\n"
                    "}\n}\n}\n");
    EXPECT_TRUE(body.dialog.bHasTable());
    EXPECT_EQ(nullptr, body.dialog.m_csTableText.Ptr());
    // A button inside a table column joins the same list as one outside the table, after those
    // read before it.
    EXPECT_EQ((Names{"a", "b"}), ParsedBody::Names(body.dialog.m_arButtons));
    EXPECT_TRUE(boxanswers::Shown().empty());

    // With no brace after the keyword there is no table to read: the dialog reports none and shows
    // a single box.
    ParsedBody last("TABLE_START");
    EXPECT_FALSE(last.dialog.bHasTable());
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_EQ("Error: After TABLE_START Missing \"{\", Tables will not load", boxanswers::Shown()[0].text);
}

// Each call leaves out one required argument or more, and the log names the first one found
// missing: AddFrame gets neither text nor end and reports the text.
TEST(DialogInfoBodyTest, AddOperationsWithoutTheirTextLogAndAddNothing)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    FakeControlHost engine;
    DialogInfo dialog;
    char szLine[] = "MESSAGE_BOX 'm'";
    int iId = FIRST_CONTROL_ID;
    int bGroup = 0;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddButton(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddStatic(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddMsgbox(szLine, NULL, &engine));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddFrame(NULL, NULL, &iId, &bGroup, &engine));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddExecuteAction(szLine, NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.iSaveTableBuffer(NULL));
    // Start and end are the same address, so the range is empty and the two calls below can fail
    // only on the argument that is NULL.
    char *szNext = szLine;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, DialogInfo::iAddControls(&szNext, szLine, &iId, NULL, &dialog, &engine));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, DialogInfo::iAddControls(&szNext, szLine, &iId, &bGroup, NULL, &engine));
    EXPECT_EQ(0, dialog.m_arButtons.GetSize());
    EXPECT_EQ(0, dialog.m_arMessageBoxes.GetSize());
    EXPECT_EQ(0, dialog.m_arFrames.GetSize());
    std::string log = ReadExecutionLog();
    for (const char *szExpected : {
             "ERROR: DialogInfo::AddButton -> !text -> return PRECONDITIONS_NOT_VALID",
             "ERROR: DialogInfo::AddStatic -> !text -> return PRECONDITIONS_NOT_VALID",
             "ERROR: DialogInfo::AddMsgbox -> !end -> return PRECONDITIONS_NOT_VALID",
             "ERROR: DialogInfo::AddFrame -> !text -> return PRECONDITIONS_NOT_VALID",
             "ERROR: DialogInfo::AddExecuteAction -> !end -> return PRECONDITIONS_NOT_VALID",
             "ERROR: DialogInfo::iSaveTableBuffer -> !text -> return PRECONDITIONS_NOT_VALID",
             "ERROR: DialogInfo::iAddControls -> !bGroupCheck -> return PRECONDITIONS_NOT_VALID",
             "ERROR: DialogInfo::iAddControls -> !Dialog -> return PRECONDITIONS_NOT_VALID",
         })
        EXPECT_NE(std::string::npos, log.find(szExpected)) << szExpected;
}
}
