/*
 * Builds controls from script lines, creates their real windows and checks what Windows then
 * reports: class, id, style, font, colours, pixels, tooltips and saved values. A typical test
 * passes a line to Read, gives the object to Create and queries m_hWnd; Create hands out ids from
 * m_iNewIDNum, so the order of creation decides the numbers expected. Colour and drawing code is
 * reached either through the fixture's ParentProc or by calling iSetColor and DrawItem directly on
 * a TestCanvas. Tests with real mouse or keyboard input have to pump messages before they look at
 * the result, because the input arrives through this thread's queue.
 */
#include "tests/controls/ControlWindowFixture.h"

#include "base/ResultCodes.h"
#include "base/WinVersion.h"
#include "controls/CNBitmap.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNEdit.h"
#include "controls/CNProgressBar.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfo.h"
#include "tests/controls/TestCanvas.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <commctrl.h>

namespace
{
const COLORREF RED = RGB(255, 0, 0);
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF GREEN = RGB(0, 255, 0);
const COLORREF WHITE = RGB(255, 255, 255);
// Set as the text colour before a colour request. No script line in the iSetColor tests names it,
// so reading it back proves that the control left the text colour alone.
const COLORREF SENTINEL = RGB(1, 2, 3);

// Returns the handle itself, so tests compare identity with the fixture's CNFont and not just the
// look. NULL means that no font was set on the window.
HFONT FontOf(HWND hWnd)
{
    return reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
}

DWORD StyleOf(HWND hWnd)
{
    return static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
}

// Counts the pixels of the device context's rectangle that have the colour.
int CountPixels(HDC hDC, const RECT &rc, COLORREF cr)
{
    // The right and bottom edges are exclusive: {30, 8, 90, 32} covers 60 by 24 pixels. The match
    // is exact, so blended pixels at the edge of a glyph are not counted, and callers compare with
    // low thresholds.
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (GetPixel(hDC, x, y) == cr)
                ++n;
    return n;
}

// The text of the window's tool in the tooltip window, "" without one.
std::string ToolText(HWND hToolTip, HWND hTool)
{
    // Starts empty because the tooltip window leaves the buffer alone when it has no such tool;
    // that is how a control without a tooltip yields "".
    char szText[80] = "";
    TOOLINFOA info;
    ZeroMemory(&info, sizeof(info));
    // The size without the later fields, which old and new versions of the common controls both
    // accept. A larger size can be refused by the older ones, and the text would then come back
    // empty.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // A tool is looked up by the pair of hwnd and uId, so both have to match its registration: the
    // parent window, and the control's handle as the id.
    info.hwnd = GetParent(hTool);
    info.uId = reinterpret_cast<UINT_PTR>(hTool);
    info.lpszText = szText;
    SendMessageA(hToolTip, TTM_GETTEXTA, sizeof(szText), reinterpret_cast<LPARAM>(&info));
    return szText;
}
}

// --- text fields ---------------------------------------------------------------------

TEST_F(ControlWindowTest, TextFieldShowsItsCaptionWithVariablesAndTheFontOfItsStyle)
{
    // Has to come before Create, which puts the value into the window text.
    m_engine.iSetVariable("program_folder", "Lumvane");
    std::unique_ptr<CNStatic> pText =
        Read<CNStatic>("TEXT_FIELD 'welcome' \"Install <%program_folder%> now\" 10 10 200 20,ACENTER,BOLD");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pText));
    HWND hWnd = pText->m_hWnd;
    ASSERT_NE(nullptr, hWnd);
    EXPECT_STRCASEEQ("STATIC", ClassOf(hWnd).c_str());
    EXPECT_EQ("Install Lumvane now", TextOf(hWnd));
    // The object keeps the unexpanded caption. That is what lets the second Create below show the
    // new value.
    EXPECT_EQ("Install <%program_folder%> now", std::string(pText->m_csCaption.Ptr()));
    EXPECT_EQ(static_cast<UINT>(FIRST_CONTROL_ID), pText->m_uId);
    EXPECT_EQ(FIRST_CONTROL_ID, GetDlgCtrlID(hWnd));
    // iCreate advances the caller's counter, so the next control gets the next id.
    EXPECT_EQ(FIRST_CONTROL_ID + 1, m_iNewIDNum);
    EXPECT_EQ(m_hParent, GetParent(hWnd));
    EXPECT_EQ(m_hParent, pText->m_hParent);
    // ParentProc depends on this mapping to find the object behind a colour or drawing request.
    EXPECT_EQ(pText.get(), BaseControl::FromWindow(hWnd));
    // The static type is a number in the low bits and not a set of flags, so it is masked and
    // compared as a whole.
    EXPECT_EQ(static_cast<DWORD>(SS_CENTER), StyleOf(hWnd) & SS_TYPEMASK);
    EXPECT_TRUE(IsWindowVisible(hWnd));
    EXPECT_EQ(m_font.Bold(), FontOf(hWnd));
    RECT rc;
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(200, rc.right - rc.left);
    EXPECT_EQ(20, rc.bottom - rc.top);

    // The window shows the variable's value at each creation.
    m_engine.iSetVariable("program_folder", "Other");
    // Only the window goes; the object is created again below. The counter is not wound back, so
    // the second window gets FIRST_CONTROL_ID + 1.
    DestroyWindow(hWnd);
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pText));
    EXPECT_EQ("Install Other now", TextOf(pText->m_hWnd));
    EXPECT_EQ(static_cast<UINT>(FIRST_CONTROL_ID + 1), pText->m_uId);
}

TEST_F(ControlWindowTest, TextFieldStylesFontsAndVisibility)
{
    // Two rows name two alignments and show which wins: ALEFT over ARIGHT, and ACENTER over
    // ARIGHT. The words cannot simply be combined, since SS_CENTER (1) together with SS_RIGHT (2)
    // gives 3, which is SS_ICON.
    const struct
    {
        const char *szLine;
        HFONT hFont;
        bool bVisible;
        DWORD dwType;
    } cases[] = {
        {"TEXT_FIELD 't' \"a\" 0 0 50 20", m_font.Normal(), true, SS_LEFT},
        {"TEXT_FIELD 't' \"a\" 0 0 50 20,ALEFT,ARIGHT,ITALIC", m_font.Italic(), true, SS_LEFT},
        {"TEXT_FIELD 't' \"a\" 0 0 50 20,ARIGHT,BIGBOLD", m_font.BigBold(), true, SS_RIGHT},
        {"TEXT_FIELD 't' \"a\" 0 0 50 20,ACENTER,ARIGHT,UNDERLINE", m_font.Underlined(), true, SS_CENTER},
        // A frame shows no text and keeps no font.
        {"TEXT_FIELD 't' \"\" 0 0 50 20,FRAME,ACENTER,HIDE", NULL, false, SS_BLACKFRAME},
        {"TEXT_FIELD 't' \"a\" 0 0 50 20,LINK", m_font.Normal(), true, SS_LEFT},
    };
    for (const auto &c : cases)
    {
        std::unique_ptr<CNStatic> pText = Read<CNStatic>(c.szLine);
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pText)) << c.szLine;
        EXPECT_EQ(c.hFont, FontOf(pText->m_hWnd)) << c.szLine;
        EXPECT_EQ(c.bVisible, IsWindowVisible(pText->m_hWnd) != 0) << c.szLine;
        EXPECT_EQ(c.dwType, StyleOf(pText->m_hWnd) & SS_TYPEMASK) << c.szLine;
        DestroyWindow(pText->m_hWnd);
    }
}

// Follows the hover cycle: a mouse move sets the hand cursor and the underlined font, and a timer
// tick that finds the mouse elsewhere restores the font and ends the timer.
TEST_F(ControlWindowTest, LinkUnderlinesWhileHoveredAndRestoresItsFontOnceTheMouseLeaves)
{
    std::unique_ptr<CNStatic> pLink = Read<CNStatic>("TEXT_FIELD 'link_web' \"Visit us\" 10 40 100 20,LINK");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pLink));
    HWND hLink = pLink->m_hWnd;
    // Without SS_NOTIFY a static control is transparent to the mouse, and neither the moves nor
    // the click below would reach the link.
    EXPECT_TRUE(StyleOf(hLink) & SS_NOTIFY);
    EXPECT_EQ(m_font.Normal(), FontOf(hLink));

    // Starts from a known place off the link, with older messages handled, so that the
    // WM_MOUSEMOVE awaited next comes from the move made here.
    MoveMouseAway();
    Pump();
    MouseTo(hLink, 10, 10);
    ASSERT_TRUE(PumpUntilHandled(hLink, WM_MOUSEMOVE));
    // System cursors are shared, so loading the same one again gives the same handle and the two
    // can be compared.
    EXPECT_EQ(LoadCursor(NULL, IDC_HAND), GetCursor());
    EXPECT_EQ(m_font.Underlined(), FontOf(hLink));
    // A tick while the mouse is still over the link changes nothing.
    ASSERT_TRUE(PumpUntilHandled(hLink, WM_TIMER));
    EXPECT_EQ(m_font.Underlined(), FontOf(hLink));

    MoveMouseAway();
    // The link gets no mouse message once the pointer is outside it, so the next tick is what
    // notices. MouseToScreen has already waited for the cursor to arrive, so that tick reads the
    // new place.
    ASSERT_TRUE(PumpUntilHandled(hLink, WM_TIMER));
    EXPECT_EQ(m_font.Normal(), FontOf(hLink));
    // The timer is gone: no tick arrives any more.
    Sleep(120);
    MSG msg;
    // A live timer would have a tick due after the sleep, and peeking is enough to make it appear.
    EXPECT_FALSE(PeekMessageA(&msg, hLink, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    // A click still reaches the parent.
    MouseTo(hLink, 5, 5);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntilHandled(hLink, WM_LBUTTONUP));
    Pump();
    // Has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(Commands().empty());
    // The low word of wParam is the control's id and the high word the notification code.
    EXPECT_EQ(static_cast<WPARAM>(MAKEWPARAM(pLink->m_uId, STN_CLICKED)), Commands().back().first);

    // A link that names a font word keeps it and never underlines.
    std::unique_ptr<CNStatic> pBold = Read<CNStatic>("TEXT_FIELD 'link_next' \"Next\" 10 70 100 20,LINK,BOLD");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pBold));
    MouseTo(pBold->m_hWnd, 10, 10);
    ASSERT_TRUE(PumpUntilHandled(pBold->m_hWnd, WM_MOUSEMOVE));
    EXPECT_EQ(m_font.Bold(), FontOf(pBold->m_hWnd));
    EXPECT_TRUE(StyleOf(pBold->m_hWnd) & SS_NOTIFY);
    // Leaves the pointer off the place where the next test opens its windows.
    MoveMouseAway();
}

// Calls iSetColor without creating windows. The rows fix the precedence: a visited link takes its
// own colour even over TEXT_COLOR, TEXT_COLOR replaces the blue of an unvisited link, and
// BACKGROUND alone leaves the text colour as it was. With no colour word the brush is NULL, and
// ParentProc then falls through to DefWindowProcA.
TEST_F(ControlWindowTest, TextColoursForLinksAndPlainTexts)
{
    const HBRUSH HOLLOW = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    const struct
    {
        const char *szStyle;
        int bVisited;
        COLORREF crText;
        // Marks rows that expect the control's own brush. Its handle exists only once the line has
        // been read, so the table cannot hold it.
        bool bOwnBrush;
        HBRUSH hBrush;
    } cases[] = {
        {",LINK", 0, BLUE, false, HOLLOW},
        {",LINK", 1, RGB(136, 53, 129), false, HOLLOW},
        {",LINK,TEXT_COLOR(0,128,0)", 0, RGB(0, 128, 0), false, HOLLOW},
        {",LINK,TEXT_COLOR(0,128,0)", 1, RGB(136, 53, 129), false, HOLLOW},
        {",TEXT_COLOR(255,0,0)", 0, RED, false, HOLLOW},
        {",TEXT_COLOR(255,0,0),BACKGROUND(0,0,255)", 0, RED, true, NULL},
        {",BACKGROUND(0,0,255)", 0, SENTINEL, true, NULL},
        {",BOLD", 0, SENTINEL, false, NULL},
    };
    TestCanvas canvas(4, 4, WHITE);
    for (const auto &c : cases)
    {
        std::unique_ptr<CNStatic> pText = Read<CNStatic>(std::string("TEXT_FIELD 't' \"a\" 0 0 5 5") + c.szStyle);
        pText->m_bVisited = c.bVisited;
        // The canvas is shared by the rows, so colour and mode are reset for each one; otherwise a
        // value left by the previous row could pass for this row's result. OPAQUE is chosen
        // because the call has to change it to TRANSPARENT.
        SetTextColor(canvas.DC(), SENTINEL);
        SetBkMode(canvas.DC(), OPAQUE);
        // No static window exists here, so the parent's handle serves as the non-null window
        // argument.
        HBRUSH hBrush = pText->iSetColor(canvas.DC(), m_hParent);
        EXPECT_EQ(ColourText(c.crText), ColourText(GetTextColor(canvas.DC()))) << c.szStyle;
        EXPECT_EQ(TRANSPARENT, GetBkMode(canvas.DC())) << c.szStyle;
        EXPECT_EQ(c.bOwnBrush ? pText->m_hBackgroundBrush : c.hBrush, hBrush) << c.szStyle;
    }
}

TEST_F(ControlWindowTest, ColourRequestsWithoutWindowOrDeviceContextAreRefusedAndLogged)
{
    TempDir dir(true);
    // The list at the end is compared as a whole, so it has to hold these four messages and
    // nothing else.
    dir.Write("execution.log", "");
    TestCanvas canvas(4, 4, WHITE);
    std::unique_ptr<CNStatic> pText = Read<CNStatic>("TEXT_FIELD 't' \"a\" 0 0 5 5,TEXT_COLOR(255,0,0)");
    std::unique_ptr<CNCheckBox> pBox = Read<CNCheckBox>("CHECK_BOX 'c' \"a\" 0 0 5 5,TEXT_COLOR(255,0,0)");
    EXPECT_EQ(nullptr, pText->iSetColor(canvas.DC(), NULL));
    EXPECT_EQ(nullptr, pText->iSetColor(NULL, m_hParent));
    EXPECT_EQ(nullptr, pBox->iSetColor(canvas.DC(), NULL));
    EXPECT_EQ(nullptr, pBox->iSetColor(NULL, m_hParent));
    // Matched verbatim, spacing included, and in the order of the calls above.
    std::vector<std::string> expected = {
        "ERROR: CNStatic::iSetColor -> !hStatic -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNStatic::iSetColor -> !hStaticDC -> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNCheckBox::iSetColor -> !hControl-> return PRECONDITIONS_NOT_VALID",
        "ERROR: CNCheckBox::iSetColor -> !hControlDC -> return PRECONDITIONS_NOT_VALID",
    };
    EXPECT_EQ(expected, LoggedMessages());
}

// --- buttons ---------------------------------------------------------------------------

TEST_F(ControlWindowTest, ButtonsKeepTheirFixedIdsAndTakeCounterIdsOtherwise)
{
    std::unique_ptr<CNButton> pCancel =
        Read<CNButton>("BUTTON 'b_cancel' \"Cancel\" TOOLTIP'Leave the setup' ID_CANCEL 10 10 80 24");
    std::unique_ptr<CNButton> pBrowse = Read<CNButton>("BUTTON 'b_browse' \"Browse\" 100 10 80 24,BOLD");
    // Reading the script registers no tool; that happens at creation.
    EXPECT_EQ(0, SendMessageA(m_hToolTip, TTM_GETTOOLCOUNT, 0, 0));
    // Shows both buttons twice, as when a dialog is left and entered again. The one with ID_CANCEL
    // has id 103 both times, while the other gets FIRST_CONTROL_ID and then FIRST_CONTROL_ID + 1.
    for (int iShown = 0; iShown < 2; ++iShown)
    {
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pCancel));
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pBrowse));
        EXPECT_EQ(103, GetDlgCtrlID(pCancel->m_hWnd));
        EXPECT_EQ(static_cast<UINT>(103), pCancel->m_uId);
        EXPECT_EQ(FIRST_CONTROL_ID + iShown, GetDlgCtrlID(pBrowse->m_hWnd));
        DestroyWindow(pCancel->m_hWnd);
        DestroyWindow(pBrowse->m_hWnd);
    }
    // Four creations took two numbers, because a fixed id leaves the counter untouched.
    EXPECT_EQ(FIRST_CONTROL_ID + 2, m_iNewIDNum);

    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pCancel));
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pBrowse));
    EXPECT_STRCASEEQ("BUTTON", ClassOf(pCancel->m_hWnd).c_str());
    EXPECT_EQ("Cancel", TextOf(pCancel->m_hWnd));
    EXPECT_EQ(m_font.Normal(), FontOf(pCancel->m_hWnd));
    EXPECT_EQ(m_font.Bold(), FontOf(pBrowse->m_hWnd));
    EXPECT_EQ(pCancel.get(), BaseControl::FromWindow(pCancel->m_hWnd));
    // Only the button with a tooltip text becomes a tool of the tooltip window.
    EXPECT_EQ("Leave the setup", ToolText(m_hToolTip, pCancel->m_hWnd));
    EXPECT_EQ("", ToolText(m_hToolTip, pBrowse->m_hWnd));
}

// A button has one type in the BS_TYPEMASK bits, so owner drawing displaces DEFAULT: the row with
// BACKGROUND and DEFAULT expects BS_OWNERDRAW and not BS_DEFPUSHBUTTON.
TEST_F(ControlWindowTest, ButtonWindowStyles)
{
    const struct
    {
        const char *szStyle;
        DWORD dwType;
        DWORD dwSet;
        DWORD dwClear;
    } cases[] = {
        {"", BS_PUSHBUTTON, WS_VISIBLE | WS_TABSTOP, 0},
        {",DEFAULT", BS_DEFPUSHBUTTON, WS_VISIBLE, 0},
        {",ACENTER,MULTILINE", BS_PUSHBUTTON, BS_VCENTER | BS_MULTILINE, 0},
        {",DISABLE,HIDE", BS_PUSHBUTTON, WS_DISABLED, WS_VISIBLE},
        {",BACKGROUND(0,0,255),DEFAULT", BS_OWNERDRAW, 0, 0},
        {",TEXT_COLOR(255,0,0)", BS_OWNERDRAW, 0, 0},
        {",GRADIENT TOP(1,2,3) BOTTOM(4,5,6)", BS_OWNERDRAW, 0, 0},
    };
    for (const auto &c : cases)
    {
        std::unique_ptr<CNButton> pButton = Read<CNButton>(std::string("BUTTON 'b' \"OK\" 0 0 80 24") + c.szStyle);
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pButton)) << c.szStyle;
        DWORD dwStyle = StyleOf(pButton->m_hWnd);
        EXPECT_EQ(c.dwType, dwStyle & BS_TYPEMASK) << c.szStyle;
        // Compares with the whole mask and not just with non-zero: BS_VCENTER is made of BS_TOP
        // and BS_BOTTOM, so one of these bits alone would not do.
        EXPECT_EQ(c.dwSet, dwStyle & c.dwSet) << c.szStyle;
        EXPECT_EQ(0u, dwStyle & c.dwClear) << c.szStyle;
        DestroyWindow(pButton->m_hWnd);
    }
}

namespace
{
// An engine that records the default-button handler's calls, and may
// leave the dialog the way ID_NEXT does, destroying the button.
class DefaultButtonWizard : public FakeControlHost
{
public:
    int iOnDefaultButton(HWND hButton) override
    {
        // Recorded before the window may go, so the call is counted in either mode.
        m_aCalls.push_back(hButton);
        if (m_bDestroy)
            DestroyWindow(hButton);
        return EVERYTHING_IS_OK;
    }

    std::vector<HWND> m_aCalls;
    // Set by the test for its last step only; until then the button survives the call.
    bool m_bDestroy = false;
};
}

TEST_F(ControlWindowTest, DefaultButtonHandsTheEnterKeyToTheEngine)
{
    // Passed to iCreate directly, because the fixture's Create always hands over m_engine. It is
    // declared before the buttons and so outlives them.
    DefaultButtonWizard wizard;
    std::unique_ptr<CNButton> pNext = Read<CNButton>("BUTTON 'b_next' \"Next\" ID_NEXT 10 10 80 24,DEFAULT");
    std::unique_ptr<CNButton> pPlain = Read<CNButton>("BUTTON 'b_plain' \"Plain\" 100 10 80 24");
    ASSERT_EQ(EVERYTHING_IS_OK, pNext->iCreate(m_iNewIDNum, m_hParent, m_hToolTip, &m_font, &wizard));
    ASSERT_EQ(EVERYTHING_IS_OK, pPlain->iCreate(m_iNewIDNum, m_hParent, m_hToolTip, &m_font, &wizard));
    // The lParam of a key message: a repeat count of 1, and for the release also bits 30 and 31,
    // which say that the key was down and is now going up.
    const LPARAM KEY_PRESSED = static_cast<LPARAM>(0x00000001);
    const LPARAM KEY_RELEASED = static_cast<LPARAM>(0xC0000001);
    // Real keys go to the focus of the active window.
    SetForegroundWindow(m_hParent);
    // hFocus has to own the focus, since real keys go there; otherwise the wait ends after two
    // seconds. An ASSERT inside a lambda leaves just the lambda, so the test itself runs on after
    // a failure.
    auto press = [&](WORD wVk, HWND hFocus) {
        Key(wVk, 0);
        ASSERT_TRUE(PumpUntilHandled(hFocus, WM_KEYDOWN));
    };
    auto release = [&](WORD wVk, HWND hFocus) {
        Key(wVk, KEYEVENTF_KEYUP);
        ASSERT_TRUE(PumpUntilHandled(hFocus, WM_KEYUP));
    };
    auto enter = [&](HWND hFocus) {
        press(VK_RETURN, hFocus);
        release(VK_RETURN, hFocus);
    };

    // Without the focus, or on another key, the handler is not called.
    SetFocus(pPlain->m_hWnd);
    // Sent directly, because real input cannot reach a window without the focus.
    SendMessageA(pNext->m_hWnd, WM_KEYDOWN, VK_RETURN, KEY_PRESSED);
    SendMessageA(pNext->m_hWnd, WM_KEYUP, VK_RETURN, KEY_RELEASED);
    SetFocus(pNext->m_hWnd);
    ASSERT_EQ(pNext->m_hWnd, GetFocus());
    press(VK_SPACE, pNext->m_hWnd);
    release(VK_SPACE, pNext->m_hWnd);
    EXPECT_TRUE(wizard.m_aCalls.empty());
    // A release whose press went elsewhere (the Enter that showed this
    // dialog) is not a press of this button.
    SetFocus(pPlain->m_hWnd);
    press(VK_RETURN, pPlain->m_hWnd);
    // The focus moves between press and release, so this button sees the key go up without having
    // seen it go down.
    SetFocus(pNext->m_hWnd);
    release(VK_RETURN, pNext->m_hWnd);
    EXPECT_TRUE(wizard.m_aCalls.empty());
    enter(pNext->m_hWnd);
    // One call for a full press and release, although the button handles two messages.
    ASSERT_EQ(1u, wizard.m_aCalls.size());
    EXPECT_EQ(pNext->m_hWnd, wizard.m_aCalls[0]);

    // Enter on a button without DEFAULT is the button's own business.
    SetFocus(pPlain->m_hWnd);
    enter(pPlain->m_hWnd);
    EXPECT_EQ(1u, wizard.m_aCalls.size());

    // A handler that leaves the dialog destroys the button under its feet.
    wizard.m_bDestroy = true;
    SetFocus(pNext->m_hWnd);
    // Kept apart from the object, because the value is still needed after the window is destroyed.
    HWND hNext = pNext->m_hWnd;
    // Works only if the handler runs on the release: had the window gone on the press, the
    // WM_KEYUP awaited by the helper would never have reached it.
    enter(hNext);
    EXPECT_EQ(2u, wizard.m_aCalls.size());
    EXPECT_FALSE(IsWindow(hNext));
}

TEST_F(ControlWindowTest, OwnerDrawnButtonPaintsItsCaptionInTheTextColour)
{
    std::unique_ptr<CNButton> pButton =
        Read<CNButton>("BUTTON 'b_red' \"MMMM\" 20 100 120 40,TEXT_COLOR(255,0,0),BIGBOLD");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pButton));
    HWND hButton = pButton->m_hWnd;
    // Called for its redraw; the pixel is ignored. The redraw sends WM_DRAWITEM to the parent, and
    // ParentProc passes it to DrawItem.
    PixelOf(hButton, 0, 0);
    HDC hDC = GetDC(hButton);
    // The button is 120 by 40. This is the area where the centred caption falls, and rcEdge is the
    // top four rows, which the text must not touch.
    RECT rcMiddle = {30, 8, 90, 32};
    RECT rcEdge = {0, 0, 120, 4};
    int nRedInside = CountPixels(hDC, rcMiddle, RED);
    int nRedAtEdge = CountPixels(hDC, rcEdge, RED);
    ReleaseDC(hButton, hDC);
    EXPECT_GT(nRedInside, 40);
    EXPECT_EQ(0, nRedAtEdge);
}

// Hands DrawItem a structure filled in by the test instead of one from Windows. Each paint can
// thus choose its item state, such as pushed or disabled, without real input or a change to the
// window.
class OwnerDrawnButtonTest : public ControlWindowTest
{
protected:
    // Paints the button into the canvas with the item state.
    void Paint(CNButton &button, TestCanvas &canvas, UINT uState)
    {
        DRAWITEMSTRUCT item;
        ZeroMemory(&item, sizeof(item));
        item.CtlType = ODT_BUTTON;
        item.CtlID = button.m_uId;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = uState;
        item.hwndItem = button.m_hWnd;
        item.hDC = canvas.DC();
        // The item covers the whole canvas, so canvases are made WIDTH by HEIGHT, and the script
        // lines give the buttons the same 100 by 30.
        SetRect(&item.rcItem, 0, 0, WIDTH, HEIGHT);
        button.DrawItem(&item);
    }

    static const int WIDTH = 100;
    static const int HEIGHT = 30;
};

TEST_F(OwnerDrawnButtonTest, FaceTakesTheBackgroundOrTheGradient)
{
    // These buttons have no caption, so no text can cover the sampled pixels.
    std::unique_ptr<CNButton> pFlat = Read<CNButton>("BUTTON 'f' 0 0 100 30,BACKGROUND(0,0,255)");
    std::unique_ptr<CNButton> pGradient = Read<CNButton>("BUTTON 'g' 0 0 100 30,GRADIENT TOP(255,0,0) BOTTOM(0,0,255)");
    std::unique_ptr<CNButton> pTopOnly = Read<CNButton>("BUTTON 't' 0 0 100 30,GRADIENT TOP(0,255,0)");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pFlat));
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pGradient));
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pTopOnly));

    TestCanvas flat(WIDTH, HEIGHT, WHITE);
    Paint(*pFlat, flat, 0);
    EXPECT_PIXEL(flat, 1, 1, BLUE);
    EXPECT_PIXEL(flat, WIDTH - 3, HEIGHT - 3, BLUE);
    EXPECT_PIXEL(flat, WIDTH / 2, HEIGHT / 2, BLUE);

    TestCanvas gradient(WIDTH, HEIGHT, WHITE);
    Paint(*pGradient, gradient, 0);
    // The limits leave room for the blend. Over 30 linear steps from red to blue, row 2 has about
    // 238 red and 17 blue, and row 26 about 34 red and 221 blue.
    COLORREF crTop = gradient.At(WIDTH / 2, 2);
    COLORREF crBottom = gradient.At(WIDTH / 2, HEIGHT - 4);
    EXPECT_GT(GetRValue(crTop), 200);
    EXPECT_LT(GetBValue(crTop), 60);
    EXPECT_LT(GetRValue(crBottom), 60);
    EXPECT_GT(GetBValue(crBottom), 200);

    TestCanvas topOnly(WIDTH, HEIGHT, WHITE);
    Paint(*pTopOnly, topOnly, 0);
    // With TOP alone the face has one colour, the same near the top and near the bottom.
    EXPECT_PIXEL(topOnly, WIDTH / 2, 2, GREEN);
    EXPECT_PIXEL(topOnly, WIDTH / 2, HEIGHT - 4, GREEN);
}

TEST_F(OwnerDrawnButtonTest, DisabledCaptionIsEngravedInGrey)
{
    std::unique_ptr<CNButton> pButton = Read<CNButton>("BUTTON 'd' \"MMMM\" 0 0 100 30,TEXT_COLOR(255,0,0),BIGBOLD");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pButton));
    TestCanvas canvas(WIDTH, HEIGHT, WHITE);
    // The state comes from the item and not from the window, which stays enabled.
    Paint(*pButton, canvas, ODS_DISABLED);
    RECT rc = {0, 0, WIDTH, HEIGHT};
    EXPECT_EQ(0, CountPixels(canvas.DC(), rc, RED));
    EXPECT_GT(CountPixels(canvas.DC(), rc, GetSysColor(COLOR_GRAYTEXT)), 20);
    // With a TEXT_COLOR the engraving is black.
    EXPECT_GT(CountPixels(canvas.DC(), rc, RGB(0, 0, 0)), 5);

    // The same button on a fresh canvas without the state: the red returns, so its absence above
    // is due to ODS_DISABLED.
    TestCanvas enabled(WIDTH, HEIGHT, WHITE);
    Paint(*pButton, enabled, 0);
    EXPECT_GT(CountPixels(enabled.DC(), rc, RED), 20);
}

TEST_F(OwnerDrawnButtonTest, BitmapStandsLeftOfTheCaptionOrCentredAndMovesWhenPushed)
{
    TempDir dir;
    std::string green = dir / "green.bmp";
    // Has to exist before Read, which loads the bitmap: m_pBitmap is checked before a window is
    // created.
    WriteBmp(green, 8, 8, [](int, int) { return GREEN; });
    std::unique_ptr<CNButton> pWithCaption =
        Read<CNButton>("BUTTON 'c' \"Go\" 0 0 100 30,OWNER_DRAWN(" + green + ")");
    std::unique_ptr<CNButton> pBare = Read<CNButton>("BUTTON 'b' 0 0 100 30,OWNER_DRAWN(" + green + ")");
    ASSERT_NE(nullptr, pWithCaption->m_pBitmap);
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pWithCaption));
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pBare));

    // Vertically centred: rows 11 to 18 of 30.
    TestCanvas left(WIDTH, HEIGHT, WHITE);
    Paint(*pWithCaption, left, 0);
    // The bitmap starts 4 pixels from the left and covers columns 4 to 11, so column 12 below is
    // the first one beyond it.
    EXPECT_PIXEL(left, 4, 11, GREEN);
    EXPECT_PIXEL(left, 11, 18, GREEN);
    EXPECT_NE(ColourText(GREEN), ColourText(left.At(12, 15)));

    TestCanvas pushed(WIDTH, HEIGHT, WHITE);
    Paint(*pWithCaption, pushed, ODS_SELECTED);
    // Pushing shifts the bitmap one pixel right and down, to columns 5 to 12 and rows 12 to 19,
    // which vacates its old corner.
    EXPECT_NE(ColourText(GREEN), ColourText(pushed.At(4, 11)));
    EXPECT_PIXEL(pushed, 5, 12, GREEN);
    EXPECT_PIXEL(pushed, 12, 19, GREEN);

    TestCanvas centred(WIDTH, HEIGHT, WHITE);
    Paint(*pBare, centred, 0);
    // Without a caption it is centred across as well: (100 - 8) / 2 = 46, so it covers columns 46
    // to 53.
    EXPECT_PIXEL(centred, 46, 11, GREEN);
    EXPECT_PIXEL(centred, 53, 18, GREEN);
    EXPECT_NE(ColourText(GREEN), ColourText(centred.At(45, 15)));
}

// --- edit fields and check boxes ---------------------------------------------------

TEST_F(ControlWindowTest, EditFieldShowsItsVariableAndSavesTheEditedText)
{
    m_engine.iSetVariable("default_path", "C:\\Program Files\\Lumvane");
    std::unique_ptr<CNEdit> pEdit =
        Read<CNEdit>("EDIT_FIELD 'default_path' \"caption\" TOOLTIP'Where to install' 10 10 200 22");
    VarInfo *pVar = new VarInfo;
    pVar->csName = "default_path";
    bool bExisting = false;
    // bExisting comes back true because the name was set above. Afterwards the engine and the edit
    // field share this one VarInfo: Save writes through m_pVarInfo, and iGetVariableText sees the
    // result.
    m_engine.iSetVariable(pVar, bExisting);
    ASSERT_TRUE(bExisting);
    pEdit->m_pVarInfo = pVar;

    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pEdit));
    HWND hEdit = pEdit->m_hWnd;
    EXPECT_STRCASEEQ("EDIT", ClassOf(hEdit).c_str());
    // The variable's value wins over the caption in the script line.
    EXPECT_EQ("C:\\Program Files\\Lumvane", TextOf(hEdit));
    EXPECT_EQ(m_font.Normal(), FontOf(hEdit));
    EXPECT_EQ(FIRST_CONTROL_ID, GetDlgCtrlID(hEdit));
    EXPECT_TRUE(GetWindowLongA(hEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ("Where to install", ToolText(m_hToolTip, hEdit));

    SetWindowTextA(hEdit, "D:\\Lumvane");
    pEdit->Save();
    CNString csValue;
    m_engine.iGetVariableText("default_path", csValue);
    EXPECT_EQ("D:\\Lumvane", std::string(csValue.Ptr()));

    // The text written back is bounded.
    std::string longText(13000, 'x');
    SetWindowTextA(hEdit, longText.c_str());
    pEdit->Save();
    // 13000 characters went in, and the saved value is cut to 12288.
    EXPECT_EQ(12288, pVar->csValue.Length());

    // Once the window is gone, saving keeps the variable's value.
    SetWindowTextA(hEdit, "E:\\Kept");
    pEdit->Save();
    DestroyWindow(hEdit);
    // A save that still asked the destroyed window for its text would get nothing and wipe the
    // value.
    pEdit->Save();
    EXPECT_EQ("E:\\Kept", std::string(pVar->csValue.Ptr()));

    // An empty variable leaves the caption in the window.
    m_engine.iSetVariable("default_path", "");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pEdit));
    EXPECT_EQ("caption", TextOf(pEdit->m_hWnd));
}

// V_SCROLL and H_SCROLL both make the field multiline, but only V_SCROLL brings ES_WANTRETURN.
// Without that style, Enter in a dialog goes to the default button instead of starting a new line.
TEST_F(ControlWindowTest, EditFieldScrollStylesDecideWhetherEnterBreaksTheLine)
{
    const struct
    {
        const char *szStyle;
        DWORD dwSet;
        DWORD dwClear;
    } cases[] = {
        {",V_SCROLL", WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0},
        {",H_SCROLL", WS_HSCROLL | ES_MULTILINE | ES_AUTOHSCROLL, ES_WANTRETURN},
        {",READ_ONLY,HIDE", ES_READONLY, WS_VISIBLE},
    };
    for (const auto &c : cases)
    {
        std::unique_ptr<CNEdit> pEdit = Read<CNEdit>(std::string("EDIT_FIELD 'e' 0 0 100 60") + c.szStyle);
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pEdit)) << c.szStyle;
        DWORD dwStyle = StyleOf(pEdit->m_hWnd);
        EXPECT_EQ(c.dwSet, dwStyle & c.dwSet) << c.szStyle;
        EXPECT_EQ(0u, dwStyle & c.dwClear) << c.szStyle;
        DestroyWindow(pEdit->m_hWnd);
    }
}

TEST_F(ControlWindowTest, CheckBoxStartsCheckedWhenItsVariableReadsAsANonZeroNumber)
{
    // The value is read as a number: "2" counts as checked just as "1" does, while "yes" and the
    // empty text have no number and count as unchecked.
    const struct
    {
        const char *szValue;
        LRESULT lCheck;
    } cases[] = {
        {"1", BST_CHECKED}, {"2", BST_CHECKED}, {"0", BST_UNCHECKED}, {"", BST_UNCHECKED}, {"yes", BST_UNCHECKED},
    };
    for (const auto &c : cases)
    {
        // Declared before the box, which points to it, so it is destroyed after the box.
        VarInfo var;
        var.csName = "desktop_shortcut";
        var.csValue = c.szValue;
        std::unique_ptr<CNCheckBox> pBox =
            Read<CNCheckBox>("CHECK_BOX 'desktop_shortcut' \"Desktop icon\" 10 10 150 20,ITALIC");
        // Set before Create, which takes the initial check state from it.
        pBox->m_pVarInfo = &var;
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pBox)) << c.szValue;
        EXPECT_EQ(c.lCheck, SendMessageA(pBox->m_hWnd, BM_GETCHECK, 0, 0)) << c.szValue;
        EXPECT_EQ(m_font.Italic(), FontOf(pBox->m_hWnd));
        EXPECT_EQ(static_cast<DWORD>(BS_AUTOCHECKBOX), StyleOf(pBox->m_hWnd) & BS_TYPEMASK);

        // A click toggles it; saving writes the state.
        SendMessageA(pBox->m_hWnd, BM_CLICK, 0, 0);
        // Saving writes "0" or "1" and not the earlier spelling: a box that began with "2" saves
        // "0" after the click, and one that began with "yes" saves "1".
        pBox->Save();
        EXPECT_EQ(c.lCheck == BST_CHECKED ? "0" : "1", std::string(var.csValue.Ptr())) << c.szValue;
        DestroyWindow(pBox->m_hWnd);
        // With the window gone there is no state to ask for, and the variable keeps what the last
        // save wrote.
        pBox->Save();
        EXPECT_EQ(c.lCheck == BST_CHECKED ? "0" : "1", std::string(var.csValue.Ptr())) << c.szValue;
    }

    std::unique_ptr<CNCheckBox> pRadio = Read<CNCheckBox>("CHECK_BOX 'r' \"One\" 10 40 150 20,RADIO_BUTTON");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pRadio));
    EXPECT_STRCASEEQ("BUTTON", ClassOf(pRadio->m_hWnd).c_str());
    EXPECT_EQ(static_cast<DWORD>(BS_AUTORADIOBUTTON), StyleOf(pRadio->m_hWnd) & BS_TYPEMASK);
}

TEST_F(ControlWindowTest, CheckBoxColours)
{
    const HBRUSH HOLLOW = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    // The brush expected below depends on the Windows version: a box without BACKGROUND gets the
    // hollow brush here, but NULL on XP.
    ASSERT_NE(WINXP, iGetWinVer());
    TestCanvas canvas(4, 4, WHITE);
    std::unique_ptr<CNCheckBox> pRed = Read<CNCheckBox>("CHECK_BOX 'c' \"a\" 0 0 5 5,TEXT_COLOR(255,0,0)");
    std::unique_ptr<CNCheckBox> pBlue = Read<CNCheckBox>("CHECK_BOX 'c' \"a\" 0 0 5 5,BACKGROUND(0,0,255)");
    SetTextColor(canvas.DC(), SENTINEL);
    EXPECT_EQ(HOLLOW, pRed->iSetColor(canvas.DC(), m_hParent));
    EXPECT_EQ(ColourText(RED), ColourText(GetTextColor(canvas.DC())));
    EXPECT_EQ(TRANSPARENT, GetBkMode(canvas.DC()));
    SetTextColor(canvas.DC(), SENTINEL);
    EXPECT_EQ(pBlue->m_hBackgroundBrush, pBlue->iSetColor(canvas.DC(), m_hParent));
    EXPECT_EQ(ColourText(SENTINEL), ColourText(GetTextColor(canvas.DC())));
}

// Runs in a copy of this program that Wine presents Windows XP to (see below).
TEST(CheckBoxOnWindowsXp, DISABLED_ThemedBoxKeepsTheSystemsBackground)
{
    // Stops the test if it is run outside the copy that reports Windows XP.
    ASSERT_EQ(WINXP, iGetWinVer());
    TestCanvas canvas(4, 4, WHITE);
    std::unique_ptr<CNCheckBox> pPlain(new CNCheckBox());
    std::unique_ptr<CNCheckBox> pBlue(new CNCheckBox());
    // Arrays and not pointers to literals, because iReadScript needs writable text. Read belongs
    // to the fixture, which this plain TEST does not use.
    char szPlain[] = "CHECK_BOX 'c' \"a\" 0 0 5 5,TEXT_COLOR(255,0,0)";
    char szBlue[] = "CHECK_BOX 'c' \"a\" 0 0 5 5,BACKGROUND(0,0,255)";
    pPlain->iReadScript(szPlain);
    pBlue->iReadScript(szBlue);
    // A NULL brush leaves the background to the system, yet the text colour is still set. The
    // desktop window merely serves as a valid handle.
    EXPECT_EQ(nullptr, pPlain->iSetColor(canvas.DC(), GetDesktopWindow()));
    EXPECT_EQ(ColourText(RED), ColourText(GetTextColor(canvas.DC())));
    EXPECT_EQ(pBlue->m_hBackgroundBrush, pBlue->iSetColor(canvas.DC(), GetDesktopWindow()));
}

TEST(CheckBoxOnWindowsXpTest, ColourRequestKeepsTheThemedBackgroundOnWindowsXp)
{
    // ntdll exports this function under Wine only, so on real Windows the test is skipped.
    if (!GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "the version is chosen per program through Wine's settings";
    // Wine answers the version query of a program by the program's name.
    TempDir dir;
    // The setting goes by file name, so a copy with a name of its own changes the version for the
    // child process and not for the program now running.
    std::string copy = dir / "xp_colours.exe";
    char szSelf[MAX_PATH] = "";
    GetModuleFileNameA(NULL, szSelf, MAX_PATH);
    ASSERT_TRUE(CopyFileA(szSelf, copy.c_str(), FALSE));
    const char *szKey = "Software\\Wine\\AppDefaults\\xp_colours.exe";
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, szKey, 0, NULL, 0, KEY_WRITE, NULL, &hKey, NULL));
    const char szVersion[] = "winxp";
    // The size includes the terminating zero, as REG_SZ data requires. The value has to be in
    // place before the child starts.
    RegSetValueExA(hKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE *>(szVersion), sizeof(szVersion));
    RegCloseKey(hKey);
    // The test carries the DISABLED_ prefix so that ordinary runs pass it over; the first option
    // lifts that, and the filter keeps the child to this one test. The path is quoted because it
    // may contain spaces.
    child::Result result = child::Run("\"" + copy +
                                          "\" --gtest_also_run_disabled_tests "
                                          "--gtest_filter=CheckBoxOnWindowsXp.DISABLED_ThemedBoxKeepsTheSystemsBackground",
                                      dir.Path());
    // Removed before the checks, so the setting does not outlive the child even when they fail.
    RegDeleteKeyA(HKEY_CURRENT_USER, szKey);
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(0u, result.dwExitCode) << result.output;
    // An exit code of 0 is not enough, since a filter that matches nothing also ends with 0. This
    // line proves that the test ran.
    EXPECT_NE(std::string::npos, result.output.find("[  PASSED  ] 1 test")) << result.output;
}

// --- progress bars ---------------------------------------------------------------------

TEST_F(ControlWindowTest, ProgressBarWindow)
{
    std::unique_ptr<CNProgressBar> pBar =
        Read<CNProgressBar>("PROGRESS_BAR 'progress' TOOLTIP'Copying' 10 200 300 16,SMOOTH");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pBar));
    HWND hBar = pBar->m_hWnd;
    EXPECT_EQ(PROGRESS_CLASSA, ClassOf(hBar));
    EXPECT_EQ(FIRST_CONTROL_ID, GetDlgCtrlID(hBar));
    // PBS_SMOOTH and PBS_VERTICAL are separate flags, so each is tested by its own bit and not
    // through a type mask.
    EXPECT_TRUE(StyleOf(hBar) & PBS_SMOOTH);
    EXPECT_FALSE(StyleOf(hBar) & PBS_VERTICAL);
    EXPECT_EQ("Copying", ToolText(m_hToolTip, hBar));
    EXPECT_EQ(pBar.get(), BaseControl::FromWindow(hBar));
    // The class's default range.
    EXPECT_EQ(100, SendMessageA(hBar, PBM_GETRANGE, FALSE, 0));

    std::unique_ptr<CNProgressBar> pHidden = Read<CNProgressBar>("PROGRESS_BAR 'p2' 10 220 16 60,VERTICAL,HIDE");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pHidden));
    EXPECT_TRUE(StyleOf(pHidden->m_hWnd) & PBS_VERTICAL);
    EXPECT_FALSE(IsWindowVisible(pHidden->m_hWnd));
}

TEST_F(ControlWindowTest, CreationWithoutParentIsRefused)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    std::unique_ptr<CNButton> pButton = Read<CNButton>("BUTTON 'b' \"OK\" 0 0 80 24");
    // The parent is checked before an id is taken or a window made, so a refused call leaves both
    // m_hWnd and the counter as they were.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, pButton->iCreate(m_iNewIDNum, NULL, m_hToolTip, &m_font, &m_engine));
    EXPECT_EQ(nullptr, pButton->m_hWnd);
    EXPECT_EQ(FIRST_CONTROL_ID, m_iNewIDNum);
    std::vector<std::string> expected = {"ERROR: CNButton::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID"};
    EXPECT_EQ(expected, LoggedMessages());
}
