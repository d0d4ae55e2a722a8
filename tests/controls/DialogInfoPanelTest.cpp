/*
 * Checks how a dialog body fills nested panels, then lookup by name, id and window, saving of
 * values, the window table and malformed text. Most tests build a ParsedBody, which registers the
 * text and parses it at once, and then look at the lists of the dialog and its panels. A frame is
 * itself a DialogInfo in m_arFrames, while a group box keeps its lines in a DialogInfo behind
 * m_pInnerPanel. Boxes shown while parsing are collected by boxanswers, and logged errors are read
 * back from execution.log in a temporary directory.
 */
#include "controls/DialogInfo.h"

#include "base/ResultCodes.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNEdit.h"
#include "controls/CNGroupBox.h"
#include "controls/CNMessageBox.h"
#include "controls/CNStatic.h"
#include "tests/controls/DialogBodyFixture.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <type_traits>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Options follow the frame's size, the font stands on a line of its own, and the lines up to
// END_FRAME belong to the frame instead of the dialog.
TEST(DialogInfoFrameTest, FrameLineAndFontLineAndInnerLines)
{
    ParsedBody body("FRAME FLAT 'f' \"Frame caption\" 1 2 3 4, HIDE NOT_CHILD DISABLE FOCUS BACKGROUND(1,2,3)\n"
                    "   \"Tahoma\" 9 700\n"
                    " BUTTON 'inner' \"I\"\n"
                    "  END_FRAME\n"
                    "BUTTON 'outer' \"O\"\n");
    ASSERT_EQ(1, body.dialog.m_arFrames.GetSize());
    DialogInfo *pFrame = body.dialog.m_arFrames[0];
    EXPECT_EQ(KIND_FRAME, pFrame->m_iKind);
    EXPECT_STREQ("FLAT", pFrame->m_csWindowKind.Ptr());
    EXPECT_STREQ("f", pFrame->m_csName.Ptr());
    EXPECT_STREQ("Frame caption", pFrame->m_csCaption.Ptr());
    ASSERT_TRUE(pFrame->m_Size.has_value());
    EXPECT_EQ(4, pFrame->m_Size->aiValue[ControlGeometry::HEIGHT]);
    // HIDE, NOT_CHILD and DISABLE each clear a flag, while FOCUS sets one.
    EXPECT_EQ(0, pFrame->m_bVisible);
    EXPECT_EQ(0, pFrame->m_bChild);
    EXPECT_EQ(0, pFrame->m_bEnabled);
    EXPECT_EQ(1, pFrame->m_bFocus);
    EXPECT_NE(nullptr, pFrame->m_hBackgroundBrush);
    EXPECT_STREQ("Tahoma", pFrame->m_csFontName.Ptr());
    EXPECT_EQ(9, pFrame->m_iFontSize);
    EXPECT_EQ(700, pFrame->m_iFontWeight);
    // The font line gives a name, a size and a weight but no character set, so this value does not
    // come from the script.
    EXPECT_EQ(238, pFrame->m_iCharSet);
    EXPECT_EQ(Names{"inner"}, ParsedBody::Names(pFrame->m_arButtons));
    EXPECT_EQ(Names{"outer"}, ParsedBody::Names(body.dialog.m_arButtons));
    EXPECT_TRUE(boxanswers::Shown().empty());

    // The frame has no id until its window is made; the counter is shared
    // by the controls inside and outside it.
    EXPECT_EQ(0u, pFrame->m_uId);
    EXPECT_EQ(501u, pFrame->m_arButtons[0]->m_uId);
    EXPECT_EQ(502u, body.dialog.m_arButtons[0]->m_uId);
}

TEST(DialogInfoFrameTest, WordAfterFrameSelectsTheWindowKind)
{
    struct Case
    {
        const char *szLine;
        const char *szKind;
    };
    // FLAT_BORDER counts as FLAT. FLOAT is too short for FLOATING and falls back to DIALOG, as do
    // a missing and an unknown word. The extra blanks before SOMETHING must not keep the name from
    // being found.
    const Case cases[] = {
        {"FRAME WINDOW 'f'", "WINDOW"},       {"FRAME DIALOG_SYS 'f'", "DIALOG_SYS"},
        {"FRAME FLAT_BORDER 'f'", "FLAT"},    {"FRAME POPUP 'f'", "POPUP"},
        {"FRAME FLOATING 'f'", "FLOATING"},   {"FRAME FLOAT 'f'", "DIALOG"},
        {"FRAME DIALOG 'f'", "DIALOG"},       {"FRAME 'f'", "DIALOG"},
        {"FRAME   SOMETHING 'f'", "DIALOG"},
    };
    for (const Case &c : cases)
    {
        ParsedBody body(std::string(c.szLine) + " \"caption\" 1 2 3 4\nEND_FRAME\n");
        ASSERT_EQ(1, body.dialog.m_arFrames.GetSize()) << c.szLine;
        DialogInfo *pFrame = body.dialog.m_arFrames[0];
        EXPECT_STREQ(c.szKind, pFrame->m_csWindowKind.Ptr()) << c.szLine;
        EXPECT_STREQ("f", pFrame->m_csName.Ptr()) << c.szLine;
        // Without options the frame is visible and unfocused, and without a font line its font
        // name stays null.
        EXPECT_EQ(1, pFrame->m_bVisible);
        EXPECT_EQ(0, pFrame->m_bFocus);
        EXPECT_EQ(nullptr, pFrame->m_csFontName.Ptr());
    }
}

TEST(DialogInfoFrameTest, FramesNest)
{
    // The outer FRAME has to pair with the second END_FRAME. If it stopped at the first one, 'y'
    // would land in the dialog instead of the outer frame.
    ParsedBody body("FRAME 'outer'\n"
                    "FRAME 'inner'\n"
                    "BUTTON 'x'\n"
                    "END_FRAME\n"
                    "BUTTON 'y'\n"
                    "END_FRAME\n"
                    "BUTTON 'z'\n");
    ASSERT_EQ(Names{"outer"}, ParsedBody::Names(body.dialog.m_arFrames));
    DialogInfo *pOuter = body.dialog.m_arFrames[0];
    ASSERT_EQ(Names{"inner"}, ParsedBody::Names(pOuter->m_arFrames));
    EXPECT_EQ(Names{"x"}, ParsedBody::Names(pOuter->m_arFrames[0]->m_arButtons));
    EXPECT_EQ(Names{"y"}, ParsedBody::Names(pOuter->m_arButtons));
    EXPECT_EQ(Names{"z"}, ParsedBody::Names(body.dialog.m_arButtons));
}

TEST(DialogInfoFrameTest, FrameWithoutEndFrameShowsTheBoxOnceAndLeavesTheLinesToTheDialog)
{
    // An unclosed frame is still added, but it stays empty. The search for END_FRAME fails, one
    // box is shown, and the following lines are read as the dialog's own, so 'b' and 't' are not
    // lost.
    ParsedBody body("FRAME 'f' \"F\" 0 0 10 10\n"
                    "  \"Arial\" 8 400\n"
                    "BUTTON 'b' \"B\"\n"
                    "TEXT_FIELD 't' \"T\"\n");
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error: Missing 'END_FRAME' !", boxes[0].text);
    EXPECT_EQ("Syntax Error", boxes[0].caption);
    ASSERT_EQ(1, body.dialog.m_arFrames.GetSize());
    DialogInfo *pFrame = body.dialog.m_arFrames[0];
    EXPECT_EQ(0, pFrame->m_arButtons.GetSize());
    EXPECT_EQ(0, pFrame->m_arStatics.GetSize());
    EXPECT_EQ(Names{"b"}, ParsedBody::Names(body.dialog.m_arButtons));
    EXPECT_EQ(Names{"t"}, ParsedBody::Names(body.dialog.m_arStatics));
}

TEST(DialogInfoFrameTest, DeepNestingStopsAtTheDepthBound)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    std::string text;
    // The text opens 2000 frames before it closes the first one, so the nesting runs into
    // MAX_PANEL_DEPTH and AddFrame has to refuse a frame.
    for (int i = 0; i < 2000; ++i)
        text += "FRAME 'f'\n";
    for (int i = 0; i < 2000; ++i)
        text += "END_FRAME\n";
    text += "BUTTON 'z'\n";
    ParsedBody body(text);
    int iDepth = 0;
    // Follows the first frame of each panel downwards. The dialog itself is not counted, so iDepth
    // is the number of frames that lie inside one another.
    for (DialogInfo *pPanel = &body.dialog; pPanel->m_arFrames.GetSize(); pPanel = pPanel->m_arFrames[0])
        ++iDepth;
    EXPECT_LE(iDepth, MAX_PANEL_DEPTH);
    // Refusing the deep frames must not upset the pairing of the outer ones: the line after the
    // last END_FRAME still belongs to the dialog.
    EXPECT_EQ(Names{"z"}, ParsedBody::Names(body.dialog.m_arButtons));
    // Nesting that goes too deep is reported in the log and not in a box.
    EXPECT_TRUE(boxanswers::Shown().empty());
    EXPECT_NE(std::string::npos,
              ReadExecutionLog().find("ERROR: DialogInfo::AddFrame -> panels nested deeper than MAX_PANEL_DEPTH -> "
                                      "return FUNCTION_ERROR"));
}

TEST(DialogInfoGroupBoxTest, InnerLinesGoToTheInnerPanel)
{
    ParsedBody body("GROUP_BOX 'g' \"Options\" 5 6 70 80\n"
                    "  CHECK_BOX 'c' \"C\" 1 2 3 4\n"
                    "  TEXT_FIELD 't' \"T\"\n"
                    "END_GROUP_BOX\n"
                    "BUTTON 'b'\n");
    // The box itself goes into the dialog's list; its inner lines are read into the separate panel
    // that the box holds.
    ASSERT_EQ(Names{"g"}, ParsedBody::Names(body.dialog.m_arGroupBoxes));
    CNGroupBox *pGroupBox = body.dialog.m_arGroupBoxes[0];
    EXPECT_STREQ("Options", pGroupBox->m_csCaption.Ptr());
    DialogInfo *pPanel = pGroupBox->m_pInnerPanel;
    ASSERT_NE(nullptr, pPanel);
    EXPECT_EQ(Names{"c"}, ParsedBody::Names(pPanel->m_arCheckBoxes));
    EXPECT_EQ(Names{"t"}, ParsedBody::Names(pPanel->m_arStatics));
    // The inner panel takes over the geometry written on the GROUP_BOX line, here 5 6 70 80.
    ASSERT_TRUE(pPanel->m_Size.has_value());
    EXPECT_EQ(5, pPanel->m_Size->aiValue[ControlGeometry::X]);
    EXPECT_EQ(80, pPanel->m_Size->aiValue[ControlGeometry::HEIGHT]);
    EXPECT_EQ(Names{"b"}, ParsedBody::Names(body.dialog.m_arButtons));
    // The inner lines are used up by the box. Reading them again for the dialog would add 'c' here
    // as well.
    EXPECT_EQ(0, body.dialog.m_arCheckBoxes.GetSize());
}

TEST(DialogInfoGroupBoxTest, NestedOrUnclosedGroupBoxesKeepAnEmptyPanel)
{
    // Group boxes do not nest as frames do. 'g1' meets another GROUP_BOX before its closing line
    // and keeps an empty panel, so 'x' and the 'g2' line are read by the dialog. 'g2' closes at
    // the first END_GROUP_BOX and gets 'y'; the second END_GROUP_BOX adds nothing.
    ParsedBody nested("GROUP_BOX 'g1'\n"
                      "BUTTON 'x'\n"
                      "GROUP_BOX 'g2'\n"
                      "BUTTON 'y'\n"
                      "END_GROUP_BOX\n"
                      "END_GROUP_BOX\n"
                      "BUTTON 'z'\n");
    ASSERT_EQ((Names{"g1", "g2"}), ParsedBody::Names(nested.dialog.m_arGroupBoxes));
    EXPECT_EQ(0, nested.dialog.m_arGroupBoxes[0]->m_pInnerPanel->m_arButtons.GetSize());
    EXPECT_EQ(Names{"y"}, ParsedBody::Names(nested.dialog.m_arGroupBoxes[1]->m_pInnerPanel->m_arButtons));
    EXPECT_EQ((Names{"x", "z"}), ParsedBody::Names(nested.dialog.m_arButtons));

    // With no END_GROUP_BOX at all, the panel stays empty and 'x' goes to the dialog. That matches
    // an unclosed frame, except that no box is shown.
    ParsedBody unclosed("GROUP_BOX 'g'\nBUTTON 'x'\n");
    ASSERT_EQ(1, unclosed.dialog.m_arGroupBoxes.GetSize());
    EXPECT_EQ(0, unclosed.dialog.m_arGroupBoxes[0]->m_pInnerPanel->m_arButtons.GetSize());
    EXPECT_EQ(Names{"x"}, ParsedBody::Names(unclosed.dialog.m_arButtons));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST(DialogInfoGlobalTest, GlobalGroupBoxesAndFramesJoinTheEnginesDialog)
{
    // Two of the four names count as global. 'Global_options' and 'my_GLOBAL_frame' show that
    // neither case nor position matters, while 'globalframe', with no underscore after the word,
    // stays local.
    ParsedBody body("GROUP_BOX 'Global_options'\nEND_GROUP_BOX\n"
                    "GROUP_BOX 'local'\nEND_GROUP_BOX\n"
                    "FRAME 'my_GLOBAL_frame'\nEND_FRAME\n"
                    "FRAME 'globalframe'\nEND_FRAME\n");
    DialogInfo *pGlobal = body.engine.GetGlobalDialog();
    ASSERT_NE(nullptr, pGlobal);
    EXPECT_EQ(Names{"Global_options"}, ParsedBody::Names(pGlobal->m_arGlobalGroupBoxes));
    EXPECT_EQ(Names{"my_GLOBAL_frame"}, ParsedBody::Names(pGlobal->m_arGlobalFrames));
    // Both lists hold the same object, not a copy.
    EXPECT_EQ(body.dialog.m_arGroupBoxes[0], pGlobal->m_arGlobalGroupBoxes[0]);
    // The dialog owns its controls; the engine's dialog only refers to them.
    static_assert(std::is_same<decltype(pGlobal->m_arGlobalGroupBoxes), CNRefArray<CNGroupBox>>::value,
                  "the global group boxes are only referred to");
    static_assert(std::is_same<decltype(pGlobal->m_arGlobalFrames), CNRefArray<DialogInfo>>::value,
                  "the global frames are only referred to");
    // The engine's own lists stay empty, because an entry there as well would give a group box or
    // frame two owners.
    EXPECT_EQ(0, pGlobal->m_arGroupBoxes.GetSize());
    EXPECT_EQ(0, pGlobal->m_arFrames.GetSize());
    EXPECT_EQ(2, body.dialog.m_arGroupBoxes.GetSize());
    EXPECT_EQ(2, body.dialog.m_arFrames.GetSize());
}

// Builds one dialog with a repeated name, a group box and a frame, so that lookups have to reach
// into nested panels as well as the dialog's own lists.
class DialogInfoLookupTest : public ::testing::Test
{
protected:
    DialogInfoLookupTest()
        : m_body("TEXT_FIELD 'twice' \"static\"\n"
                 "BUTTON 'twice' \"button\"\n"
                 "BUTTON 'button'\n"
                 "GROUP_BOX 'box'\n"
                 "EDIT_FIELD 'in_box'\n"
                 "END_GROUP_BOX\n"
                 "FRAME 'frame'\n"
                 "CHECK_BOX 'in_frame'\n"
                 "MESSAGE_BOX 'box_in_frame' \"Title\"\n"
                 "END_MESSAGE_BOX\n"
                 "END_FRAME\n")
    {
        // The body text has no name for the dialog itself, so it is set here for the lookup that
        // must return the dialog.
        m_body.dialog.m_csName = "dialog";
    }

    ParsedBody m_body;
};

TEST_F(DialogInfoLookupTest, ByNameInSearchOrder)
{
    DialogInfo &dialog = m_body.dialog;
    EXPECT_EQ(&dialog, dialog.GetBaseControl("dialog"));
    // 'twice' names a text field and a button, and the text field is the one found.
    EXPECT_EQ(dialog.m_arStatics[0], dialog.GetBaseControl("twice"));
    // Index 1, because the button called 'twice' already holds index 0.
    EXPECT_EQ(dialog.m_arButtons[1], dialog.GetBaseControl("button"));
    EXPECT_EQ(dialog.m_arGroupBoxes[0], dialog.GetBaseControl("box"));
    EXPECT_EQ(dialog.m_arGroupBoxes[0]->m_pInnerPanel->m_arEdits[0], dialog.GetBaseControl("in_box"));
    DialogInfo *pFrame = dialog.m_arFrames[0];
    EXPECT_EQ(pFrame, dialog.GetBaseControl("frame"));
    EXPECT_EQ(pFrame->m_arCheckBoxes[0], dialog.GetBaseControl("in_frame"));
    EXPECT_EQ(pFrame->m_arMessageBoxes[0], dialog.GetBaseControl("box_in_frame"));
    // Names are compared with their case: 'button' exists, 'Button' does not.
    EXPECT_EQ(nullptr, dialog.GetBaseControl("Button"));
    EXPECT_EQ(nullptr, dialog.GetBaseControl("missing"));
}

TEST_F(DialogInfoLookupTest, ByIdAndByWindow)
{
    // The log is created empty in a fresh directory, so the messages found below come from this
    // test.
    TempDir dir(true);
    dir.Write("execution.log", "");
    DialogInfo &dialog = m_body.dialog;
    BaseControl *pInFrame = dialog.GetBaseControl("in_frame");
    BaseControl *pInBox = dialog.GetBaseControl("in_box");
    ASSERT_NE(nullptr, pInFrame);
    EXPECT_EQ(pInFrame, dialog.GetBaseControl(pInFrame->m_uId));
    EXPECT_EQ(pInBox, dialog.GetBaseControl(pInBox->m_uId));
    EXPECT_EQ(nullptr, dialog.GetBaseControl(9999u));

    // The handle belongs to no real window; the lookup merely has to compare it with the stored
    // value.
    HWND hFake = reinterpret_cast<HWND>(0x1234);
    pInFrame->m_hWnd = hFake;
    EXPECT_EQ(pInFrame, dialog.GetBaseControl(hFake));
    // The cast picks the overload that takes a window, since a bare NULL would not say which of
    // the three is meant. Controls without a window hold NULL too, so a NULL search must not
    // return one of them.
    EXPECT_EQ(nullptr, dialog.GetBaseControl(static_cast<HWND>(NULL)));
    // The made-up handle is taken back before the fixture destroys the control.
    pInFrame->m_hWnd = NULL;

    // Id 0 means that no id was given: the frame and the message box carry it, so a search for it
    // is refused and logged instead of returning one of them. An empty name is refused in the same
    // way.
    EXPECT_EQ(nullptr, dialog.GetBaseControl(0u));
    EXPECT_EQ(nullptr, dialog.GetBaseControl(""));
    std::string log = ReadExecutionLog();
    EXPECT_NE(std::string::npos, log.find("ERROR: DialogInfo::GetBaseControl -> !text -> return NULL"));
    EXPECT_NE(std::string::npos,
              log.find("ERROR: DialogInfo::GetBaseControl -> !szControlName || !*szControlName-> return NULL"));
}

// Hidden windows that stand in for the controls' own windows.
struct ScopedWindow
{
    // EDIT and BUTTON are window classes of Windows itself, so the tests need not register a
    // class. The styles passed in leave out WS_VISIBLE, which keeps the windows hidden.
    ScopedWindow(const char *szClass, const char *szText, DWORD dwStyle)
        : hWnd(CreateWindowExA(0, szClass, szText, dwStyle, 0, 0, 100, 20, NULL, NULL, NULL, NULL))
    {
    }
    ~ScopedWindow() { DestroyWindow(hWnd); }
    HWND hWnd;
};

// SaveValues reads each control's window and stores the result in the engine under the control's
// name: the text of an edit, "1" for a checked box. Its argument decides whether group boxes are
// included.
TEST(DialogInfoSaveTest, ValuesOfThePanelItsFramesAndOptionallyItsGroupBoxes)
{
    ParsedBody body("EDIT_FIELD 'path'\n"
                    "CHECK_BOX 'desktop'\n"
                    "FRAME 'f'\nEDIT_FIELD 'in_frame'\nEND_FRAME\n"
                    "GROUP_BOX 'g'\nCHECK_BOX 'in_box'\nEND_GROUP_BOX\n");
    ScopedWindow edit("EDIT", "C:\\Program Files\\X", 0);
    ScopedWindow frameEdit("EDIT", "framed", 0);
    // The check box style is needed here, as a plain push button ignores BM_SETCHECK.
    ScopedWindow check("BUTTON", "", BS_AUTOCHECKBOX);
    ScopedWindow boxCheck("BUTTON", "", BS_AUTOCHECKBOX);
    ASSERT_TRUE(edit.hWnd && frameEdit.hWnd && check.hWnd && boxCheck.hWnd);
    SendMessageA(check.hWnd, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(boxCheck.hWnd, BM_SETCHECK, BST_CHECKED, 0);
    body.dialog.m_arEdits[0]->m_hWnd = edit.hWnd;
    body.dialog.m_arCheckBoxes[0]->m_hWnd = check.hWnd;
    body.dialog.m_arFrames[0]->m_arEdits[0]->m_hWnd = frameEdit.hWnd;
    body.dialog.m_arGroupBoxes[0]->m_pInnerPanel->m_arCheckBoxes[0]->m_hWnd = boxCheck.hWnd;

    // Reads a variable back from the engine; one that has no value yet comes out as an empty
    // string.
    auto value = [&body](const char *szName) {
        CNString csValue;
        body.engine.iGetVariableText(szName, csValue);
        return std::string(csValue.Ptr() ? csValue.Ptr() : "");
    };
    // With false the frame's edit is saved but the group box is left out, so 'in_box' has no value
    // yet.
    body.dialog.SaveValues(false);
    EXPECT_EQ("C:\\Program Files\\X", value("path"));
    EXPECT_EQ("1", value("desktop"));
    EXPECT_EQ("framed", value("in_frame"));
    EXPECT_EQ("", value("in_box"));
    // The same windows are saved again, and the group box's check box now adds its "1".
    body.dialog.SaveValues(true);
    EXPECT_EQ("1", value("in_box"));
}

TEST(DialogInfoWindowTableTest, WindowsBeyondTheBoundAreNotRecorded)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    DialogInfo dialog;
    // Fills the table with the made-up handles 1 to MAX_DIALOG_WINDOWS, which puts handle i at
    // index i - 1.
    for (int i = 1; i <= MAX_DIALOG_WINDOWS; ++i)
        ASSERT_EQ(EVERYTHING_IS_OK, dialog.iAddWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(i))));
    EXPECT_EQ(FUNCTION_ERROR, dialog.iAddWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(99999))));
    // The refused handle changes neither the count nor the last entry, and the index just past the
    // end gives null.
    EXPECT_EQ(MAX_DIALOG_WINDOWS, dialog.GetWindowCount());
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<intptr_t>(MAX_DIALOG_WINDOWS)),
              dialog.GetWindow(MAX_DIALOG_WINDOWS - 1));
    EXPECT_EQ(nullptr, dialog.GetWindow(MAX_DIALOG_WINDOWS));
    EXPECT_NE(std::string::npos,
              ReadExecutionLog().find("ERROR: DialogInfo::iAddWindow -> m_iWindowCount >= MAX_DIALOG_WINDOWS -> "
                                      "return FUNCTION_ERROR"));
    // Clearing makes room again, so a table that was full accepts a new window.
    dialog.ClearWindows();
    EXPECT_EQ(0, dialog.GetWindowCount());
    EXPECT_EQ(EVERYTHING_IS_OK, dialog.iAddWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(7))));
}

// Reading a body has no limit on controls at 2048: the 3000 text fields are kept, numbered and
// found by name.
TEST(DialogInfoWindowTableTest, ABodyOfMoreThan2048ControlsIsReadWhole)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "TEXT_FIELD 't" + std::to_string(i) + "' \"x\" 1 2 3 4\n";
    ParsedBody body(text);
    ASSERT_EQ(3000, body.dialog.m_arStatics.GetSize());
    // With 501 as the first id, the last of the 3000 gets 501 + 2999 = 3500.
    EXPECT_EQ(static_cast<UINT>(FIRST_CONTROL_ID + 2999), body.dialog.m_arStatics[2999]->m_uId);
    EXPECT_EQ(body.dialog.m_arStatics[2999], body.dialog.GetBaseControl("t2999"));
}

TEST(DialogInfoErrorReportParseTest, ReadersReportTheLineOfTheBody)
{
    // The third line lacks its closing apostrophe. The search has to stop at the end of that line,
    // or it would take the apostrophe before 'after' as the closing one. Reading then goes on with
    // the fourth line.
    ParsedBody body("BUTTON 'ok' \"OK\"\n"
                    "TEXT_FIELD 'a' \"A\"\n"
                    "CHECK_BOX 'broken \"x\"\n"
                    "BUTTON 'after'\n",
                    "x.txt");
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("U datoteci x.txt, u liniji 3,nedostaje apostrof!", boxes[0].text);
    EXPECT_EQ((Names{"ok", "after"}), ParsedBody::Names(body.dialog.m_arButtons));
}

TEST(DialogInfoHostileTest, MalformedBodiesEndWithoutHarm)
{
    // A caption of 200000 characters with no closing quote tests a line far longer than usual,
    // alone and around a frame.
    const std::string longLine = "BUTTON 'b' \"" + std::string(200000, 'x') + "\n";
    const std::string bodies[] = {
        "FRAME",
        "FRAME 'f",
        "FRAME FLAT",
        "FRAME 'f' \"c\"\n\"Tahoma",
        "FRAME 'f'\n   \"",
        "GROUP_BOX",
        "GROUP_BOX 'g'\nEND_",
        "MESSAGE_BOX 'm'",
        "MESSAGE_BOX 'm'\n> a\n> b",
        "TABLE_START",
        "START_AFTER_DRAWING",
        "START_BEFORE_DRAWING\nSTART_ACTION",
        "START_AFTER_DRAWING\nSTART_ACTION FINISH_ACTION",
        "PAGER",
        "MENU_BAR\nEND_MENUBA",
        "TAB_CONTROL\nTAB_CONTROL\nEND_TAB_CONTROL",
        "BUTTON 'a \"b",
        "TEXT_FIELD \"unterminated",
        "TEXT_FIELD 't' \"a\" 1 2 3 4, BACKGROUND",
        "TEXT_FIELD 't' \"a\" 1 2 3 4, TEXT_COLOR(",
        "EDIT_FIELD 'e' ACTION (never closed",
        "CHECK_BOX",
        "GROUP\nGROUP\nEND_GROUP\nEND_GROUP",
        "\n\n\n",
        "        ",
        longLine,
        longLine + "FRAME\n" + longLine + "END_FRAME",
    };
    for (const std::string &text : bodies)
    {
        // The parse has to come to an end and return EVERYTHING_IS_OK; which controls were kept or
        // which boxes were shown is not checked here. The message on failure is cut to 60
        // characters because of the long lines.
        ParsedBody body(text);
        EXPECT_EQ(EVERYTHING_IS_OK, body.iResult) << text.substr(0, 60);
    }
}
}
