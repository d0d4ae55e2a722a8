// The windows of the remaining controls: the rich edit's file, text, state
// and variable, the trackbar's range, the up-down with its buddy, the
// address, calendar and header windows, and the sounds a wave asks for.
#include "tests/controls/ControlWindowFixture.h"

#include "base/ResultCodes.h"
#include "controls/CNCursor.h"
#include "controls/CNEdit.h"
#include "controls/CNHeader.h"
#include "controls/CNIPAddress.h"
#include "controls/CNMonthCalendar.h"
#include "controls/CNRtf.h"
#include "controls/CNTrackBar.h"
#include "controls/CNUpDown.h"
#include "controls/CNWave.h"
#include "controls/DialogInfo.h"
#include "controls/SoundPlayback.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <richedit.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The bits come from the live window, so a test sees what the created control really carries and
// not what its object remembers.
DWORD StyleOf(HWND hWnd)
{
    return static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
}

// Ptr may be null, and a std::string must not be built from a null pointer, so null turns into the
// empty text. A comparison with "" therefore does not tell a null string from an empty one.
std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

// Binds a control to the variable of its name in the stand-in engine.
VarInfo *Bind(FakeControlHost &engine, const char *szName)
{
    // The object is handed to the engine and also returned, so that the caller can put the same
    // pointer in the control's m_pVarInfo. No test here deletes it.
    VarInfo *pVar = new VarInfo;
    pVar->csName = szName;
    bool bExisting = false;
    engine.iSetVariable(pVar, bExisting);
    return pVar;
}

// The effects of the characters from iFirst to iFirst + 1.
CHARFORMATA FormatAt(HWND hEdit, int iFirst)
{
    // With SCF_SELECTION the message below reports on the selected text, so the one character has
    // to be selected first. This moves the caret and selection of the control under test.
    SendMessageA(hEdit, EM_SETSEL, iFirst, iFirst + 1);
    CHARFORMATA format = {};
    // The control tells the versions of the structure apart by this size, so it must be set before
    // the message is sent.
    format.cbSize = sizeof(format);
    SendMessageA(hEdit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

// Adds to the window fixture a working directory, an empty execution log and an empty record of
// message boxes. Tests can then assert exact counts of boxes and search the log without meeting
// the traces of an earlier test.
class FamilyWindowTest : public ControlWindowTest
{
protected:
    FamilyWindowTest() : m_dir(true)
    {
        // Starts the log empty, so a line found in it was written during the running test.
        m_dir.Write("execution.log", "");
        boxanswers::Clear();
    }

    TempDir m_dir;
};

TEST_F(FamilyWindowTest, RtfFileKeepsItsFormatting)
{
    // The blank that ends a control word such as \b or \i belongs to that word and is not text,
    // which is why a single blank stands between "plain" and "italic" in the expected result.
    m_dir.Write("readme.rtf", "{\\rtf1\\ansi{\\b Bold} plain \\i italic\\i0}");
    std::unique_ptr<CNRtf> pRtf = Read<CNRtf>("RICH_EDIT 'readme' \"readme.rtf\" 10 10 300 100 ,V_SCROLL");
    // The variable is bound and filled before Create, because the text the window starts with is
    // chosen during creation.
    pRtf->m_pVarInfo = Bind(m_engine, "readme");
    m_engine.iSetVariable("readme", "the variable's text");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pRtf));
    HWND hEdit = pRtf->m_hWnd;
    EXPECT_EQ("RichEdit20A", ClassOf(hEdit));
    // Ids are given out from FIRST_CONTROL_ID upwards, so the first control a test creates gets
    // exactly this one.
    EXPECT_EQ(FIRST_CONTROL_ID, GetDlgCtrlID(hEdit));
    // The file wins over the variable.
    EXPECT_EQ("Bold plain italic", Text(pRtf->GetText(CNRtf::CODE_PAGE)));
    // In "Bold plain italic" offset 0 is the B, 5 the p of "plain" and 12 the t of "italic", so
    // the probes fall into three runs with different formats.
    EXPECT_TRUE(FormatAt(hEdit, 0).dwEffects & CFE_BOLD);
    EXPECT_FALSE(FormatAt(hEdit, 0).dwEffects & CFE_ITALIC);
    EXPECT_FALSE(FormatAt(hEdit, 5).dwEffects & CFE_BOLD);
    EXPECT_TRUE(FormatAt(hEdit, 12).dwEffects & CFE_ITALIC);
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(FamilyWindowTest, MissingRtfFileIsToldAndLeavesTheControlEmpty)
{
    std::unique_ptr<CNRtf> pRtf = Read<CNRtf>("RICH_EDIT 'readme' \"missing.rtf\" 10 10 300 100");
    // Creation reports success although the file cannot be opened. The failure shows in the one
    // box and in the empty window, not in the result code.
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pRtf));
    EXPECT_EQ("", TextOf(pRtf->m_hWnd));
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_EQ("File 'missing.rtf' could not be opened! Make sure file is not opened with other application.",
              boxanswers::Shown()[0].text);
    EXPECT_EQ("File could not be opened!", boxanswers::Shown()[0].caption);
}

TEST_F(FamilyWindowTest, RichEditShowsItsCaptionOrVariableAndSavesOnlyWithRemember)
{
    std::unique_ptr<CNRtf> pPlain = Read<CNRtf>("RICH_EDIT 'plain' \"Caption text\" 10 10 200 60");
    std::unique_ptr<CNRtf> pKept = Read<CNRtf>("RICH_EDIT 'kept' \"Caption text\" 10 80 200 60 ,MULTILINE,REMEMBER");
    // The variable of 'plain' has no value, so its caption is shown. That of 'kept' gets one
    // below, which takes the place of the same caption.
    pPlain->m_pVarInfo = Bind(m_engine, "plain");
    pKept->m_pVarInfo = Bind(m_engine, "kept");
    m_engine.iSetVariable("kept", "first\r\nsecond");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pPlain));
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pKept));
    EXPECT_EQ("Caption text", TextOf(pPlain->m_hWnd));
    EXPECT_EQ("first\r\nsecond", Text(pKept->GetText(CNRtf::CODE_PAGE)));
    // The caret stands at the start.
    DWORD dwStart = 1;
    // dwStart was preset to 1, so the check can pass only if the control itself writes the 0. The
    // end of the selection is not asked for, hence the null second pointer.
    SendMessageA(pKept->m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), 0);
    EXPECT_EQ(0u, dwStart);

    // The whole text is saved, however long; without REMEMBER nothing is.
    std::string longText(20000, 'x');
    pPlain->iSetText("edited", CNRtf::CODE_PAGE);
    pKept->iSetText(longText.c_str(), CNRtf::CODE_PAGE);
    pPlain->Save();
    pKept->Save();
    // Both windows were edited just before, so the empty value shows that Save left this variable
    // alone, not that there was no text to save.
    EXPECT_EQ("", Text(pPlain->m_pVarInfo->csValue));
    EXPECT_EQ(longText, Text(pKept->m_pVarInfo->csValue));
    // Once the window is gone the variable keeps its value.
    DestroyWindow(pKept->m_hWnd);
    // Reading the text of a destroyed window would give nothing, and storing that would wipe the
    // variable. The 20000 characters must still be there afterwards.
    pKept->Save();
    EXPECT_EQ(longText, Text(pKept->m_pVarInfo->csValue));
}

TEST_F(FamilyWindowTest, RichEditStateWords)
{
    std::unique_ptr<CNRtf> pRtf =
        Read<CNRtf>("RICH_EDIT 'r' \"x\" 10 10 200 60 ,READ_ONLY,DISABLE,HIDE,GRAY");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pRtf));
    EXPECT_TRUE(StyleOf(pRtf->m_hWnd) & ES_READONLY);
    EXPECT_FALSE(IsWindowEnabled(pRtf->m_hWnd));
    // IsWindowVisible also looks at the parents. The TRUE for 'o' below proves that HIDE causes
    // this FALSE, and not a hidden parent.
    EXPECT_FALSE(IsWindowVisible(pRtf->m_hWnd));
    // The same control without state words: it guards against a state that would be on by default
    // and make the checks above pass for nothing.
    std::unique_ptr<CNRtf> pOpen = Read<CNRtf>("RICH_EDIT 'o' \"x\" 10 80 200 60");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pOpen));
    EXPECT_FALSE(StyleOf(pOpen->m_hWnd) & ES_READONLY);
    EXPECT_TRUE(IsWindowEnabled(pOpen->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(pOpen->m_hWnd));

    // The bare editor of other controls.
    CNRtf bare;
    RECT rc = {5, 5, 105, 25};
    // Here the parent, styles, rectangle and id are passed directly, with no script line read and
    // no id taken from the counter.
    ASSERT_EQ(EVERYTHING_IS_OK, bare.iCreate(m_hParent, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, rc, 777));
    EXPECT_EQ("RichEdit20A", ClassOf(bare.m_hWnd));
    EXPECT_EQ(777, GetDlgCtrlID(bare.m_hWnd));
    RECT rcWindow;
    GetWindowRect(bare.m_hWnd, &rcWindow);
    // The rectangle runs from 5 to 105, so the window is 100 wide. A result of 105 would mean that
    // the right edge had been taken for a width.
    EXPECT_EQ(100, rcWindow.right - rcWindow.left);
}

TEST_F(FamilyWindowTest, LoadingFromAFileChecksItsArguments)
{
    m_dir.Write("notes.txt", "plain\r\ntext");
    std::unique_ptr<CNRtf> pRtf = Read<CNRtf>("RICH_EDIT 'r' \"\" 10 10 200 60 ,MULTILINE");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pRtf));
    // Each case must return its own code, leave the window empty and leave its message in the log.
    // The bad arguments are refused as preconditions, while a file that does not exist has a
    // result code of its own.
    const struct
    {
        const char *szFile;
        int iType;
        int iResult;
        const char *szLog;
    } cases[] = {
        {"", 1, PRECONDITIONS_NOT_VALID,
         "ERROR: CNRtf::iLoadToREFromFile -> !*szFileName || !szFileName -> return PRECONDITIONS_NOT_VALID"},
        {NULL, 1, PRECONDITIONS_NOT_VALID,
         "ERROR: CNRtf::iLoadToREFromFile -> !*szFileName || !szFileName -> return PRECONDITIONS_NOT_VALID"},
        {"notes.txt", -1, PRECONDITIONS_NOT_VALID,
         "ERROR: CNRtf::iLoadToREFromFile -> iType<0 -> return PRECONDITIONS_NOT_VALID"},
        // A type that is neither text nor RTF loads nothing and says so.
        {"notes.txt", 3, PRECONDITIONS_NOT_VALID,
         "ERROR: CNRtf::iLoadToREFromFile -> iType!=1 && iType!=2 -> return PRECONDITIONS_NOT_VALID"},
        {"absent.txt", 1, FILE_COULD_NOT_BE_OPENED,
         "ERROR: CNRtf::iLoadToREFromFile -> !hFile -> return FILE_COULD_NOT_BE_OPENED"},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(c.iResult, pRtf->iLoadToREFromFile(c.szFile, FILE_ATTRIBUTE_NORMAL, c.iType, CNRtf::CODE_PAGE))
            << c.iType;
        EXPECT_EQ("", TextOf(pRtf->m_hWnd));
        // The "] " in front demands that the message follows directly after a closing bracket, so
        // the same words in the middle of a longer message do not count.
        EXPECT_NE(std::string::npos, ReadExecutionLog().find(std::string("] ") + c.szLog)) << c.szLog;
    }
    // The same control is used after all the refused calls, which shows that none of them leaves
    // it unable to load.
    EXPECT_EQ(EVERYTHING_IS_OK, pRtf->iLoadToREFromFile("notes.txt", FILE_ATTRIBUTE_NORMAL, 1, CNRtf::CODE_PAGE));
    EXPECT_EQ("plain\r\ntext", Text(pRtf->GetText(CNRtf::CODE_PAGE)));
    // A successful load also moves the keyboard focus to the control, a side effect that callers
    // have to reckon with.
    EXPECT_EQ(pRtf->m_hWnd, GetFocus());
    // A null text is refused too, but it is logged as an EXIT and returns FUNCTION_ERROR, unlike
    // the null file name above.
    EXPECT_EQ(FUNCTION_ERROR, pRtf->iSetText(NULL, CNRtf::CODE_PAGE));
    EXPECT_NE(std::string::npos, ReadExecutionLog().find("] EXIT: CNRtf::iSetText -> !ptrText -> return FUNCTION_ERROR"));
}

TEST_F(FamilyWindowTest, GlobalRichEditTakesOverTheWindowOfItsEntry)
{
    std::unique_ptr<CNRtf> pFirst = Read<CNRtf>("RICH_EDIT 'global_log' \"\" 10 10 200 60");
    std::unique_ptr<CNRtf> pSecond = Read<CNRtf>("RICH_EDIT 'global_log' \"\" 20 30 150 40 ,READ_ONLY");
    // The second control finds this entry by the name they share, so it has to be in the global
    // dialog's list before the second one is created.
    m_engine.GetGlobalDialog()->m_arGlobalRtfs.Add(pFirst.get());
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pFirst));
    pFirst->iSetText("kept text", CNRtf::CODE_PAGE);
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pSecond));
    EXPECT_EQ(pFirst->m_hWnd, pSecond->m_hWnd);
    EXPECT_EQ("kept text", TextOf(pSecond->m_hWnd));
    // The window now leads back to the second object, although the first still holds the same
    // handle.
    EXPECT_EQ(pSecond.get(), BaseControl::FromWindow(pSecond->m_hWnd));
    // The second creation used up an id even though no new window was made: the window had
    // FIRST_CONTROL_ID and is renumbered to the next one.
    EXPECT_EQ(FIRST_CONTROL_ID + 1, GetDlgCtrlID(pSecond->m_hWnd));
    EXPECT_TRUE(StyleOf(pSecond->m_hWnd) & ES_READONLY);
    RECT rc;
    GetWindowRect(pSecond->m_hWnd, &rc);
    // The size comes from the second line, 150 in place of the 200 the window was created with, so
    // the window taken over is also resized.
    EXPECT_EQ(150, rc.right - rc.left);
    // pFirst belongs to its unique_ptr, so the list must let go of the pointer before the test
    // ends and the object is deleted.
    m_engine.GetGlobalDialog()->m_arGlobalRtfs.RemoveAll();
}

TEST_F(FamilyWindowTest, TrackbarRangesOverItsCaptionsNumbers)
{
    std::unique_ptr<CNTrackBar> pBar = Read<CNTrackBar>("TRACKBAR 'tb' \"0 100\" TOOLTIP'Volume' 10 10 200 30 ,TICK");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pBar));
    EXPECT_EQ(TRACKBAR_CLASSA, ClassOf(pBar->m_hWnd));
    EXPECT_EQ(0, SendMessageA(pBar->m_hWnd, TBM_GETRANGEMIN, 0, 0));
    EXPECT_EQ(100, SendMessageA(pBar->m_hWnd, TBM_GETRANGEMAX, 0, 0));
    EXPECT_TRUE(StyleOf(pBar->m_hWnd) & TBS_AUTOTICKS);
    // Bounds beyond 16 bits.
    std::unique_ptr<CNTrackBar> pWide = Read<CNTrackBar>("TRACKBAR 'w' \"-70000 70000\" 10 50 200 30");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pWide));
    // Bounds packed into the 16-bit halves of one TBM_SETRANGE message would come back as -4464
    // and 4464, since 70000 - 65536 = 4464. The range therefore has to be set with the separate
    // messages for minimum and maximum.
    EXPECT_EQ(-70000, SendMessageA(pWide->m_hWnd, TBM_GETRANGEMIN, 0, 0));
    EXPECT_EQ(70000, SendMessageA(pWide->m_hWnd, TBM_GETRANGEMAX, 0, 0));
}

// An up-down looks for its buddy by name when it is created, so the edit field has to exist first.
// The constructor reads a dialog body with the one field 'count', makes this dialog the engine's
// shown one and creates the field's window; the tests then add their up-downs beside it.
class UpDownTest : public FamilyWindowTest
{
protected:
    UpDownTest()
    {
        m_body = "EDIT_FIELD 'count' \"\" 10 10 60 20";
        // The reader gets a pointer to writable characters, so the body is copied into a vector.
        // The copy takes the characters alone, and the closing zero is appended by hand.
        m_text.assign(m_body.begin(), m_body.end());
        m_text.push_back('\0');
        int iIds = FIRST_CONTROL_ID, bGroup = 0;
        m_dialog.iReadBody(m_text.data(), &m_engine, iIds, bGroup);
        m_engine.m_pShown = &m_dialog;
        Create(*m_dialog.m_arEdits[0]);
    }

    HWND Buddy() const { return m_dialog.m_arEdits[0]->m_hWnd; }

    std::string m_body;
    std::vector<char> m_text;
    // Declared after m_text and therefore destroyed before it, so the buffer the dialog was read
    // from outlives the dialog.
    DialogInfo m_dialog;
};

TEST_F(UpDownTest, BuddyShowsThePositionOrItsVariablesValueWithinTheBounds)
{
    // The bounds of the line are 0 and 10, with 5 as the position to fall back on. 7 and 10 are
    // taken over, so the upper bound counts as inside. 11 and -1 lie outside, and "7x" and "abc"
    // are not wholly numbers, so these give 5, as does an empty value.
    const struct
    {
        const char *szValue;
        int iPosition;
    } cases[] = {{"", 5}, {"7", 7}, {"10", 10}, {"11", 5}, {"-1", 5}, {"7x", 5}, {"abc", 5}};
    for (const auto &c : cases)
    {
        // The value is set for 'count', the variable of the edit field, and not for 'spin': the
        // up-down takes its start from its buddy's variable.
        m_engine.iSetVariable("count", c.szValue);
        std::unique_ptr<CNUpDown> pSpin = Read<CNUpDown>("UP_DOWN 'spin' \"count\" (0,10,5) 70 10 16 20");
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pSpin)) << c.szValue;
        EXPECT_EQ(UPDOWN_CLASSA, ClassOf(pSpin->m_hWnd));
        EXPECT_EQ(Buddy(), reinterpret_cast<HWND>(SendMessageA(pSpin->m_hWnd, UDM_GETBUDDY, 0, 0)));
        EXPECT_EQ(std::to_string(c.iPosition), TextOf(Buddy())) << c.szValue;
        EXPECT_EQ(c.iPosition, SendMessageA(pSpin->m_hWnd, UDM_GETPOS32, 0, 0)) << c.szValue;
        // Neither preset is an expected bound, so the checks fail if the message writes nothing.
        int iLow = -1, iHigh = -1;
        SendMessageA(pSpin->m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&iLow), reinterpret_cast<LPARAM>(&iHigh));
        EXPECT_EQ(0, iLow);
        EXPECT_EQ(10, iHigh);
        // Each round creates a new up-down for the same edit field, so the old one is removed
        // before the next attaches itself.
        DestroyWindow(pSpin->m_hWnd);
    }
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(UpDownTest, ShowCmdActsOnTheBuddyAndAMissingBuddyIsTold)
{
    std::unique_ptr<CNUpDown> pSpin = Read<CNUpDown>("UP_DOWN 'spin' \"count\" (0,10,5) 70 10 16 20");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pSpin));
    // The one call on the up-down must hide two windows, its own and the edit field's, so that the
    // pair does not come apart.
    pSpin->ShowCmd(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(Buddy()));
    EXPECT_FALSE(IsWindowVisible(pSpin->m_hWnd));
    pSpin->ShowCmd(SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(Buddy()));

    std::unique_ptr<CNUpDown> pLost = Read<CNUpDown>("UP_DOWN 'lost' \"nobody\" (0,10,5) 70 40 16 20");
    // A buddy that cannot be found does not stop the creation. The user is told once, and the
    // up-down stands in the parent window without a buddy.
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pLost));
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_EQ("CannotFind BuddyHandle", boxanswers::Shown()[0].text);
    EXPECT_EQ("", boxanswers::Shown()[0].caption);
    EXPECT_EQ(m_hParent, GetParent(pLost->m_hWnd));
    EXPECT_EQ(nullptr, reinterpret_cast<HWND>(SendMessageA(pLost->m_hWnd, UDM_GETBUDDY, 0, 0)));
}

TEST_F(FamilyWindowTest, AddressCalendarAndHeaderWindows)
{
    std::unique_ptr<CNIPAddress> pAddress = Read<CNIPAddress>("IPADDRESS 'ip' 10 10 0 0");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pAddress));
    EXPECT_EQ(WC_IPADDRESSA, ClassOf(pAddress->m_hWnd));
    RECT rc;
    GetWindowRect(pAddress->m_hWnd, &rc);
    // The line asks for 0 by 0, which is replaced by 140 by 25. Taken literally, the control would
    // have no area to show.
    EXPECT_EQ(140, rc.right - rc.left);
    EXPECT_EQ(25, rc.bottom - rc.top);

    std::unique_ptr<CNMonthCalendar> pDay = Read<CNMonthCalendar>("MONTHCALENDAR 'day' 10 40 20 20");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pDay));
    RECT rcMinimum = {};
    // The smallest size that shows a whole month depends on the font and the system, so the
    // control is asked for it in place of a fixed number.
    SendMessageA(pDay->m_hWnd, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&rcMinimum));
    GetWindowRect(pDay->m_hWnd, &rc);
    EXPECT_EQ(rcMinimum.right - rcMinimum.left, rc.right - rc.left);
    // Shows that the 20 of the line was really replaced, which the comparison above alone would
    // not prove if the minimum happened to be 20.
    EXPECT_GT(rc.right - rc.left, 20);

    std::unique_ptr<CNHeader> pHeader =
        Read<CNHeader>("HEADER 'columns' \"Name\" '120' \"Size\" '60' 10 250 180 22 ,BUTTONS,BOLD");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pHeader));
    HWND hHeader = pHeader->m_hWnd;
    EXPECT_EQ(WC_HEADERA, ClassOf(hHeader));
    // Handles are compared, so the header has to use the fixture's own bold font and not an equal
    // copy of it.
    EXPECT_EQ(m_font.Bold(), reinterpret_cast<HFONT>(SendMessageA(hHeader, WM_GETFONT, 0, 0)));
    // The line holds two pairs of caption and width. The test stops here on another count, because
    // the loop below asks for items 0 and 1.
    ASSERT_EQ(2, SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0));
    const char *aszTexts[] = {"Name", "Size"};
    const int aiWidths[] = {120, 60};
    for (int i = 0; i < 2; ++i)
    {
        char szText[32] = "";
        HDITEMA item = {};
        // The mask names the fields wanted, and the buffer and its length have to be given as
        // well, or the header has nowhere to put the text.
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.pszText = szText;
        item.cchTextMax = sizeof(szText);
        ASSERT_TRUE(SendMessageA(hHeader, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(aszTexts[i], szText);
        EXPECT_EQ(aiWidths[i], item.cxy);
    }
}

// The sounds the waves asked for.
std::vector<std::pair<std::string, DWORD>> g_played;

// Takes the place of the real player, so no sound is heard: it notes the call and reports success.
// The file name must not be null, since a std::string is built from it.
BOOL RecordSound(const char *szFile, DWORD dwFlags)
{
    g_played.emplace_back(szFile, dwFlags);
    return TRUE;
}

TEST_F(FamilyWindowTest, WavesPlayTheirFileOnceInALoopOrNotAtAll)
{
    // The content is no playable sound. The file merely has to exist, in the folder pict, while
    // the lines below name it without that folder.
    m_dir.Write("pict/chime.wav", "RIFF");
    // The player is a hook shared by the whole program, so the previous one is kept to be put back
    // after the cases.
    PFN_PLAY_SOUND_FILE pfnPrevious = SetPlaySoundFile(RecordSound);
    g_played.clear();
    // PLAY together with CONTINUOUS gives no SND_LOOP, so PLAY wins. Without either word nothing
    // is played, and neither is a file that does not exist, though creation succeeds there too.
    const struct
    {
        const char *szLine;
        DWORD dwFlags;  // 0: nothing is played
    } cases[] = {
        {"WAVE 'w' \"chime.wav\" ,PLAY", SND_FILENAME | SND_ASYNC | SND_NODEFAULT},
        {"WAVE 'w' \"chime.wav\" ,CONTINUOUS", SND_FILENAME | SND_ASYNC | SND_NODEFAULT | SND_LOOP},
        {"WAVE 'w' \"chime.wav\" ,PLAY,CONTINUOUS", SND_FILENAME | SND_ASYNC | SND_NODEFAULT},
        {"WAVE 'w' \"chime.wav\"", 0},
        {"WAVE 'w' \"missing.wav\" ,PLAY", 0},
    };
    for (const auto &c : cases)
    {
        g_played.clear();
        std::unique_ptr<CNWave> pWave = Read<CNWave>(c.szLine);
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pWave));
        // A wave has no window and takes no id: the counter still stands at its first value, so
        // the controls after it are numbered as if it were not there.
        EXPECT_EQ(nullptr, pWave->m_hWnd);
        EXPECT_EQ(FIRST_CONTROL_ID, m_iNewIDNum);
        if (!c.dwFlags)
        {
            EXPECT_TRUE(g_played.empty()) << c.szLine;
            continue;
        }
        ASSERT_EQ(1u, g_played.size()) << c.szLine;
        const std::string tail = "\\pict\\chime.wav";
        // The directory in front changes from run to run, so just the end of the path is compared.
        // This check comes first because a shorter path would make the unsigned subtraction below
        // wrap round.
        ASSERT_GE(g_played[0].first.size(), tail.size());
        EXPECT_EQ(tail, g_played[0].first.substr(g_played[0].first.size() - tail.size()));
        EXPECT_EQ(c.dwFlags, g_played[0].second) << c.szLine;
    }
    SetPlaySoundFile(pfnPrevious);
}

TEST_F(FamilyWindowTest, MissingCursorFileLoadsNothing)
{
    std::unique_ptr<CNCursor> pCursor = Read<CNCursor>("CURSOR 'c' \"missing.cur\"");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pCursor));
    // The missing file shows in the null cursor, not in the result of the creation. Like a wave, a
    // cursor has no window and leaves the id counter alone.
    EXPECT_EQ(nullptr, pCursor->GetCursor());
    EXPECT_EQ(nullptr, pCursor->m_hWnd);
    EXPECT_EQ(FIRST_CONTROL_ID, m_iNewIDNum);
}
}
