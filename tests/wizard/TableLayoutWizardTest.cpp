// Table layouts in a real frame: the dialog's table between the frame's
// edges, its rebar and its status bar from the start and after the frame is
// resized or the rebar grows, the tables of a FRAME, of a group box and of a
// tab page following their windows, and a splitter dragged with the real
// mouse.
#include "base/ResultCodes.h"
#include "controls/CNSplitter.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"
#include "tests/wizard/MouseDrag.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <string.h>

#include <string>
#include <vector>

namespace
{
// Lays out script tables in a live wizard frame and compares the resulting window rectangles with
// sizes worked out by hand from the script's percentages, pixels and margins. A test hands Run a
// dialog body and a list of steps; the driver plays them from a timer on the wizard's thread, one
// per tick, so resizing and checking are separate steps with the message loop running in between.
// Run returns only when the frame is gone, which is why steps may capture a test's locals by
// reference and why windows may be looked up only inside steps. Rectangles are compared as text,
// with position and size in the owner's client coordinates.
class TableLayoutWizardTest : public testing::Test
{
protected:
    TableLayoutWizardTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // Wraps the body in a single dialog with the default size and flow and blocks until the wizard
    // has ended. A fatal assertion inside the driver leaves only the driver's function, so the
    // test body still goes on after this call.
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
        // Zeroed so that a control that was not found, whose handle is NULL, gives an empty
        // rectangle and a failed comparison instead of stack garbage.
        RECT rc = {};
        GetWindowRect(hWnd, &rc);
        // NULL stands for the screen, and the count of 2 maps both corners of the rectangle in one
        // call.
        MapWindowPoints(NULL, hOwner, reinterpret_cast<POINT *>(&rc), 2);
        return rc;
    }
    RECT Rect(const char *szName) { return RectIn(m_wizard.m_hWnd, Window(szName)); }

    static std::string Text(const RECT &rc)
    {
        // Writes left, top, width and height rather than the four edges, so a failed comparison
        // shows directly whether the place or the size is off.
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
        // A client rectangle starts at 0,0, so its right and bottom are its size and the
        // difference is what caption and borders take. With a window of 416 x 339 around a client
        // area of 400 x 300 the extras are 16 and 39, and asking for 500 x 361 sets a window of
        // 516 x 400.
        int iExtraX = (rcWindow.right - rcWindow.left) - rcClient.right;
        int iExtraY = (rcWindow.bottom - rcWindow.top) - rcClient.bottom;
        SetWindowPos(m_wizard.m_hWnd, NULL, 0, 0, cx + iExtraX, cy + iExtraY, SWP_NOMOVE | SWP_NOZORDER);
    }

    // Declared before the wizard, so the directory exists before the wizard is constructed and is
    // destroyed after it.
    TempDir m_dir;
    ScriptedWizard m_wizard;
};

TEST_F(TableLayoutWizardTest, AnchoredControlsSitInTheirCellsAboveTheStatusBar)
{
    // The controls' own sizes of 10 x 10 are placeholders that the cells override. The FIXED field
    // is the exception: it keeps its 100 x 20 and its top of 5, while ALIGN_RIGHT replaces its
    // left of 10.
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
        // A status bar without height would let the cell checks below pass without testing that
        // the table stops above it.
        EXPECT_GT(iStatus, 0);
        EXPECT_EQ(cy, rcStatus.bottom);
        int iHeight = cy - iStatus;
        // Half of the height in whole numbers, rounded to the nearest pixel with an exact half
        // going down: 341 gives (34100 + 99) / 200 = 170, not 171. The two rows then cover 340
        // pixels and one stays free at the bottom.
        int iUpper = (iHeight * 50 * 2 + 99) / 200;
        // The same rounding for 30 % of the width: 500 gives 150, and 317 gives 19119 / 200 = 95.
        int iLeft = (cx * 30 * 2 + 99) / 200;
        EXPECT_EQ(Text(0, 0, iLeft, iUpper), Text(Rect("left"))) << cx << " x " << cy;
        EXPECT_EQ(Text(cx - 100, 5, 100, 20), Text(Rect("right"))) << cx << " x " << cy;
        // The "*" row has the 50 % left, rounded like the other.
        EXPECT_EQ(Text(4, iUpper + 4, cx - 8, iUpper - 8), Text(Rect("bottom"))) << cx << " x " << cy;
    };
    // The first check runs before any resize and takes whatever client size the frame came up
    // with, so it covers the layout made at creation. The odd sizes that follow bring the rounding
    // into play.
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

// A table of one cell that a button fills, after the bars before it.
std::string FilledTable(const std::string &bars)
{
    // The bars come before the table in the script, and the button's 10 x 10 has to give way to
    // the full cell.
    return bars + "  TABLE_START\n  {\n"
                  "  TABLE_ROW (height=*)\n  {\n    TABLE_COLUMN (width=*)\n    {\n"
                  "      BUTTON 'fill' \"Fill\" 0 0 10 10\n"
                  "    }\n  }\n  }\n";
}

struct BarsCase
{
    const char *szCaption;   // the rebar's caption: "bottom" docks it at the bottom
    bool bStatusBar;
};

class TableBetweenBarsTest : public TableLayoutWizardTest, public testing::WithParamInterface<BarsCase>
{
};

TEST_P(TableBetweenBarsTest, TheTableLiesBetweenTheBarsFromTheStartAndAfterEachResize)
{
    const BarsCase &c = GetParam();
    std::string bars = std::string("  REBAR 'bar' \"") + c.szCaption +
                       "\"\n    TOOLBAR 'tb' \"Standard\"\n      STD_CUT 'cut' \"Cut\"\n    END_TOOLBAR\n"
                       "  END_REBAR\n";
    if (c.bStatusBar)
        bars += "  STATUS_BAR 'status'\n";
    bool bBottom = strcmp(c.szCaption, "bottom") == 0;
    // Nothing overlaps: the bars lie along their edges, the button fills
    // what is left between them.
    auto Check = [&] {
        RECT rcClient;
        GetClientRect(m_wizard.m_hWnd, &rcClient);
        // The rebar's border may reach past the edge it is docked to, so its position is compared
        // with this tolerance. The button's rectangle is compared exactly.
        const int iEdge = GetSystemMetrics(SM_CXEDGE);
        RECT rcBar = Rect("bar"), rcFill = Rect("fill");
        int iBar = rcBar.bottom - rcBar.top;
        // Makes sure the rebar has a real height; with a collapsed one the sums below would hold
        // without any room having been left for it.
        EXPECT_GT(iBar, 10);
        int iStatus = 0;
        if (c.bStatusBar)
        {
            RECT rcStatus = Rect("status");
            iStatus = rcStatus.bottom - rcStatus.top;
            EXPECT_EQ(rcClient.bottom, rcStatus.bottom);
            EXPECT_LE(rcFill.bottom, rcStatus.top);
            // A bottom rebar sits on the status bar, not under it: only
            // its border reaches past, as it does past the client edge.
            EXPECT_LE(bBottom ? rcBar.bottom : rcStatus.top, rcStatus.top + iEdge);
        }
        // Only a top rebar moves the table's start down; a bottom one shortens it from below. In a
        // client area 200 high with a status bar of 20 and a rebar of 30, the button spans 30 to
        // 180 under a top rebar and 0 to 150 over a bottom one.
        int iTop = bBottom ? 0 : iBar;
        int iBottom = rcClient.bottom - iStatus - (bBottom ? iBar : 0);
        EXPECT_EQ(Text(0, iTop, rcClient.right, iBottom - iTop), Text(rcFill)) << rcClient.right << " x " << rcClient.bottom;
        if (bBottom)
        {
            EXPECT_LE(rcFill.bottom, rcBar.top);
            EXPECT_NEAR(rcClient.bottom - iStatus, rcBar.bottom, iEdge);
        }
        else
        {
            EXPECT_GE(rcFill.top, rcBar.bottom);
            EXPECT_NEAR(0, rcBar.top, iEdge);
        }
    };
    // The same check runs three times: on the frame as created, after one resize and after a
    // second, smaller one.
    Run(FilledTable(bars), {Check, [&] { SetClientSize(480, 330); }, Check, [&] { SetClientSize(300, 200); }, Check});
}

INSTANTIATE_TEST_SUITE_P(Docks, TableBetweenBarsTest,
                         testing::Values(BarsCase{"top", true}, BarsCase{"bottom", false}, BarsCase{"bottom", true}));

TEST_F(TableLayoutWizardTest, AHeightChangeOfTheRebarLaysTheTableOutAgain)
{
    const std::string bars = "  REBAR 'bar' \"tools\"\n    TOOLBAR 'tb' \"Standard\"\n      STD_CUT 'cut' \"Cut\"\n"
                             "    END_TOOLBAR\n  END_REBAR\n";
    // Lives outside the steps because the first one stores the value and the second one, a tick
    // later, compares with it.
    int iBefore = 0;
    Run(FilledTable(bars), {[&] {
                                iBefore = Rect("fill").top;
                                // The band grows taller: the rebar tells its parent.
                                REBARBANDINFOA band = {};
                                // The rebar goes by this size to tell which version of the
                                // structure it was given, so it must be set before the first
                                // message.
                                band.cbSize = sizeof(band);
                                // The mask covers the child's width and heights together. Reading
                                // them first means that writing them back changes only the heights
                                // raised here.
                                band.fMask = RBBIM_CHILDSIZE;
                                SendMessageA(Window("bar"), RB_GETBANDINFOA, 0, reinterpret_cast<LPARAM>(&band));
                                band.cyMinChild += 40;
                                // For a band of variable height this is the current height, so it
                                // is raised along with the minimum.
                                band.cyChild = band.cyMinChild;
                                SendMessageA(Window("bar"), RB_SETBANDINFOA, 0, reinterpret_cast<LPARAM>(&band));
                            },
                            [&] {
                                RECT rcBar = Rect("bar");
                                // At least 40 and not exactly 40, because the rebar decides its
                                // own final height; the next check then ties the table's top to
                                // that height exactly.
                                EXPECT_GE(Rect("fill").top, iBefore + 40);
                                EXPECT_EQ(rcBar.bottom - rcBar.top, Rect("fill").top);
                            }});
}

TEST_F(TableLayoutWizardTest, ATabPageTableFollowsItsTabWhenTheFrameIsResized)
{
    // The name 'tabs' appears twice: first with its pages, then in a cell of the dialog's table,
    // which gives the control its place. Resizing the frame must therefore pass through two tables
    // to reach the field on the page.
    const std::string body = "  TAB_CONTROL 'tabs' \"\" 0 0 100 100\n"
                             "    TAB 'one' \"One\"\n"
                             "      TABLE_START\n      {\n"
                             "      TABLE_ROW (height=*)\n      {\n        TABLE_COLUMN (width=*)\n        {\n"
                             "          EDIT_FIELD 'on_page' \"\" 0 0 10 10, MARGIN(3)\n"
                             "        }\n      }\n      }\n"
                             "    END_TAB\n"
                             "  END_TAB_CONTROL\n"
                             "  TABLE_START\n  {\n"
                             "  TABLE_ROW (height=*)\n  {\n    TABLE_COLUMN (width=*)\n    {\n"
                             "      TAB_CONTROL 'tabs' \"\" 0 0 10 10\n"
                             "    }\n  }\n  }\n";
    // The page's cell is the tab's display area, less the margin.
    auto Check = [this](int cx, int cy) {
        EXPECT_EQ(Text(0, 0, cx, cy), Text(Rect("tabs")));
        HWND hTab = Window("tabs");
        RECT rcItem = {};
        // The height of the tab labels depends on font and theme, so it is asked from the control
        // instead of being written down as a number.
        SendMessageA(hTab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcItem));
        int iItem = rcItem.bottom - rcItem.top;
        EXPECT_GT(iItem, 0);
        int y = iItem + 3;
        // Relative to the tab control, not to the frame. With labels 20 high in 400 x 300, y is 23
        // and the cell is 394 x 252 at 2,23; the margin of 3 on each side leaves 388 x 246 at
        // 5,26.
        EXPECT_EQ(Text(2 + 3, y + 3, cx - 4 - 2 - 6, cy - iItem - 5 - y - 6), Text(RectIn(hTab, Window("on_page"))))
            << cx << " x " << cy;
    };
    Run(body, {[&] { SetClientSize(400, 300); }, [&] { Check(400, 300); }, [&] { SetClientSize(333, 251); },
               [&] { Check(333, 251); }});
}

TEST_F(TableLayoutWizardTest, TablesOfAFrameAndOfAGroupBoxFollowTheirWindows)
{
    // The button is declared in the frame first and then named again in the second column, behind
    // an empty column of 20 pixels. The group box declares its check box right in the cell.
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
        // Inside a lambda a fatal assertion ends only this call, which is enough to keep the next
        // line from using a null pointer; the step and the wizard go on.
        ASSERT_NE(nullptr, pOwner);
        RECT rc;
        GetClientRect(pOwner->m_hWnd, &rc);
        // The owner's client area is measured afresh, so its borders need not be known. A client
        // area of 90 x 170 with a margin of 8 leaves 74 x 154 at 8,8.
        EXPECT_EQ(Text(iLeft + iMargin, iMargin, rc.right - iLeft - 2 * iMargin, rc.bottom - 2 * iMargin),
                  Text(RectIn(pOwner->m_hWnd, Window(szControl))))
            << szOwner;
    };
    // The column's width is expected to go through the same scaling as other lengths, so a bare 20
    // is not used here.
    int iPixels = BaseControl::iScaleLength(20);
    Run(body, {
                  [&] {
                      Check("panel", "in_frame", iPixels, 0);
                      Check("box", "in_box", 0, 8);
                  },
                  [&] {
                      // Resizes the two owners directly and leaves the wizard's frame alone, so
                      // the inner tables have to react to their own window's size.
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
    // Called by hand inside a longer step below. If it asks for a repeat, the whole step runs
    // again, so the drag bar is sampled on every tick of the wait.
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
                // Kept in screen coordinates, because the mouse points and the drag bar's
                // rectangles are compared in them.
                GetWindowRect(Window("bar"), &rcBefore);
                // Down by 30 and aside by 50: only the way down counts.
                POINT ptFrom = {rcBefore.left + 100, rcBefore.top + 3};
                drag.Start(ptFrom, POINT{ptFrom.x + 50, ptFrom.y + 30});
            },
            [&] {
                RECT rc;
                // The drag bar may not be up yet, or may be gone again, on a given tick, so only
                // visible moments are recorded.
                if (IsWindowVisible(CNSplitter::DragBar()) && GetWindowRect(CNSplitter::DragBar(), &rc))
                    dragBar.push_back(rc);
                waitForDrag();
            },
            [&] {
                EXPECT_FALSE(IsWindowVisible(CNSplitter::DragBar()));
                // Without at least one recorded place the loop below would pass without checking
                // anything.
                ASSERT_FALSE(dragBar.empty());
                // The top is taken from the sample itself and may vary, while left edge, width and
                // height must stay those of the splitter in spite of the 50 pixels sideways.
                for (const RECT &rc : dragBar)
                    EXPECT_EQ(Text(rcBefore.left, rc.top, 400, 6), Text(rc));
                // 30 % and 70 % became 40 % and 60 % of 300.
                EXPECT_EQ(Text(0, 0, 400, 120), Text(Rect("upper")));
                // The 30 pixels moved are added to the upper row, 90 + 30 = 120, and taken from
                // the lower one, 210 - 30 = 180; the splitter's own row keeps its 6.
                EXPECT_EQ(Text(0, 120, 400, 6), Text(Rect("bar")));
                EXPECT_EQ(Text(0, 126, 400, 180), Text(Rect("lower")));
            },
        });
}

TEST_F(TableLayoutWizardTest, ALostCaptureEndsTheDragWithNothingChanged)
{
    MouseDrag drag;
    WizardDriver::Step waitForDrag = drag.Done();
    // Limits the takeover to one time, as the step can run on many ticks, and proves at the end
    // that it happened at all.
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
                    // Taking the capture makes Windows tell the splitter that it has lost the
                    // mouse. Releasing it at once keeps the button from holding on to the mouse
                    // for the rest of the movement.
                    SetCapture(Window("upper"));
                    ReleaseCapture();
                    bTaken = true;
                    // Checked within the same tick: the drag bar has to vanish while the capture
                    // is being lost, not when the button is let go later.
                    EXPECT_FALSE(IsWindowVisible(CNSplitter::DragBar()));
                }
                // The simulated movement goes on after the capture is lost, so the final check has
                // to wait until it is over.
                waitForDrag();
            },
            [&] {
                // If the drag had never begun, the rows would also be unchanged and the checks
                // below would prove nothing.
                EXPECT_TRUE(bTaken);
                EXPECT_EQ(Text(0, 0, 400, 90), Text(Rect("upper")));
                EXPECT_EQ(Text(0, 90, 400, 6), Text(Rect("bar")));
            },
        });
}
}
