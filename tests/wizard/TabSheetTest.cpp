// Tab controls and property sheets in a real frame: the shown tab page
// follows a click on a tab, a disabled page keeps the old one, the page
// controls raise their events and keep their values, and property sheets
// fill their own pages, keep open on OK and hide on Cancel.
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/CNProperty.h"
#include "controls/CNTab.h"
#include "controls/DialogInfo.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ListViewProbe.h"
#include "tests/wizard/MouseDrag.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <prsht.h>

#include <string>
#include <vector>

namespace
{
// A wizard that asks before it closes, through the message-box route, as
// the install wizard asks its "Exit Setup" question; and that records the
// tab pages its page-changed hook is told of.
class AskingWizard : public ScriptedWizard
{
public:
    int OnClose() override
    {
        if (iShowMessageBox(m_hWnd, "Exit Setup?", "Exit Setup", BOX_YESNO) == IDNO)
            return 0;
        return CQuelmWizard::OnClose();
    }
    int iOnTabPageChanged(HWND, int iPage) override
    {
        m_aiChangedPages.push_back(iPage);
        return 0;
    }
    std::vector<int> m_aiChangedPages;
};

const char *const THREE_TABS =
    "  TAB_CONTROL 'tabs' \"\" 10 10 360 220\n"
    "    TAB 'one' \"One\"\n"
    "      BUTTON 'p1_a' \"A\" 10 40 60 22\n"
    "      BUTTON 'p1_b' \"B\" 80 40 60 22\n"
    "      LISTVIEW 'fruit' \"Name\" '120' \"Kind\" '100' 10 70 260 120 ,REPORT\n"
    "        ROW \"pear\" \"green\"\n"
    "        ROW \"apple\" \"red\"\n"
    "        ROW \"banana\" \"yellow\"\n"
    "      END_LISTVIEW\n"
    "      BUTTON 'cancel' \"Cancel\" ID_CANCEL 150 40 60 22\n"
    "    END_TAB\n"
    "    TAB 'two' \"Two\" , DISABLE\n"
    "      BUTTON 'p2_a' \"A2\" 10 40 60 22\n"
    "    END_TAB\n"
    "    TAB 'three' \"Three\"\n"
    "      BUTTON 'p3_a' \"A3\" 10 40 60 22\n"
    "      EDIT_FIELD 'page_name' \"typed before\" 10 70 120 22\n"
    "    END_TAB\n"
    "  END_TAB_CONTROL\n";

class TabSheetTest : public testing::Test
{
protected:
    TabSheetTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    void Run(const std::vector<TestDialog> &dialogs, const std::vector<WizardDriver::Step> &steps)
    {
        watchdog::AllowWindows allow({TEST_CAPTION});
        WizardDriver::Run(m_wizard, Script(dialogs), steps);
    }

    static TestDialog Dialog(const std::string &name, const std::string &body, const std::string &kind = "WINDOW")
    {
        TestDialog dialog;
        dialog.name = name;
        dialog.kind = kind;
        dialog.body = body;
        dialog.geometry = "10 20 420 320";
        return dialog;
    }

    HWND Window(const char *szName) { return WizardDriver::Window(m_wizard, szName); }
    bool bShown(const char *szName) { return IsWindowVisible(Window(szName)) != FALSE; }
    int SelectedTab() { return static_cast<int>(SendMessageA(Window("tabs"), TCM_GETCURSEL, 0, 0)); }

    // A real click on tab iTab: pressed and released at its centre.
    WizardDriver::Step ClickTab(int iTab)
    {
        return [this, iTab] {
            HWND hTab = Window("tabs");
            RECT rc = {};
            SendMessageA(hTab, TCM_GETITEMRECT, static_cast<WPARAM>(iTab), reinterpret_cast<LPARAM>(&rc));
            POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            ClientToScreen(hTab, &pt);
            SetForegroundWindow(GetAncestor(hTab, GA_ROOT));
            m_click.Start(pt, pt);
        };
    }

    // A real click on the header of a list view's first column.
    WizardDriver::Step ClickFirstColumnHeader(const char *szList)
    {
        return [this, szList] {
            HWND hHeader = reinterpret_cast<HWND>(SendMessageA(Window(szList), LVM_GETHEADER, 0, 0));
            RECT rc = {};
            SendMessageA(hHeader, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
            POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            ClientToScreen(hHeader, &pt);
            SetForegroundWindow(GetAncestor(hHeader, GA_ROOT));
            m_click.Start(pt, pt);
        };
    }

    CNProperty *Sheet(const char *szName)
    {
        return dynamic_cast<CNProperty *>(m_wizard.GetBaseControl(szName));
    }

    TempDir m_dir;
    AskingWizard m_wizard;
    MouseDrag m_click;
};

TEST_F(TabSheetTest, AClickOnTheThirdTabShowsOnlyItsControlsAndScriptHiddenOnesStayHidden)
{
    Run({Dialog("pages", THREE_TABS)},
        {[&] {
             EXPECT_TRUE(bShown("tabs"));
             EXPECT_TRUE(bShown("p1_a"));
             EXPECT_TRUE(bShown("fruit"));
             EXPECT_FALSE(bShown("p2_a"));
             EXPECT_FALSE(bShown("p3_a"));
             EXPECT_FALSE(bShown("page_name"));
             // Page controls are children of the tab control.
             EXPECT_EQ(Window("tabs"), GetParent(Window("p3_a")));
             int iAction = ACTION_FAILED;
             m_wizard.iExecuteFunction("HideControl", "p1_b", NULL, iAction, NULL);
         },
         ClickTab(2), m_click.Done(), WizardDriver::Until([&] { return SelectedTab() == 2; }),
         [&] {
             EXPECT_TRUE(bShown("p3_a"));
             EXPECT_TRUE(bShown("page_name"));
             EXPECT_FALSE(bShown("p1_a"));
             EXPECT_FALSE(bShown("fruit"));
             EXPECT_FALSE(bShown("p2_a"));
             EXPECT_EQ(std::vector<int>{2}, m_wizard.m_aiChangedPages);
         },
         ClickTab(0), m_click.Done(), WizardDriver::Until([&] { return SelectedTab() == 0; }),
         [&] {
             EXPECT_TRUE(bShown("p1_a"));
             EXPECT_FALSE(bShown("p1_b"));
             EXPECT_FALSE(bShown("p3_a"));
         }});
}

TEST_F(TabSheetTest, ADisabledPageKeepsTheOldOne)
{
    Run({Dialog("pages", THREE_TABS)},
        {ClickTab(1), m_click.Done(), [&] {
             EXPECT_EQ(0, SelectedTab());
             EXPECT_TRUE(bShown("p1_a"));
             EXPECT_FALSE(bShown("p2_a"));
             EXPECT_TRUE(m_wizard.m_aiChangedPages.empty());
         }});
}

TEST_F(TabSheetTest, AListViewOnAPageSortsOnAClickOnItsHeader)
{
    Run({Dialog("pages", THREE_TABS)},
        {ClickFirstColumnHeader("fruit"), m_click.Done(),
         WizardDriver::Until([&] { return ListViewProbe::CellText(Window("fruit"), 0, 0) == "apple"; }), [&] {
             EXPECT_EQ((std::vector<std::string>{"apple", "banana", "pear"}),
                       ListViewProbe::Column(Window("fruit"), 0));
         }});
}

TEST_F(TabSheetTest, AnEditFieldOnAPageIsSavedOnNextAndBackThenNextShowsFullPages)
{
    TestDialog last = Dialog("last", "  BUTTON 'b_last' \"Last\" 10 10 60 22\n");
    last.flow = "EXIT\n";
    Run({Dialog("pages", THREE_TABS), last},
        {[&] {
             // A page that is not shown is created all the same.
             SetWindowTextA(Window("page_name"), "typed on page three");
             WizardDriver::Post(m_wizard, ID_NEXT);
         },
         WizardDriver::Until([&] { return Window("b_last") != NULL; }),
         [&] {
             EXPECT_EQ("typed on page three", WizardDriver::Variable(m_wizard, "page_name"));
             WizardDriver::Post(m_wizard, ID_BACK);
         },
         WizardDriver::Until([&] { return Window("tabs") != NULL; }),
         [&] {
             EXPECT_TRUE(bShown("p1_a"));
             EXPECT_FALSE(bShown("p3_a"));
             EXPECT_EQ("typed on page three", WizardDriver::Text(Window("page_name")));
         },
         ClickTab(2), m_click.Done(), WizardDriver::Until([&] { return SelectedTab() == 2; }),
         [&] {
             EXPECT_TRUE(bShown("p3_a"));
             EXPECT_TRUE(bShown("page_name"));
             EXPECT_FALSE(bShown("p1_a"));
         }});
}

TEST_F(TabSheetTest, CancelExitAndEscapeOnAPageAskTheFrameAndTheTabLives)
{
    HWND hTab = NULL;
    Run({Dialog("pages", THREE_TABS, "DIALOG")},
        {[&] {
             hTab = Window("tabs");
             for (int i = 0; i < 3; ++i)
                 boxanswers::AnswerNext(IDNO);
             SendMessageA(Window("cancel"), BM_CLICK, 0, 0);
             SendMessageA(hTab, WM_COMMAND, ID_EXIT, 0);
             SendMessageA(hTab, WM_COMMAND, IDCANCEL, 0);
         },
         [&] {
             std::vector<boxanswers::Box> boxes = boxanswers::Shown();
             ASSERT_EQ(3u, boxes.size());
             for (const boxanswers::Box &box : boxes)
                 EXPECT_EQ("Exit Setup", box.caption);
             EXPECT_TRUE(IsWindow(hTab));
             EXPECT_TRUE(IsWindowVisible(hTab));
             EXPECT_TRUE(bShown("p1_a"));
         }});
}

// The colour the window shows at x, y of its client area, freshly painted.
COLORREF Pixel(HWND hWnd, int x, int y)
{
    RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC hDC = GetDC(hWnd);
    COLORREF cr = GetPixel(hDC, x, y);
    ReleaseDC(hWnd, hDC);
    return cr;
}

TEST_F(TabSheetTest, ABackgroundPaintsItsOwnTabControlAndItsTabsOnly)
{
    std::string body = "  TAB_CONTROL 'red' \"\" 10 10 300 80, BACKGROUND(255,0,0)\n"
                       "    TAB 'r1' \"R\"\n    END_TAB\n"
                       "  END_TAB_CONTROL\n"
                       "  TAB_CONTROL 'plain' \"\" 10 100 300 80\n"
                       "    TAB 'p1' \"P\"\n    END_TAB\n"
                       "  END_TAB_CONTROL\n";
    Run({Dialog("colours", body)},
        {[&] {
             HWND hRed = Window("red");
             HWND hPlain = Window("plain");
             RECT rcItem = {};
             SendMessageA(hRed, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcItem));
             // The strip beside the tabs, and the owner-drawn tab itself.
             EXPECT_EQ(RGB(255, 0, 0), Pixel(hRed, 290, 4));
             EXPECT_EQ(RGB(255, 0, 0), Pixel(hRed, rcItem.left + 3, (rcItem.top + rcItem.bottom) / 2));
             EXPECT_NE(RGB(255, 0, 0), Pixel(hPlain, 290, 4));
             EXPECT_FALSE(GetWindowLongA(hPlain, GWL_STYLE) & TCS_OWNERDRAWFIXED);
         }});
}

// A 24-bit bitmap file of iWidth x iHeight pixels, the left half cyan and the
// right half blue.
std::string HalfCyanBitmap(int iWidth, int iHeight)
{
    auto le = [](std::string &s, unsigned v, int n) {
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    int iRow = (iWidth * 3 + 3) / 4 * 4;
    std::string bmp = "BM";
    le(bmp, static_cast<unsigned>(54 + iRow * iHeight), 4);
    le(bmp, 0, 4);
    le(bmp, 54, 4);
    le(bmp, 40, 4);
    le(bmp, static_cast<unsigned>(iWidth), 4);
    le(bmp, static_cast<unsigned>(iHeight), 4);
    le(bmp, 1, 2);
    le(bmp, 24, 2);
    for (int i = 0; i < 6; ++i)
        le(bmp, 0, 4);
    for (int y = 0; y < iHeight; ++y)
    {
        std::string row;
        for (int x = 0; x < iWidth; ++x)
            le(row, x < iWidth / 2 ? 0x00FFFFu : 0x0000FFu, 3);  // blue, green, red bytes
        row.resize(static_cast<size_t>(iRow), '\0');
        bmp += row;
    }
    return bmp;
}

TEST_F(TabSheetTest, TheImageStripIsAddedWithCyanAsItsMask)
{
    m_dir.Write("pict/strip.bmp", HalfCyanBitmap(32, 16));
    std::string body = "  TAB_CONTROL 'pictures' \"strip.bmp\" '16' '2' 10 10 300 80\n"
                       "    TAB 'a' \"A\" 0\n    END_TAB\n    TAB 'b' \"B\" 1\n    END_TAB\n"
                       "  END_TAB_CONTROL\n";
    Run({Dialog("images", body)},
        {[&] {
             HWND hTab = Window("pictures");
             HIMAGELIST hList = reinterpret_cast<HIMAGELIST>(SendMessageA(hTab, TCM_GETIMAGELIST, 0, 0));
             ASSERT_NE(nullptr, hList);
             EXPECT_EQ(2, ImageList_GetImageCount(hList));
             TCITEMA item = {};
             item.mask = TCIF_IMAGE;
             SendMessageA(hTab, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
             EXPECT_EQ(1, item.iImage);
             // Drawn over white: the cyan image lets the white through.
             HDC hScreen = GetDC(NULL);
             HDC hDC = CreateCompatibleDC(hScreen);
             HBITMAP hCanvas = CreateCompatibleBitmap(hScreen, 16, 16);
             HGDIOBJ hOld = SelectObject(hDC, hCanvas);
             RECT rc = {0, 0, 16, 16};
             for (int iImage = 0; iImage < 2; ++iImage)
             {
                 FillRect(hDC, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                 ImageList_Draw(hList, iImage, hDC, 0, 0, ILD_TRANSPARENT);
                 EXPECT_EQ(iImage == 0 ? RGB(255, 255, 255) : RGB(0, 0, 255), GetPixel(hDC, 8, 8)) << iImage;
             }
             SelectObject(hDC, hOld);
             DeleteObject(hCanvas);
             DeleteDC(hDC);
             ReleaseDC(NULL, hScreen);
         }});
}

const char *const TWO_PAGE_SHEET =
    "  PROPERTY_SHEET 'props' \"Wizard test sheet\" 0 0 300 200, SHOW\n"
    "    SHEET \"General\"\n"
    "      EDIT_FIELD 'user' \"someone\" 10 10 120 22\n"
    "      TEXT_FIELD 'user_label' \"User\" 10 40 120 22\n"
    "    END_SHEET\n"
    "    SHEET \"Advanced\"\n"
    "      EDIT_FIELD 'level' \"3\" 10 10 120 22\n"
    "    END_SHEET\n"
    "  END_PROPERTY_SHEET\n";

TEST_F(TabSheetTest, SheetPagesTakeIdsFromTenThousandByPageAndAreFilledWhenFirstShown)
{
    TestDialog last = Dialog("last", "  BUTTON 'b_last' \"Last\" 10 10 60 22\n");
    HWND hSheet = NULL;
    Run({Dialog("sheet", TWO_PAGE_SHEET), last},
        {[&] {
             CNProperty *pSheet = Sheet("props");
             ASSERT_NE(nullptr, pSheet);
             hSheet = pSheet->m_hWnd;
             ASSERT_NE(nullptr, hSheet);
             EXPECT_TRUE(IsWindowVisible(hSheet));
             ASSERT_NE(nullptr, Window("user"));
             EXPECT_EQ(10000, GetDlgCtrlID(Window("user")));
             EXPECT_EQ(10001, GetDlgCtrlID(Window("user_label")));
             EXPECT_EQ(nullptr, Window("level"));
             SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);
         },
         WizardDriver::Until([&] { return Window("level") != NULL; }),
         [&] {
             EXPECT_EQ(10100, GetDlgCtrlID(Window("level")));
             SetWindowTextA(Window("level"), "7");
             WizardDriver::Post(m_wizard, ID_NEXT);
         },
         WizardDriver::Until([&] { return Window("b_last") != NULL; }),
         [&] {
             // The values of both pages are saved, and the sheet went with its dialog.
             EXPECT_EQ("someone", WizardDriver::Variable(m_wizard, "user"));
             EXPECT_EQ("7", WizardDriver::Variable(m_wizard, "level"));
             EXPECT_FALSE(IsWindow(hSheet));
             WizardDriver::Post(m_wizard, ID_BACK);
         },
         WizardDriver::Until([&] { return Window("user") != NULL; }),
         [&] {
             // A sheet shown again fills its new page windows again.
             EXPECT_EQ(10000, GetDlgCtrlID(Window("user")));
             EXPECT_NE(hSheet, Sheet("props")->m_hWnd);
         }});
}

TEST_F(TabSheetTest, AListViewOnASheetPageShowsItsCellsAndSortsOnAClickOnItsHeader)
{
    std::string body = "  PROPERTY_SHEET 'props' \"Wizard test sheet\" 0 0 300 200, SHOW\n"
                       "    SHEET \"List\"\n"
                       "      LISTVIEW 'sheet_fruit' \"Name\" '120' \"Kind\" '100' 10 10 240 120 ,REPORT\n"
                       "        ROW \"pear\" \"green\"\n"
                       "        ROW \"apple\" \"red\"\n"
                       "        ROW \"banana\" \"yellow\"\n"
                       "      END_LISTVIEW\n"
                       "    END_SHEET\n"
                       "  END_PROPERTY_SHEET\n";
    Run({Dialog("sheet", body)},
        {[&] {
             ASSERT_NE(nullptr, Window("sheet_fruit"));
             EXPECT_GE(GetDlgCtrlID(Window("sheet_fruit")), 10000);
             // The cell texts are asked of the engine through the page.
             EXPECT_EQ((std::vector<std::string>{"pear", "apple", "banana"}),
                       ListViewProbe::Column(Window("sheet_fruit"), 0));
             EXPECT_EQ("green", ListViewProbe::CellText(Window("sheet_fruit"), 0, 1));
         },
         ClickFirstColumnHeader("sheet_fruit"), m_click.Done(),
         WizardDriver::Until([&] { return ListViewProbe::CellText(Window("sheet_fruit"), 0, 0) == "apple"; }), [&] {
             EXPECT_EQ((std::vector<std::string>{"apple", "banana", "pear"}),
                       ListViewProbe::Column(Window("sheet_fruit"), 0));
             EXPECT_EQ("red", ListViewProbe::CellText(Window("sheet_fruit"), 0, 1));
         }});
}

// A sheet page lays its controls out by its own table in the page's client
// area.
TEST_F(TabSheetTest, ASheetPageLaysItsTableOutInThePage)
{
    std::string body = "  PROPERTY_SHEET 'props' \"Wizard test sheet\" 0 0 300 200, SHOW\n"
                       "    SHEET \"Table\"\n"
                       "      TABLE_START\n"
                       "      {\n"
                       "      TABLE_ROW (height=*)\n"
                       "      {\n"
                       "        TABLE_COLUMN (width=*)\n"
                       "        {\n"
                       "          EDIT_FIELD 'sheet_name' \"\" 10 10 50 22 ,RIGHTRESIZABLE\n"
                       "        }\n"
                       "      }\n"
                       "      }\n"
                       "    END_SHEET\n"
                       "  END_PROPERTY_SHEET\n";
    Run({Dialog("sheet", body)},
        {WizardDriver::Until([&] { return Window("sheet_name") != NULL; }), [&] {
             HWND hEdit = Window("sheet_name");
             RECT rcPage, rcEdit;
             GetClientRect(GetParent(hEdit), &rcPage);
             GetWindowRect(hEdit, &rcEdit);
             MapWindowPoints(NULL, GetParent(hEdit), reinterpret_cast<POINT *>(&rcEdit), 2);
             EXPECT_EQ(10, rcEdit.left);
             EXPECT_EQ(10, rcEdit.top);
             EXPECT_EQ(rcPage.right, rcEdit.right) << "the field reaches the page's right edge";
             EXPECT_EQ(22, rcEdit.bottom - rcEdit.top);
         }});
}

TEST_F(TabSheetTest, OkKeepsTheSheetOpenAndCancelHidesIt)
{
    Run({Dialog("sheet", TWO_PAGE_SHEET)},
        {[&] {
             HWND hSheet = Sheet("props")->m_hWnd;
             SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
         },
         [&] {
             EXPECT_TRUE(IsWindowVisible(Sheet("props")->m_hWnd));
             EXPECT_TRUE(Sheet("props")->HasStyle("SHOW"));
             SendMessageA(Sheet("props")->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
         },
         [&] {
             CNProperty *pSheet = Sheet("props");
             EXPECT_FALSE(IsWindowVisible(pSheet->m_hWnd));
             EXPECT_TRUE(pSheet->HasStyle("HIDE"));
             EXPECT_FALSE(pSheet->HasStyle("SHOW"));
         }});
}

TEST_F(TabSheetTest, TwoSheetsFillTheirOwnPages)
{
    std::string body = "  PROPERTY_SHEET 'first' \"Wizard test first\" 0 0 200 120, SHOW\n"
                       "    SHEET \"A\"\n      TEXT_FIELD 'in_first' \"1\" 10 10 60 20\n    END_SHEET\n"
                       "  END_PROPERTY_SHEET\n"
                       "  PROPERTY_SHEET 'second' \"Wizard test second\" 0 0 200 120\n"
                       "    SHEET \"B\"\n      TEXT_FIELD 'in_second' \"2\" 10 10 60 20\n    END_SHEET\n"
                       "  END_PROPERTY_SHEET\n";
    Run({Dialog("sheets", body)},
        {[&] {
             ASSERT_NE(nullptr, Window("in_first"));
             ASSERT_NE(nullptr, Window("in_second"));
             EXPECT_EQ(Sheet("first")->m_hWnd, GetParent(GetParent(Window("in_first"))));
             EXPECT_EQ(Sheet("second")->m_hWnd, GetParent(GetParent(Window("in_second"))));
             // Without SHOW the sheet is made but not shown.
             EXPECT_TRUE(IsWindowVisible(Sheet("first")->m_hWnd));
             EXPECT_FALSE(IsWindowVisible(Sheet("second")->m_hWnd));
         }});
}

TEST_F(TabSheetTest, ATrackbarOnTheSecondSheetRaisesItsOwnEventThoughTheFirstSheetHasItsId)
{
    std::string body = "  PROPERTY_SHEET 'first' \"Wizard test first\" 0 0 200 120, SHOW\n"
                       "    SHEET \"A\"\n      TRACKBAR 'tb_first' \"0 10\" 10 10 120 30 ACTION (first)\n    END_SHEET\n"
                       "  END_PROPERTY_SHEET\n"
                       "  PROPERTY_SHEET 'second' \"Wizard test second\" 0 0 200 120, SHOW\n"
                       "    SHEET \"B\"\n      TRACKBAR 'tb_second' \"0 10\" 10 10 120 30 ACTION (second)\n    END_SHEET\n"
                       "  END_PROPERTY_SHEET\n";
    Run({Dialog("sheets", body)},
        {[&] {
             HWND hSecond = Window("tb_second");
             ASSERT_NE(nullptr, hSecond);
             EXPECT_EQ(GetDlgCtrlID(Window("tb_first")), GetDlgCtrlID(hSecond));
             // The thumb let go, as the trackbar tells its page.
             NMHDR header = {};
             ListViewProbe::Notify(GetParent(hSecond), hSecond, header, static_cast<UINT>(NM_RELEASEDCAPTURE));
             ASSERT_EQ(1u, m_wizard.m_calls.size());
             EXPECT_EQ("tb_second_OnChange", m_wizard.m_calls[0].name);
             EXPECT_EQ("second", m_wizard.m_calls[0].param);
         }});
}

TEST_F(TabSheetTest, ATabControlOnASheetPageSwapsItsPagesOnAClick)
{
    std::string body = "  PROPERTY_SHEET 'props' \"Wizard test sheet\" 0 0 300 200, SHOW\n"
                       "    SHEET \"Tabs\"\n"
                       "      TAB_CONTROL 'tabs' \"\" 5 5 240 150\n"
                       "        TAB 'one' \"One\"\n          BUTTON 'on_one' \"1\" 10 40 60 22\n        END_TAB\n"
                       "        TAB 'two' \"Two\"\n          BUTTON 'on_two' \"2\" 10 40 60 22\n        END_TAB\n"
                       "      END_TAB_CONTROL\n"
                       "    END_SHEET\n"
                       "  END_PROPERTY_SHEET\n";
    Run({Dialog("sheet", body)},
        {[&] {
             ASSERT_NE(nullptr, Window("tabs"));
             EXPECT_GE(GetDlgCtrlID(Window("tabs")), 10000);
             EXPECT_TRUE(bShown("on_one"));
             EXPECT_FALSE(bShown("on_two"));
         },
         ClickTab(1), m_click.Done(), WizardDriver::Until([&] { return bShown("on_two"); }), [&] {
             EXPECT_EQ(1, SelectedTab());
             EXPECT_FALSE(bShown("on_one"));
             EXPECT_EQ((std::vector<int>{1}), m_wizard.m_aiChangedPages);
         }});
}

TEST_F(TabSheetTest, AModalSheetRunsUntilItIsClosed)
{
    TestDialog first = Dialog("first", "  BUTTON 'b_first' \"First\" 10 10 60 22\n");
    std::string body = "  PROPERTY_SHEET 'modal' \"Wizard test modal\" 0 0 200 120, MODAL\n"
                       "    SHEET \"Only\"\n      EDIT_FIELD 'modal_edit' \"x\" 10 10 60 20\n    END_SHEET\n"
                       "  END_PROPERTY_SHEET\n"
                       "  BUTTON 'b_after' \"After\" 10 10 60 22\n";
    bool bClosed = false;
    Run({first, Dialog("modal", body)},
        {[&] { WizardDriver::Post(m_wizard, ID_NEXT); },
         // This step runs inside the sheet's own message loop.
         WizardDriver::Until([&] { return Window("modal_edit") != NULL; }),
         [&] {
             EXPECT_EQ(10000, GetDlgCtrlID(Window("modal_edit")));
             EXPECT_EQ(nullptr, Window("b_after"));
             HWND hSheet = GetParent(GetParent(Window("modal_edit")));
             SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
             bClosed = true;
         },
         WizardDriver::Until([&] { return Window("b_after") != NULL; }),
         [&] {
             EXPECT_TRUE(bClosed);
             EXPECT_TRUE(Sheet("modal")->HasStyle("HIDE"));
         }});
}

TEST_F(TabSheetTest, PagesOfNoSheetOfTheDialogAreRefused)
{
    Run({Dialog("sheet", TWO_PAGE_SHEET)},
        {[&] {
             EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iCreatePropertySheetPage(NULL));
             EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iCreatePropertySheetPage(m_wizard.m_hWnd));
             EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iCreatePropertySheetPage -> !hProperty -> return PRECONDITIONS_NOT_VALID"));
             EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iCreatePropertySheetPage -> no page of a sheet of the dialog -> "
                                "return PRECONDITIONS_NOT_VALID"));
             // A Cancel told by a window that is no page hides no sheet.
             NMHDR header = {m_wizard.m_hWnd, 0, static_cast<UINT>(PSN_RESET)};
             EXPECT_FALSE(m_wizard.iProcessNotifyPropertyProc(m_wizard.m_hWnd, &header));
             EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iProcessNotifyPropertyProc -> no page of a sheet of the dialog -> "
                                "return FALSE"));
             EXPECT_TRUE(IsWindowVisible(Sheet("props")->m_hWnd));
             EXPECT_TRUE(Sheet("props")->HasStyle("SHOW"));
         }});
}
}
