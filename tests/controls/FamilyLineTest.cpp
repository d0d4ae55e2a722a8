// The lines of the remaining controls: what each reads, the styles its words
// give, the lines it writes back, its syntax errors, and where a dialog keeps
// and finds them.
#include "controls/CNCursor.h"
#include "controls/CNDateTime.h"
#include "controls/CNEdit.h"
#include "controls/CNHeader.h"
#include "controls/CNHotKey.h"
#include "controls/CNIPAddress.h"
#include "controls/CNMonthCalendar.h"
#include "controls/CNRtf.h"
#include "controls/CNTrackBar.h"
#include "controls/CNUpDown.h"
#include "controls/CNWave.h"

#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "tests/controls/DialogBodyFixture.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// A CNString may hold a null pointer, from which a std::string can't be built; it compares as ""
// here.
std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

// Reads one line straight into a control, with no dialog or host around it, so no list, id or
// variable comes into play. The line is copied because the reader takes a writable,
// null-terminated buffer, which is gone once this returns. Tests of syntax errors pass piResult to
// get the reader's result.
template <class T>
std::unique_ptr<T> ReadAs(const std::string &line, int *piResult = NULL)
{
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    std::unique_ptr<T> pControl(new T());
    int iResult = pControl->iReadScript(buffer.data());
    if (piResult)
        *piResult = iResult;
    return pControl;
}

// The body of one dialog holding one of each control, and the lists the
// controls end up in.
const char *const FAMILY_BODY =
    "EDIT_FIELD 'count' \"\" 10 10 60 20\n"
    "RICH_EDIT 'notes' \"Notes\" TOOLTIP'Your notes' 10 40 200 80 ,V_SCROLL,REMEMBER ACTION (n)\n"
    "TRACKBAR 'volume' \"0 100\" 10 130 200 30 ,NO_TICK,VERTICAL ACTION (v)\n"
    "UP_DOWN 'spin' \"count\" (0,10,5) 70 10 16 20 ,ALIGNRIGHT\n"
    "CURSOR 'hand' \"hand.cur\"\n"
    "WAVE 'chime' \"chime.wav\" ,PLAY\n"
    "IPADDRESS 'server' TOOLTIP'Address' 10 170 0 0\n"
    "MONTHCALENDAR 'day' 220 10 10 10 ,WEEKNUMBERS,MULTISELECT\n"
    "DATE_PICKER 'when' 220 200 120 22 ,TIME\n"
    "HOTKEY 'keys' \"NONE SHIFT\" \"ALT\" 220 230 120 22\n"
    "HEADER 'columns' \"Name\" '120' \"Size\" '60' TOOLTIP'Columns' 10 260 180 22 ,BUTTONS\n";

// Parses the whole body once and checks three things in turn: the list each control lands in, the
// ids given out, and the values read from each line.
TEST(FamilyLineTest, EachKeywordFillsItsListAndTakesParseIdsWhenItHasAWindow)
{
    ParsedBody body(FAMILY_BODY);
    DialogInfo &d = body.dialog;
    EXPECT_EQ(Names{"notes"}, ParsedBody::Names(d.m_arRtfs));
    EXPECT_EQ(Names{"volume"}, ParsedBody::Names(d.m_arTrackBars));
    EXPECT_EQ(Names{"spin"}, ParsedBody::Names(d.m_arUpDowns));
    EXPECT_EQ(Names{"hand"}, ParsedBody::Names(d.m_arCursors));
    EXPECT_EQ(Names{"chime"}, ParsedBody::Names(d.m_arWaves));
    EXPECT_EQ(Names{"server"}, ParsedBody::Names(d.m_arIPAddresses));
    EXPECT_EQ(Names{"day"}, ParsedBody::Names(d.m_arMonthCalendars));
    EXPECT_EQ(Names{"when"}, ParsedBody::Names(d.m_arDateTimes));
    EXPECT_EQ(Names{"keys"}, ParsedBody::Names(d.m_arHotKeys));
    EXPECT_EQ(Names{"columns"}, ParsedBody::Names(d.m_arHeaders));
    EXPECT_TRUE(boxanswers::Shown().empty());

    // Windowed controls are numbered in reading order; a cursor and a wave
    // have no window and no id.
    EXPECT_EQ(502u, d.m_arRtfs[0]->m_uId);
    // The nine windowed controls take 501 to 509: the edit field 501, the rich edit 502, the
    // trackbar 503, the up-down 504. The cursor and the wave that follow use up no number, so the
    // address gets 505 and the next free id is 510.
    EXPECT_EQ(504u, d.m_arUpDowns[0]->m_uId);
    EXPECT_EQ(0u, d.m_arCursors[0]->m_uId);
    EXPECT_EQ(0u, d.m_arWaves[0]->m_uId);
    EXPECT_EQ(505u, d.m_arIPAddresses[0]->m_uId);
    EXPECT_EQ(510, body.iNewIDNum);

    // Of these only the rich edit is exercised by the random tester; it is
    // bound to the variable of its name.
    ASSERT_EQ(2, d.m_arTestable.GetSize());
    // The edit field on the body's first line is testable as well and comes first, which puts the
    // rich edit at index 1.
    EXPECT_EQ(d.m_arRtfs[0], d.m_arTestable[1]);
    ASSERT_NE(nullptr, d.m_arRtfs[0]->m_pVarInfo);
    EXPECT_EQ("notes", Text(d.m_arRtfs[0]->m_pVarInfo->csName));

    // What each reads beyond the common elements.
    EXPECT_EQ(0, d.m_arTrackBars[0]->m_iMinimum);
    EXPECT_EQ(100, d.m_arTrackBars[0]->m_iMaximum);
    // The action keeps the blank after the keyword. The writer relies on it: "ACTION:" followed by
    // " (v)" gives "ACTION: (v)".
    EXPECT_EQ(" (v)", Text(d.m_arTrackBars[0]->m_csAction));
    CNUpDown *pSpin = d.m_arUpDowns[0];
    // For an up-down the caption is the name of another control, here the edit field 'count', and
    // the parentheses hold lower bound, upper bound and position in that order.
    EXPECT_EQ("count", Text(pSpin->m_csCaption));
    EXPECT_EQ(0, pSpin->m_iLower);
    EXPECT_EQ(10, pSpin->m_iUpper);
    EXPECT_EQ(5, pSpin->m_iPosition);
    EXPECT_EQ(16, pSpin->Geometry(ControlGeometry::WIDTH));
    CNHotKey *pKeys = d.m_arHotKeys[0];
    EXPECT_EQ("NONE SHIFT", Text(pKeys->m_csCaption));
    EXPECT_EQ("ALT", Text(pKeys->m_csModifiers));
    // The first caption lists the forbidden combinations and the second the modifiers to use
    // instead. They are turned into the WPARAM and LPARAM that HKM_SETRULES takes, with the
    // modifiers in the low word.
    EXPECT_EQ(static_cast<WPARAM>(HKCOMB_NONE | HKCOMB_S), pKeys->GetForbidden());
    EXPECT_EQ(MAKELPARAM(HOTKEYF_ALT, 0), pKeys->GetModifiers());
    CNHeader *pColumns = d.m_arHeaders[0];
    // Each item is a quoted text followed by its width in apostrophes. The count is asserted first
    // because the next lines index the items.
    ASSERT_EQ(2, pColumns->m_arItems.GetSize());
    EXPECT_EQ("Name", Text(pColumns->m_arItems[0]->csText));
    EXPECT_EQ(120, pColumns->m_arItems[0]->iWidth);
    EXPECT_EQ("Size", Text(pColumns->m_arItems[1]->csText));
    EXPECT_EQ(60, pColumns->m_arItems[1]->iWidth);
    EXPECT_EQ("Columns", Text(pColumns->m_csToolTip));
    EXPECT_EQ(180, pColumns->Geometry(ControlGeometry::WIDTH));
    // Cursor and sound files lie in the current folder's pict folder.
    EXPECT_TRUE(d.m_arCursors[0]->m_csCaption.EndsWith("\\pict\\hand.cur")) << Text(d.m_arCursors[0]->m_csCaption);
    // Just the end of the path is compared, as its start depends on the folder the test runs in.
    EXPECT_TRUE(d.m_arWaves[0]->m_csCaption.EndsWith("\\pict\\chime.wav"));
}

// Each case compares the complete style and extended style, so a surplus bit fails as surely as a
// missing one.
TEST(FamilyLineTest, StyleWordsGiveTheWindowStyles)
{
    // These three are the styles a line gets without any style words; the cases add bits to them,
    // or take WS_VISIBLE away for HIDE.
    const DWORD WS_TRACK = WS_CHILD | WS_VISIBLE | TBS_ENABLESELRANGE;
    const DWORD WS_SPIN = WS_CHILD | WS_VISIBLE | WS_BORDER | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    const DWORD WS_RICH = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_WANTRETURN | ES_NOHIDESEL;
    const struct
    {
        const char *szLine;
        // Some results don't follow word by word. An up-down with HORIZONTAL and an alignment gets
        // the alignment bit but not UDS_HORZ. The rich edit with V_SCROLL, FLAT and CENTER also
        // gets ES_MULTILINE, which no word names.
        DWORD dwStyle;
        // Among these cases only the rich edit has an extended style, WS_EX_CLIENTEDGE, and FLAT
        // removes it.
        DWORD dwExStyle;
    } cases[] = {
        {"TRACKBAR 't' \"0 9\" 1 2 3 4", WS_TRACK, 0},
        {"TRACKBAR 't' \"0 9\" 1 2 3 4 ,TICK,VERTICAL", WS_TRACK | TBS_AUTOTICKS | TBS_VERT, 0},
        // NO_TICK holds TICK: the first one found decides.
        {"TRACKBAR 't' \"0 9\" 1 2 3 4 ,NO_TICK,HIDE", (WS_TRACK & ~WS_VISIBLE) | TBS_NOTICKS, 0},
        {"UP_DOWN 'u' \"b\" (0,1,0) 1 2 3 4", WS_SPIN, 0},
        {"UP_DOWN 'u' \"b\" (0,1,0) 1 2 3 4 ,HORIZONTAL,ALIGNLEFT", WS_SPIN | UDS_ALIGNLEFT, 0},
        {"UP_DOWN 'u' \"b\" (0,1,0) 1 2 3 4 ,HORIZONTAL,ALIGNRIGHT", WS_SPIN | UDS_ALIGNRIGHT, 0},
        {"UP_DOWN 'u' \"b\" (0,1,0) 1 2 3 4 ,HORIZONTAL", WS_SPIN | UDS_HORZ, 0},
        {"RICH_EDIT 'r' \"x\" 1 2 3 4", WS_RICH, WS_EX_CLIENTEDGE},
        {"RICH_EDIT 'r' \"x\" 1 2 3 4 ,V_SCROLL,FLAT,CENTER", WS_RICH | WS_VSCROLL | ES_MULTILINE | ES_CENTER, 0},
        {"RICH_EDIT 'r' \"x\" 1 2 3 4 ,H_SCROLL,AUTOVSCROLL,AUTOHSCROLL,HIDE",
         (WS_RICH & ~WS_VISIBLE) | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
        {"MONTHCALENDAR 'm' 1 2 3 4", WS_CHILD | WS_VISIBLE | WS_BORDER | MCS_DAYSTATE, 0},
        {"MONTHCALENDAR 'm' 1 2 3 4 ,MULTISELECT,WEEKNUMBERS,HIDE",
         WS_CHILD | WS_BORDER | MCS_DAYSTATE | MCS_MULTISELECT | MCS_WEEKNUMBERS, 0},
        {"DATE_PICKER 'd' 1 2 3 4 ,TIME", WS_CHILD | WS_VISIBLE | WS_BORDER | DTS_TIMEFORMAT, 0},
        {"IPADDRESS 'i' 1 2 3 4 ,HIDE", WS_CHILD | WS_BORDER, 0},
        {"HOTKEY 'h' \"\" \"\" 1 2 3 4 ,HIDE", WS_CHILD, 0},
        {"HEADER 'h' \"a\" '1' 1 2 3 4 ,BUTTONS", WS_CHILD | WS_VISIBLE | WS_BORDER | HDS_BUTTONS, 0},
    };
    for (const auto &c : cases)
    {
        // Each line's control is named by one letter.
        ParsedBody body(c.szLine);
        // Takes the single character after the first apostrophe, so "TRACKBAR 't' ..." gives "t".
        // A case with a longer name would be looked up by its first letter and not be found.
        std::string name(1, *(strchr(c.szLine, '\'') + 1));
        BaseControl *pControl = body.dialog.GetBaseControl(name.c_str());
        ASSERT_NE(nullptr, pControl) << c.szLine;
        EXPECT_EQ(c.dwStyle, pControl->m_dwStyle) << c.szLine;
        EXPECT_EQ(c.dwExStyle, pControl->m_dwExStyle) << c.szLine;
    }
    EXPECT_TRUE(boxanswers::Shown().empty());
}

// Checks that writing settles after one pass: the written form may differ from the source line,
// but reading and writing it again must change nothing.
TEST(FamilyLineTest, WrittenLinesReadBackToTheSameLines)
{
    ParsedBody body(FAMILY_BODY);
    DialogInfo &d = body.dialog;
    // Goes in step with aszWritten below, entry by entry. The loop's bound comes from this array
    // alone, so a control added here needs its text there too.
    BaseControl *apControls[] = {d.m_arRtfs[0], d.m_arTrackBars[0], d.m_arUpDowns[0], d.m_arCursors[0],
                                 d.m_arWaves[0], d.m_arIPAddresses[0], d.m_arMonthCalendars[0],
                                 d.m_arDateTimes[0], d.m_arHotKeys[0], d.m_arHeaders[0]};
    // The written form drops the blank before the style words and puts a colon after ACTION.
    // Cursor and wave are written with the bare file name, although their captions hold the full
    // path after reading.
    const char *aszWritten[] = {
        "RICH_EDIT 'notes' \"Notes\" TOOLTIP'Your notes' 10 40 200 80,V_SCROLL,REMEMBER ACTION: (n)",
        "TRACKBAR 'volume' \"0 100\" 10 130 200 30,NO_TICK,VERTICAL ACTION: (v)",
        "UP_DOWN 'spin' \"count\" (0,10,5) 70 10 16 20,ALIGNRIGHT",
        "CURSOR 'hand' \"hand.cur\"",
        "WAVE 'chime' \"chime.wav\",PLAY",
        "IPADDRESS 'server' TOOLTIP'Address' 10 170 0 0",
        "MONTHCALENDAR 'day' 220 10 10 10,WEEKNUMBERS,MULTISELECT",
        "DATE_PICKER 'when' 220 200 120 22,TIME",
        "HOTKEY 'keys' \"NONE SHIFT\" \"ALT\" 220 230 120 22",
        "HEADER 'columns' \"Name\" '120' \"Size\" '60' TOOLTIP'Columns' 10 260 180 22,BUTTONS",
    };
    for (size_t i = 0; i < sizeof(apControls) / sizeof(apControls[0]); ++i)
    {
        CNString csWritten;
        ASSERT_EQ(EVERYTHING_IS_OK, apControls[i]->iWriteScript(csWritten));
        EXPECT_EQ(aszWritten[i], Text(csWritten));
        // Read back, the line writes the same line again, and a copy writes it too.
        ParsedBody again(Text(csWritten));
        BaseControl *pAgain = again.dialog.GetBaseControl(apControls[i]->m_csName.Ptr());
        ASSERT_NE(nullptr, pAgain) << aszWritten[i];
        CNString csAgain;
        pAgain->iWriteScript(csAgain);
        EXPECT_EQ(Text(csWritten), Text(csAgain));
        // The clone belongs to the caller, so it is held in a smart pointer.
        std::unique_ptr<BaseControl> pCopy(apControls[i]->Clone());
        CNString csCopy;
        pCopy->iWriteScript(csCopy);
        EXPECT_EQ(Text(csWritten), Text(csCopy));
        // The kind is compared separately because equal text doesn't by itself show that the copy
        // has the same m_iKind.
        EXPECT_EQ(apControls[i]->m_iKind, pCopy->m_iKind);
    }
}

// The two captions stand side by side without a blank, the case in which a reader could take a
// closing and an opening quote for one piece of text.
TEST(FamilyLineTest, HotKeyCaptionsAreOnePieceEach)
{
    // Joined as one caption, the two pieces would leave no modifiers.
    std::unique_ptr<CNHotKey> pKeys = ReadAs<CNHotKey>("HOTKEY 'k' \"CTRL\"\"SHIFT ALT\" 1 2 3 4");
    EXPECT_EQ("CTRL", Text(pKeys->m_csCaption));
    EXPECT_EQ("SHIFT ALT", Text(pKeys->m_csModifiers));
    EXPECT_EQ(static_cast<WPARAM>(HKCOMB_C), pKeys->GetForbidden());
    EXPECT_EQ(MAKELPARAM(HOTKEYF_SHIFT | HOTKEYF_ALT, 0), pKeys->GetModifiers());
    // Both captions may be left out. Nothing is forbidden then, and the four numbers are still
    // read as position and size, with 4 as the height.
    std::unique_ptr<CNHotKey> pBare = ReadAs<CNHotKey>("HOTKEY 'k' 1 2 3 4");
    EXPECT_EQ(0u, pBare->GetForbidden());
    EXPECT_EQ(4, pBare->Geometry(ControlGeometry::HEIGHT));
}

// The caption is trimmed before its ending is tested: "  readme.rtf " gives "readme.rtf". In
// "readme.rtf.txt" the extension occurs but isn't at the end, so the file name stays empty, as it
// does without a caption.
TEST(FamilyLineTest, RichEditNamesAFileOnlyWhenItsCaptionEndsWithRtf)
{
    const struct
    {
        const char *szLine;
        const char *szFile;
    } cases[] = {
        {"RICH_EDIT 'r' \"  readme.rtf \" 1 2 3 4", "readme.rtf"},
        {"RICH_EDIT 'r' \"readme.rtf.txt\" 1 2 3 4", ""},
        {"RICH_EDIT 'r' \"Some text\" 1 2 3 4", ""},
        {"RICH_EDIT 'r' 1 2 3 4", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.szFile, Text(ReadAs<CNRtf>(c.szLine)->m_csFile)) << c.szLine;
}

TEST(FamilyLineTest, UpDownWithoutItsNumbersIsASyntaxError)
{
    TempDir dir(true);
    // Begins with an empty log, which is searched for the reader's exit entry after the loop.
    dir.Write("execution.log", "");
    const char *aszLines[] = {
        "UP_DOWN 'u' \"buddy\" 1 2 3 4",
        // Parentheses of the action clause are not the numbers.
        "UP_DOWN 'u' \"buddy\" 1 2 3 4 ACTION (x)",
        "UP_DOWN 'u' \"buddy\" (0,10,5 1 2 3 4",
    };
    for (const char *szLine : aszLines)
    {
        // Clearing on each turn makes the count of one below apply to this line alone.
        boxanswers::Clear();
        // Starts as success, so a result that was never handed back would fail the check.
        int iResult = EVERYTHING_IS_OK;
        ReadAs<CNUpDown>(szLine, &iResult);
        EXPECT_EQ(FUNCTION_ERROR, iResult) << szLine;
        ASSERT_EQ(1u, boxanswers::Shown().size()) << szLine;
        // The message says that a bracket is missing. It is also what the third line gets, where
        // the opening parenthesis is there but never closed.
        EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje zagrada!"));
    }
    EXPECT_NE(std::string::npos, ReadExecutionLog().find("] EXIT: CNUpDown::iReadScript -> return FUNCTION_ERROR"));
    // Numbers with blanks read all the same.
    boxanswers::Clear();
    // Covers a negative lower bound and blanks on either side of the numbers, together with an
    // action whose own parentheses must stay out of the numbers and reach m_csAction unchanged.
    std::unique_ptr<CNUpDown> pSpin = ReadAs<CNUpDown>("UP_DOWN 'u' \"b\" ( -5 , 5 ,2 ) 1 2 3 4 ACTION (x)");
    EXPECT_EQ(-5, pSpin->m_iLower);
    EXPECT_EQ(5, pSpin->m_iUpper);
    EXPECT_EQ(2, pSpin->m_iPosition);
    EXPECT_EQ(" (x)", Text(pSpin->m_csAction));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

// An item counts only once its text and its width are both complete. Items read before the error
// stay in the control, although the reader returns SYNTAX_ERROR.
TEST(FamilyLineTest, HeaderItemErrorsEndTheItems)
{
    const struct
    {
        const char *szLine;
        const char *szMessage;
        // In the first case 'a' with 10 is complete and the text of b has no closing quote, which
        // leaves 1. In the second b is closed but its width 20 lacks apostrophes, again 1. In the
        // third the width of the very first item is never closed, so 0.
        int nItems;
    } cases[] = {
        {"HEADER 'h' \"a\" '10' \"b 1 2 3 4", "nedostaje navodnik!", 1},
        {"HEADER 'h' \"a\" '10' \"b\" 20 1 2 3 4", "nedostaje apostrof!", 1},
        {"HEADER 'h' \"a\" '10 1 2 3 4", "nedostaje apostrof!", 0},
    };
    for (const auto &c : cases)
    {
        boxanswers::Clear();
        int iResult = EVERYTHING_IS_OK;
        std::unique_ptr<CNHeader> pHeader = ReadAs<CNHeader>(c.szLine, &iResult);
        EXPECT_EQ(SYNTAX_ERROR, iResult) << c.szLine;
        EXPECT_EQ(c.nItems, pHeader->m_arItems.GetSize()) << c.szLine;
        ASSERT_EQ(1u, boxanswers::Shown().size()) << c.szLine;
        EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find(c.szMessage)) << c.szLine;
    }
}

// Passes NULL to the readers and to three of the dialog's adders. The readers' results are ignored
// here; what counts is the entry each call leaves in the log.
TEST(FamilyLineTest, ReadersAndAddersWithoutTheirLineLogIt)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    CNRtf().iReadScript(NULL);
    CNTrackBar().iReadScript(NULL);
    CNUpDown().iReadScript(NULL);
    CNHotKey().iReadScript(NULL);
    CNIPAddress().iReadScript(NULL);
    CNMonthCalendar().iReadScript(NULL);
    CNDateTime().iReadScript(NULL);
    CNHeader().iReadScript(NULL);
    CNCursor().iReadScript(NULL);
    CNWave().iReadScript(NULL);
    DialogInfo d;
    // AddRtf is the one adder called here that also takes the host. It gets a real one, so the
    // missing text is the reason for the refusal.
    FakeControlHost engine;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, d.AddRtf(NULL, &engine));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, d.AddHeader(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, d.AddDateTimePicker(NULL));
    // Read once, after all the calls, so the order of the entries doesn't matter.
    std::string log = ReadExecutionLog();
    // These are matched character for character, including the two blanks after CNCursor and the
    // missing one after CNWave. Tidying the spacing on one side only would break the test.
    const char *aszLines[] = {
        "ERROR: CNRtf -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNTrackBar -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNUpDown -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNHotKey -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNIPAddress -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNMonthCalendar -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNDateTime -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNHeader -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNCursor  -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNWave-> !szClassLines -> return PRECONDITIONS_NOT_VALID",
        "ERROR: DialogInfo::AddRtf -> !text -> return PRECONDITIONS_NOT_VALID",
        "ERROR: DialogInfo::AddHeader -> !text -> return PRECONDITIONS_NOT_VALID",
        "ERROR: DialogInfo::AddDateTimePicker -> !text -> return PRECONDITIONS_NOT_VALID",
    };
    for (const char *szLine : aszLines)
        EXPECT_NE(std::string::npos, log.find(std::string("] ") + szLine)) << szLine;
}

// Gives one name to two controls of different kinds, so that the kind returned shows which list is
// searched first.
TEST(FamilyLineTest, LookupsByNameFollowTheListOrder)
{
    // Shared names: an edit field before a rich edit, a trackbar before a
    // header, an up-down before a group box's inner controls, a frame's
    // controls before a wave.
    ParsedBody body("HEADER 'a' \"x\" '1' 1 2 3 4\n"
                    "TRACKBAR 'a' \"0 1\" 1 2 3 4\n"
                    "RICH_EDIT 'b' \"\" 1 2 3 4\n"
                    "EDIT_FIELD 'b' \"\" 1 2 3 4\n"
                    "WAVE 'c' \"c.wav\"\n"
                    "FRAME 'f' \"\" 1 2 3 4\n"
                    "IPADDRESS 'c' 1 2 3 4\n"
                    "END_FRAME\n"
                    "GROUP_BOX 'g' \"\" 1 2 3 4\n"
                    "DATE_PICKER 'd' 1 2 3 4\n"
                    "END_GROUP_BOX\n"
                    "UP_DOWN 'd' \"b\" (0,1,0) 1 2 3 4\n");
    DialogInfo &d = body.dialog;
    // The header comes first in the body, yet the trackbar is found: the order of the lists
    // decides, not that of the lines. The same goes for 'b', where the rich edit is read before
    // the edit field.
    EXPECT_EQ(KIND_TRACKBAR, d.GetBaseControl("a")->m_iKind);
    EXPECT_EQ(KIND_EDIT, d.GetBaseControl("b")->m_iKind);
    // Controls inside a frame are reached before the wave, but those inside a group box only after
    // the up-down, as the next check shows.
    EXPECT_EQ(KIND_IPADDRESS, d.GetBaseControl("c")->m_iKind);
    EXPECT_EQ(KIND_UPDOWN, d.GetBaseControl("d")->m_iKind);
    // The rich edit is hidden behind the edit field when looked up by name; its id still leads to
    // it.
    EXPECT_EQ(d.m_arRtfs[0], d.GetBaseControl(d.m_arRtfs[0]->m_uId));
}

// A rich edit whose name begins with the host's global marker is listed in the host's global
// dialog as well as in its own.
TEST(FamilyLineTest, AGlobalRichEditJoinsTheEnginesDialog)
{
    ParsedBody body("RICH_EDIT 'Global_log' \"\" 1 2 3 4\nRICH_EDIT 'log' \"\" 1 2 3 4\n");
    // The name is written 'Global_log' while the marker is "global_", so the test also relies on
    // the prefix matching regardless of case.
    CNRefArray<CNRtf> &arGlobal = body.engine.GetGlobalDialog()->m_arGlobalRtfs;
    ASSERT_EQ(1, arGlobal.GetSize());
    // Both lists refer to the same object, not to a copy. The single entry also shows that the
    // plain 'log' stayed out.
    EXPECT_EQ(body.dialog.m_arRtfs[0], arGlobal[0]);
    EXPECT_EQ(arGlobal[0], body.engine.GetGlobalDialog()->GetBaseControl("Global_log"));
}
}
