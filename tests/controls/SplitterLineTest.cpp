// SPLITTER and STATUS_BAR: their lines, styles and written lines, their
// windows, and a splitter's drag driven by its window's messages.
#include "controls/CNSplitter.h"
#include "controls/CNStatusBar.h"

#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "tests/controls/ControlWindowFixture.h"
#include "tests/controls/DialogBodyFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The string may hold a null pointer, from which a std::string must not be built, so that case
// becomes an empty text.
std::string Written(BaseControl &control)
{
    CNString csLine;
    control.iWriteScript(csLine);
    return csLine.Ptr() ? csLine.Ptr() : "";
}

class SplitterLineTest : public ControlWindowTest
{
protected:
    // The drag bar is a window without a caption.
    watchdog::AllowWindows m_allowDragBar{{}, {"SizerClass"}};
};

TEST_F(SplitterLineTest, LinesGiveTheirStylesAndWriteBackAsRead)
{
    // BORDER adds WS_BORDER and HIDE takes WS_VISIBLE away, while HORIZONTAL and the ACTION clause
    // leave the window style as it is.
    const struct { std::string line; DWORD dwStyle; DWORD dwExStyle; } cases[] = {
        {"SPLITTER 's' \"\" TOOLTIP'Drag me' 0 100 400 6 ,HORIZONTAL ACTION (moved)", WS_CHILD | WS_VISIBLE, 0},
        {"SPLITTER 's' \"c\" 1 2 3 4 ,BORDER,HIDE", WS_CHILD | WS_BORDER, 0},
        {"STATUS_BAR 'status'", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP, WS_EX_CLIENTEDGE},
        {"STATUS_BAR 'status' ,HIDE", WS_CHILD | WS_CLIPSIBLINGS | SBARS_SIZEGRIP, WS_EX_CLIENTEDGE},
    };
    for (const auto &c : cases)
    {
        std::unique_ptr<BaseControl> pControl;
        if (c.line.compare(0, 8, "SPLITTER") == 0)
            pControl = Read<CNSplitter>(c.line);
        else
            pControl = Read<CNStatusBar>(c.line);
        EXPECT_EQ(c.dwStyle, pControl->m_dwStyle) << c.line;
        EXPECT_EQ(c.dwExStyle, pControl->m_dwExStyle) << c.line;
        // The written line is not compared with the source line but with what a second reading and
        // a clone write, so the spelling may change once but must then stay the same.
        std::string written = Written(*pControl);
        // The two readers return pointers of different classes, so both are released and brought
        // to BaseControl pointers for the conditional; pAgain takes over the ownership.
        std::unique_ptr<BaseControl> pAgain(pControl->m_iKind == KIND_SPLITTER
                                                ? static_cast<BaseControl *>(Read<CNSplitter>(written).release())
                                                : Read<CNStatusBar>(written).release());
        EXPECT_EQ(written, Written(*pAgain)) << c.line;
        std::unique_ptr<BaseControl> pClone(pControl->Clone());
        EXPECT_EQ(written, Written(*pClone)) << c.line;
        EXPECT_EQ(pControl->m_iKind, pClone->m_iKind) << c.line;
    }
    std::unique_ptr<CNSplitter> pSplitter = Read<CNSplitter>(cases[0].line);
    EXPECT_EQ("s", std::string(pSplitter->m_csName.Ptr()));
    EXPECT_EQ("Drag me", std::string(pSplitter->m_csToolTip.Ptr()));
    // The line's four numbers are left, top, width and height, so the third, 400, is the width.
    EXPECT_EQ(400, pSplitter->Geometry(ControlGeometry::WIDTH));
    EXPECT_TRUE(pSplitter->bHorizontal());
}

TEST(SplitterBodyTest, TheDialogKeepsAndFindsItsSplittersAndStatusBars)
{
    // The status bar stands between the two splitters to show that each kind goes to its own list
    // and that the splitters keep their script order.
    ParsedBody body("SPLITTER 'split' \"\" 0 0 10 6 ,HORIZONTAL\nSTATUS_BAR 'status'\nSPLITTER 'other' \"\" 1 1 1 1\n");
    EXPECT_EQ((std::vector<std::string>{"split", "other"}), ParsedBody::Names(body.dialog.m_arSplitters));
    EXPECT_EQ(std::vector<std::string>{"status"}, ParsedBody::Names(body.dialog.m_arStatusBars));
    BaseControl *pSplitter = body.dialog.GetBaseControl("split");
    ASSERT_NE(nullptr, pSplitter);
    EXPECT_EQ(KIND_SPLITTER, pSplitter->m_iKind);
    BaseControl *pStatus = body.dialog.GetBaseControl("status");
    ASSERT_NE(nullptr, pStatus);
    EXPECT_EQ(KIND_STATUSBAR, pStatus->m_iKind);
    // The lookup by id must lead to the same object as the lookup by name.
    EXPECT_EQ(pStatus, body.dialog.GetBaseControl(pStatus->m_uId));
}

TEST_F(SplitterLineTest, ReadersWithoutTheirLineLogIt)
{
    TempDir dir(true);
    // Starting from an empty log lets the comparison below demand exactly these two messages, in
    // the order of the calls.
    dir.Write("execution.log", "");
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSplitter().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNStatusBar().iReadScript(NULL));
    EXPECT_EQ((std::vector<std::string>{"ERROR: CNSplitter -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                                        "ERROR: CNStatusBar -> !szClassLines -> return PRECONDITIONS_NOT_VALID"}),
              LoggedMessages());
}

TEST_F(SplitterLineTest, SplittersShareOneOwnerlessDragBarAndHaveNoWindowId)
{
    std::unique_ptr<CNSplitter> pFirst = Read<CNSplitter>("SPLITTER 'a' \"\" 10 10 6 100");
    std::unique_ptr<CNSplitter> pSecond = Read<CNSplitter>("SPLITTER 'b' \"\" 30 10 100 6 ,HORIZONTAL");
    // Noted before the windows are created, since each creation takes the next number: the first
    // splitter gets this one and the second the one after it.
    int iFirstId = m_iNewIDNum;
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pFirst));
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pSecond));
    EXPECT_EQ("CNSplitter", ClassOf(pFirst->m_hWnd));
    EXPECT_EQ(static_cast<UINT>(iFirstId), pFirst->m_uId);
    EXPECT_EQ(static_cast<UINT>(iFirstId + 1), pSecond->m_uId);
    // The control has its id in m_uId, but its window is created without one, so the two must not
    // be taken for each other.
    EXPECT_EQ(0, GetDlgCtrlID(pFirst->m_hWnd));
    // System cursors are shared, so loading the same one again gives an equal handle. A splitter
    // without HORIZONTAL moves left and right, one with it up and down.
    EXPECT_EQ(LoadCursorA(NULL, IDC_SIZEWE), pFirst->m_hCursor);
    EXPECT_EQ(LoadCursorA(NULL, IDC_SIZENS), pSecond->m_hCursor);
    HWND hBar = CNSplitter::DragBar();
    ASSERT_NE(nullptr, hBar);
    EXPECT_EQ("SizerClass", ClassOf(hBar));
    EXPECT_EQ(nullptr, GetWindow(hBar, GW_OWNER));
    EXPECT_TRUE(GetWindowLongA(hBar, GWL_STYLE) & WS_POPUP);
    // Creating splitters leaves the bar hidden; it is shown only while one is dragged.
    EXPECT_FALSE(IsWindowVisible(hBar));
}

TEST_F(SplitterLineTest, TheDragBarFollowsTheMouseAlongTheAxisAndIsHandedOnAtTheRelease)
{
    // The button goes down at (2, 2) inside the splitter and the mouse moves to (40, 30). The
    // upright splitter's bar therefore shifts by 40 - 2 = 38 to the right and not at all
    // downwards; the horizontal one's shifts by 30 - 2 = 28 downwards only.
    const struct { const char *line; POINT move; POINT expectedShift; } cases[] = {
        {"SPLITTER 'v' \"\" 50 10 6 100", {40, 30}, {40 - 2, 0}},
        {"SPLITTER 'h' \"\" 10 50 100 6 ,HORIZONTAL", {40, 30}, {0, 30 - 2}},
    };
    for (const auto &c : cases)
    {
        std::unique_ptr<CNSplitter> pSplitter = Read<CNSplitter>(c.line);
        ASSERT_EQ(EVERYTHING_IS_OK, Create(*pSplitter));
        HWND hWnd = pSplitter->m_hWnd;
        RECT rcSplitter;
        GetWindowRect(hWnd, &rcSplitter);
        // The engine's count runs on through both cases, so each compares with the count at its
        // own start.
        int iDrops = m_engine.m_iSplitterDrops;
        // SendMessageA returns after the window has handled the message, so the drag's state can
        // be checked right after it. The position is in the splitter's client coordinates.
        SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        EXPECT_TRUE(pSplitter->bDragging()) << c.line;
        EXPECT_TRUE(IsWindowVisible(CNSplitter::DragBar())) << c.line;
        // With the capture, the splitter goes on receiving the mouse's messages when the pointer
        // leaves its narrow window.
        EXPECT_EQ(hWnd, GetCapture()) << c.line;
        SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.move.x, c.move.y));
        RECT rcBar;
        // Both rectangles are in screen coordinates, so they can be compared without mapping. This
        // one is also kept for the check of what the engine receives after the release.
        GetWindowRect(CNSplitter::DragBar(), &rcBar);
        EXPECT_EQ(rcSplitter.left + c.expectedShift.x, rcBar.left) << c.line;
        EXPECT_EQ(rcSplitter.top + c.expectedShift.y, rcBar.top) << c.line;
        EXPECT_EQ(rcSplitter.right - rcSplitter.left, rcBar.right - rcBar.left) << c.line;
        SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(c.move.x, c.move.y));
        EXPECT_FALSE(pSplitter->bDragging()) << c.line;
        EXPECT_FALSE(IsWindowVisible(CNSplitter::DragBar())) << c.line;
        EXPECT_EQ(nullptr, GetCapture()) << c.line;
        // One release hands the bar on exactly once, at the place where the last move left it.
        EXPECT_EQ(iDrops + 1, m_engine.m_iSplitterDrops) << c.line;
        EXPECT_EQ(rcBar.left, m_engine.m_rcLastBar.left) << c.line;
        EXPECT_EQ(rcBar.top, m_engine.m_rcLastBar.top) << c.line;

        // A capture lost on the way ends the drag with nothing handed on.
        SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        // Windows tells the splitter with WM_CAPTURECHANGED that it has lost the capture, without
        // any button message.
        ReleaseCapture();
        EXPECT_FALSE(pSplitter->bDragging()) << c.line;
        EXPECT_FALSE(IsWindowVisible(CNSplitter::DragBar())) << c.line;
        SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(c.move.x, c.move.y));
        // The late button release must not count as a drop: the total is still the one from the
        // completed drag.
        EXPECT_EQ(iDrops + 1, m_engine.m_iSplitterDrops) << c.line;
        DestroyWindow(hWnd);
    }
}

TEST_F(SplitterLineTest, TheStatusBarPlacesItselfAlongTheBottomOfItsParent)
{
    // The line gives no position or size, so the place checked below comes from the window itself.
    std::unique_ptr<CNStatusBar> pStatus = Read<CNStatusBar>("STATUS_BAR 'status'");
    ASSERT_EQ(EVERYTHING_IS_OK, Create(*pStatus));
    EXPECT_EQ(STATUSCLASSNAMEA, ClassOf(pStatus->m_hWnd));
    // Unlike a splitter's window, the status bar's carries a control id.
    EXPECT_NE(0, GetDlgCtrlID(pStatus->m_hWnd));
    // A status bar works out its place from its parent's client area when it receives WM_SIZE,
    // whatever size the message gives, so zeros are enough.
    SendMessageA(pStatus->m_hWnd, WM_SIZE, 0, 0);
    RECT rcParent, rcStatus;
    GetClientRect(m_hParent, &rcParent);
    GetWindowRect(pStatus->m_hWnd, &rcStatus);
    // GetWindowRect gives screen coordinates, while the parent's rectangle is in client
    // coordinates. The RECT is mapped as two points, its top left and bottom right corners.
    MapWindowPoints(NULL, m_hParent, reinterpret_cast<POINT *>(&rcStatus), 2);
    EXPECT_EQ(rcParent.bottom, rcStatus.bottom);
    EXPECT_EQ(rcParent.right, rcStatus.right);
    // A bar of no height could also end at the parent's bottom edge, so the height is checked as
    // well.
    EXPECT_GT(rcStatus.bottom - rcStatus.top, 0);
}
}
