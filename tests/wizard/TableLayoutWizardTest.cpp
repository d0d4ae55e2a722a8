// Table layouts in a real frame: the dialog's table between the frame's
// edges and its status bar after the frame is resized, the tables of a FRAME
// and of a group box following their windows, and a splitter dragged with
// the real mouse.
#include "base/ResultCodes.h"
#include "controls/CNSplitter.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"
#include "tests/wizard/MouseDrag.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class TableLayoutWizardTest : public testing::Test
{
protected:
    TableLayoutWizardTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    void Run(const std::string &body, const std::vector<WizardDriver::Step> &steps)
    {
        // The splitters' drag bar is a window without a caption.
        watchdog::AllowWindows allow({}, {"SizerClass"});
        TestDialog dialog;
        dialog.name = "table";
        dialog.body = body;
        WizardDriver::Run(m_wizard, Script({dialog}), steps);
    }

    HWND Window(const char *szName) { return WizardDriver::Window(m_wizard, szName); }

    // A window's rectangle in the client coordinates of hOwner.
    static RECT RectIn(HWND hOwner, HWND hWnd)
    {
        RECT rc = {};
        GetWindowRect(hWnd, &rc);
        MapWindowPoints(NULL, hOwner, reinterpret_cast<POINT *>(&rc), 2);
        return rc;
    }
    RECT Rect(const char *szName) { return RectIn(m_wizard.m_hWnd, Window(szName)); }

    static std::string Text(const RECT &rc)
    {
        return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
               std::to_string(rc.right - rc.left) + "," + std::to_string(rc.bottom - rc.top) + "}";
    }
    static std::string Text(int x, int y, int cx, int cy) { return Text(RECT{x, y, x + cx, y + cy}); }

    // Gives the frame a client area of cx x cy.
    void SetClientSize(int cx, int cy)
    {
        RECT rcWindow, rcClient;
        GetWindowRect(m_wizard.m_hWnd, &rcWindow);
        GetClientRect(m_wizard.m_hWnd, &rcClient);
        int iExtraX = (rcWindow.right - rcWindow.left) - rcClient.right;
        int iExtraY = (rcWindow.bottom - rcWindow.top) - rcClient.bottom;
        SetWindowPos(m_wizard.m_hWnd, NULL, 0, 0, cx + iExtraX, cy + iExtraY, SWP_NOMOVE | SWP_NOZORDER);
    }

    TempDir m_dir;
    ScriptedWizard m_wizard;
};

TEST_F(TableLayoutWizardTest, AnchoredControlsSitInTheirCellsAboveTheStatusBar)
{
    const std::string body = "  STATUS_BAR 'status'\n"
                             "  TABLE_START\n  {\n"
                             "  TABLE_ROW (height=50)\n  {\n"
                             "    TABLE_COLUMN (width=30)\n    {\n"
                             "      BUTTON 'left' \"Left\" 0 0 10 10\n"
                             "    }\n"
                             "    TABLE_COLUMN (width=*)\n    {\n"
                             "      EDIT_FIELD 'right' \"\" 10 5 100 20, FIXED ALIGN_RIGHT\n"
                             "    }\n"
                             "  }\n"
                             "  TABLE_ROW (height=*)\n  {\n"
                             "    TABLE_COLUMN (width=*)\n    {\n"
                             "      BUTTON 'bottom' \"Bottom\" 0 0 10 10, MARGIN(4)\n"
                             "    }\n"
                             "  }\n"
                             "  }\n";
    // Checks every control against the cells of a client area of cx x cy.
    auto Check = [this](int cx, int cy) {
        RECT rcStatus = Rect("status");
        int iStatus = rcStatus.bottom - rcStatus.top;
        EXPECT_GT(iStatus, 0);
        EXPECT_EQ(cy, rcStatus.bottom);
        int iHeight = cy - iStatus;
        int iUpper = (iHeight * 50 * 2 + 99) / 200;
        int iLeft = (cx * 30 * 2 + 99) / 200;
        EXPECT_EQ(Text(0, 0, iLeft, iUpper), Text(Rect("left"))) << cx << " x " << cy;
        EXPECT_EQ(Text(cx - 100, 5, 100, 20), Text(Rect("right"))) << cx << " x " << cy;
        // The "*" row has the 50 % left, rounded like the other.
        EXPECT_EQ(Text(4, iUpper + 4, cx - 8, iUpper - 8), Text(Rect("bottom"))) << cx << " x " << cy;
    };
    Run(body, {
                  [&] {
                      RECT rc;
                      GetClientRect(m_wizard.m_hWnd, &rc);
                      Check(rc.right, rc.bottom);
                  },
                  [&] { SetClientSize(500, 361); },
                  [&] { Check(500, 361); },
                  [&] { SetClientSize(317, 203); },
                  [&] { Check(317, 203); },
              });
}

TEST_F(TableLayoutWizardTest, TablesOfAFrameAndOfAGroupBoxFollowTheirWindows)
{
    const std::string body = "  FRAME FLAT 'panel' \"Panel\" 10 10 200 100\n"
                             "    BUTTON 'in_frame' \"F\" 0 0 10 10\n"
                             "    TABLE_START\n    {\n"
                             "    TABLE_ROW (height=*)\n    {\n"
                             "      TABLE_COLUMN (width=20p)\n      {\n      }\n"
                             "      TABLE_COLUMN (width=*)\n      {\n"
                             "        BUTTON 'in_frame' \"F\" 0 0 10 10\n"
                             "      }\n"
                             "    }\n"
                             "    }\n"
                             "  END_FRAME\n"
                             "  GROUP_BOX 'box' \"Box\" 220 10 150 100\n"
                             "    TABLE_START\n    {\n"
                             "    TABLE_ROW (height=*)\n    {\n"
                             "      TABLE_COLUMN (width=*)\n      {\n"
                             "        CHECK_BOX 'in_box' \"B\" 0 0 10 10, MARGIN(8)\n"
                             "      }\n"
                             "    }\n"
                             "    }\n"
                             "  END_GROUP_BOX\n";
    auto Check = [this](const char *szOwner, const char *szControl, int iLeft, int iMargin) {
        BaseControl *pOwner = m_wizard.GetBaseControl(szOwner);
        ASSERT_NE(nullptr, pOwner);
        RECT rc;
        GetClientRect(pOwner->m_hWnd, &rc);
        EXPECT_EQ(Text(iLeft + iMargin, iMargin, rc.right - iLeft - 2 * iMargin, rc.bottom - 2 * iMargin),
                  Text(RectIn(pOwner->m_hWnd, Window(szControl))))
            << szOwner;
    };
    int iPixels = BaseControl::iScaleLength(20);
    Run(body, {
                  [&] {
                      Check("panel", "in_frame", iPixels, 0);
                      Check("box", "in_box", 0, 8);
                  },
                  [&] {
                      SetWindowPos(Window("panel"), NULL, 0, 0, 260, 140, SWP_NOMOVE | SWP_NOZORDER);
                      SetWindowPos(Window("box"), NULL, 0, 0, 90, 170, SWP_NOMOVE | SWP_NOZORDER);
                  },
                  [&] {
                      Check("panel", "in_frame", iPixels, 0);
                      Check("box", "in_box", 0, 8);
                  },
              });
}

// Rows of 30 %, 6 pixels (the splitter) and 70 % in a client area 306
// pixels high share 300 pixels: 90, 6 and 210.
const char *const SPLITTER_BODY = "  TABLE_START\n  {\n"
                                  "  TABLE_ROW (height=30)\n  {\n    TABLE_COLUMN (width=*)\n    {\n"
                                  "      BUTTON 'upper' \"Upper\" 0 0 10 10\n    }\n  }\n"
                                  "  TABLE_ROW (height=6p)\n  {\n    TABLE_COLUMN (width=*)\n    {\n"
                                  "      SPLITTER 'bar' \"\" \"\" 0 0 10 6, HORIZONTAL\n    }\n  }\n"
                                  "  TABLE_ROW (height=70)\n  {\n    TABLE_COLUMN (width=*)\n    {\n"
                                  "      BUTTON 'lower' \"Lower\" 0 0 10 10\n    }\n  }\n"
                                  "  }\n";

TEST_F(TableLayoutWizardTest, DraggingAHorizontalSplitterRedividesTheRows)
{
    MouseDrag drag;
    WizardDriver::Step waitForDrag = drag.Done();
    RECT rcBefore = {};
    std::vector<RECT> dragBar;   // the drag bar's places seen during the drag
    Run(SPLITTER_BODY,
        {
            [&] { SetClientSize(400, 306); },
            [&] {
                EXPECT_EQ(Text(0, 0, 400, 90), Text(Rect("upper")));
                EXPECT_EQ(Text(0, 90, 400, 6), Text(Rect("bar")));
                EXPECT_EQ(Text(0, 96, 400, 210), Text(Rect("lower")));
                GetWindowRect(Window("bar"), &rcBefore);
                // Down by 30 and aside by 50: only the way down counts.
                POINT ptFrom = {rcBefore.left + 100, rcBefore.top + 3};
                drag.Start(ptFrom, POINT{ptFrom.x + 50, ptFrom.y + 30});
            },
            [&] {
                RECT rc;
                if (IsWindowVisible(CNSplitter::DragBar()) && GetWindowRect(CNSplitter::DragBar(), &rc))
                    dragBar.push_back(rc);
                waitForDrag();
            },
            [&] {
                EXPECT_FALSE(IsWindowVisible(CNSplitter::DragBar()));
                ASSERT_FALSE(dragBar.empty());
                for (const RECT &rc : dragBar)
                    EXPECT_EQ(Text(rcBefore.left, rc.top, 400, 6), Text(rc));
                // 30 % and 70 % became 40 % and 60 % of 300.
                EXPECT_EQ(Text(0, 0, 400, 120), Text(Rect("upper")));
                EXPECT_EQ(Text(0, 120, 400, 6), Text(Rect("bar")));
                EXPECT_EQ(Text(0, 126, 400, 180), Text(Rect("lower")));
            },
        });
}

TEST_F(TableLayoutWizardTest, ALostCaptureEndsTheDragWithNothingChanged)
{
    MouseDrag drag;
    WizardDriver::Step waitForDrag = drag.Done();
    bool bTaken = false;
    Run(SPLITTER_BODY,
        {
            [&] { SetClientSize(400, 306); },
            [&] {
                RECT rc;
                GetWindowRect(Window("bar"), &rc);
                POINT ptFrom = {rc.left + 100, rc.top + 3};
                drag.Start(ptFrom, POINT{ptFrom.x, ptFrom.y + 30});
            },
            [&] {
                // Another window takes the mouse as soon as the drag has begun.
                if (!bTaken && GetCapture() == Window("bar"))
                {
                    SetCapture(Window("upper"));
                    ReleaseCapture();
                    bTaken = true;
                    EXPECT_FALSE(IsWindowVisible(CNSplitter::DragBar()));
                }
                waitForDrag();
            },
            [&] {
                EXPECT_TRUE(bTaken);
                EXPECT_EQ(Text(0, 0, 400, 90), Text(Rect("upper")));
                EXPECT_EQ(Text(0, 90, 400, 6), Text(Rect("bar")));
            },
        });
}
}
