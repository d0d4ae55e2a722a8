// List views and tree views in a real frame: sorting by a column, row
// colours, the in-place editor, progress cells, the tree's levels, images and
// item commands, and the indexes of window messages that name no row, column,
// item or level.
#include "base/ResultCodes.h"
#include "controls/CNListView.h"
#include "controls/CNTreeView.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ListViewProbe.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ListViewProbe::CellText;
using ListViewProbe::Column;

// Fixture that loads a one-dialog script into a ScriptedWizard and hands the steps to
// WizardDriver::Run. The checks are lambdas that look at the windows while the dialog is up, by
// control name through m_wizard. An ASSERT in a step returns from that lambda alone, so it does
// not by itself end the test body or keep a later step from running.
class ListViewTest : public testing::Test
{
protected:
    // gtest builds a new fixture for each test, and this body runs once both members exist, so
    // execution.log is written empty before a test calls Run.
    ListViewTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // The body holds the script lines of the controls alone; the dialog's name and geometry are
    // the same for every test here. Anything the wizard needs beforehand, such as an Answer, has
    // to be set before this call.
    void Run(const std::string &body, const std::vector<WizardDriver::Step> &steps)
    {
        TestDialog dialog;
        dialog.name = "lists";
        dialog.body = body;
        dialog.geometry = "10 20 560 400";
        WizardDriver::Run(m_wizard, Script({dialog}), steps);
    }

    CNListView *ListView(const char *szName)
    {
        BaseControl *pControl = m_wizard.GetBaseControl(szName);
        // The kind is compared before the cast because static_cast checks nothing at run time.
        // NULL therefore means either that no control has this name or that it is of another kind.
        return pControl && pControl->m_iKind == KIND_LISTVIEW ? static_cast<CNListView *>(pControl) : NULL;
    }

    CNTreeView *TreeView(const char *szName)
    {
        BaseControl *pControl = m_wizard.GetBaseControl(szName);
        // As in ListView, the kind test is what makes the downcast valid.
        return pControl && pControl->m_iKind == KIND_TREEVIEW ? static_cast<CNTreeView *>(pControl) : NULL;
    }

    // A notification of a list view, sent to the frame as the window sends it.
    void Notify(HWND hFrom, NMHDR &header, UINT uCode) { ListViewProbe::Notify(m_wizard.m_hWnd, hFrom, header, uCode); }

    // The column goes through unchecked, so a test can also send an index no column has, such as 2
    // or -1. The message is sent, not posted: the frame has handled the click when this returns.
    void ClickColumn(HWND hList, int iColumn) { ListViewProbe::ClickColumn(m_wizard.m_hWnd, hList, iColumn); }

    // Gives the cell in the list's client coordinates, the same ones that Pixel and the ptAction
    // of a click use.
    static RECT CellRect(HWND hList, int iRow, int iColumn)
    {
        RECT rc = {};
        // LVM_GETSUBITEMRECT reads its input from the rectangle it later fills: the column from
        // top and the wanted part from left. Both must be set before the call.
        rc.top = iColumn;
        // For column 0 LVIR_BOUNDS would give the rectangle of the whole row, so the label part is
        // asked for instead.
        rc.left = iColumn == 0 ? LVIR_LABEL : LVIR_BOUNDS;
        SendMessageA(hList, LVM_GETSUBITEMRECT, iRow, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }

    // Reads a colour back from the window itself, so the point has to lie in a visible part of it;
    // GetPixel returns CLR_INVALID for a point outside the clipping region.
    static COLORREF Pixel(HWND hWnd, int x, int y)
    {
        // RDW_UPDATENOW paints before the call returns. Without it the pixel could still be from
        // before the last change, as WM_PAINT otherwise waits for the message loop.
        RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        HDC hDC = GetDC(hWnd);
        COLORREF cr = GetPixel(hDC, x, y);
        ReleaseDC(hWnd, hDC);
        return cr;
    }

    static std::string TreeText(HWND hTree, HTREEITEM hItem)
    {
        // The buffer starts empty, so a request that fails gives an empty string and the
        // comparison in the test fails on it.
        char szText[128] = "";
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = szText;
        item.cchTextMax = sizeof(szText);
        SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return szText;
    }

    // Walks the tree by a TVGN_ code. TVGN_ROOT needs no starting item, hence the NULL some
    // callers pass; a NULL result means there is no such item, which the tests use to prove that a
    // branch ends.
    static HTREEITEM Next(HWND hTree, UINT uWhich, HTREEITEM hItem)
    {
        return reinterpret_cast<HTREEITEM>(SendMessageA(hTree, TVM_GETNEXTITEM, uWhich, reinterpret_cast<LPARAM>(hItem)));
    }

    // Declared before m_wizard, so it is constructed first and destroyed last: the directory
    // object outlives the wizard.
    TempDir m_dir;
    ScriptedWizard m_wizard;
};

// Three rows and two columns, so the valid indexes are rows 0 to 2 and columns 0 to 1; the
// out-of-range test counts on this. The capital in "Cherry" matters as well: in plain byte order
// it would come before "apple". Only row 0 has colours, and EDIT is what gives the list its
// m_hEdit.
const char *const FRUIT_LIST =
    "  LISTVIEW 'fruit' \"Name\" '120' \"Kind\" '100' 10 10 260 150 ,REPORT,EDIT,DRAG\n"
    "    ROW \"banana\" \"yellow\" <RGB(255,255,255),RGB(255,0,0)>\n"
    "    ROW \"Cherry\" \"red\"\n"
    "    ROW \"apple\" \"green\"\n"
    "  END_LISTVIEW\n";

TEST_F(ListViewTest, AColumnClickSortsAscendingThenDescendingIgnoringCase)
{
    Run(FRUIT_LIST, {
        [&] {
            HWND hList = WizardDriver::Window(m_wizard, "fruit");
            ASSERT_NE(nullptr, hList);
            EXPECT_EQ((std::vector<std::string>{"banana", "Cherry", "apple"}), Column(hList, 0));
            ClickColumn(hList, 0);
            EXPECT_EQ((std::vector<std::string>{"apple", "banana", "Cherry"}), Column(hList, 0));
            // The second column follows its rows. Sorted by itself it would read green, red,
            // yellow.
            EXPECT_EQ((std::vector<std::string>{"green", "yellow", "red"}), Column(hList, 1));
            ClickColumn(hList, 0);
            EXPECT_EQ((std::vector<std::string>{"Cherry", "banana", "apple"}), Column(hList, 0));
            // The direction goes on alternating whichever column is clicked.
            ClickColumn(hList, 1);
            // This is the third click, so it sorts ascending again. The second click had left this
            // column as red, yellow, green, so the order seen here comes from the new sort.
            EXPECT_EQ((std::vector<std::string>{"green", "red", "yellow"}), Column(hList, 1));
        },
    });
}

TEST_F(ListViewTest, ARowShowsItsColours)
{
    Run(FRUIT_LIST, {
        [&] {
            HWND hList = WizardDriver::Window(m_wizard, "fruit");
            RECT rcColoured = CellRect(hList, 0, 1);
            RECT rcPlain = CellRect(hList, 1, 1);
            // The point is 4 pixels in from the right edge, beyond the short text, so it shows the
            // background. That makes the second colour of the ROW's pair the background one.
            EXPECT_EQ(RGB(255, 0, 0), Pixel(hList, rcColoured.right - 4, rcColoured.top + 2));
            EXPECT_EQ(GetSysColor(COLOR_WINDOW), Pixel(hList, rcPlain.right - 4, rcPlain.top + 2));
        },
    });
}

// The two ways of closing the editor need different timing. Enter is posted, so its effect is
// checked in the next step; a change of focus takes effect at once and is checked in the same
// step.
TEST_F(ListViewTest, TheInPlaceEditorWritesItsTextIntoTheCell)
{
    Run(FRUIT_LIST, {
        [&] {
            HWND hList = WizardDriver::Window(m_wizard, "fruit");
            CNListView *pList = ListView("fruit");
            ASSERT_NE(nullptr, pList->m_hEdit);
            EXPECT_FALSE(IsWindowVisible(pList->m_hEdit));
            RECT rc = CellRect(hList, 1, 1);
            NMITEMACTIVATE activate = {};
            // Only the point is filled in; iItem and iSubItem stay 0. The editor must still open
            // on row 1, column 1, so the cell has to be found from the point.
            activate.ptAction = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            Notify(hList, activate.hdr, NM_CLICK);
            ASSERT_TRUE(IsWindowVisible(pList->m_hEdit));
            EXPECT_EQ("red", WizardDriver::Text(pList->m_hEdit));
            EXPECT_EQ(pList->m_hEdit, GetFocus());
            SetWindowTextA(pList->m_hEdit, "dark red");
            // Enter puts the editor away.
            WizardDriver::Post(m_wizard, IDOK);
        },
        [&] {
            CNListView *pList = ListView("fruit");
            EXPECT_FALSE(IsWindowVisible(pList->m_hEdit));
            EXPECT_EQ("dark red", CellText(pList->m_hWnd, 1, 1));
            // The window's text and the control's own row data are checked separately, since an
            // edit has to reach both.
            EXPECT_EQ("dark red", std::string(pList->m_arRows[1]->arCells[1]->csText.Ptr()));
            // So does the focus leaving it.
            RECT rc = CellRect(pList->m_hWnd, 2, 0);
            NMITEMACTIVATE activate = {};
            activate.ptAction = {rc.left + 5, (rc.top + rc.bottom) / 2};
            Notify(pList->m_hWnd, activate.hdr, NM_CLICK);
            ASSERT_TRUE(IsWindowVisible(pList->m_hEdit));
            SetWindowTextA(pList->m_hEdit, "pear");
            // SetFocus delivers WM_KILLFOCUS to the editor before it returns, so the text is
            // already in the cell when the next lines look.
            SetFocus(pList->m_hWnd);
            EXPECT_FALSE(IsWindowVisible(pList->m_hEdit));
            EXPECT_EQ("pear", CellText(pList->m_hWnd, 2, 0));
        },
    });
}

// RE_EDIT creates m_hRichEdit and leaves m_hEdit NULL. The second list gives COMBO together with
// EDIT, and a click there opens the combo.
TEST_F(ListViewTest, EachEditorStyleHasItsEditor)
{
    Run("  LISTVIEW 'rich' \"A\" '80' 10 10 100 80 ,REPORT,RE_EDIT\n    ROW \"a\"\n  END_LISTVIEW\n"
        "  LISTVIEW 'combo' \"A\" '80' 120 10 100 80 ,REPORT,COMBO,EDIT\n    ROW \"a\"\n    ROW \"b\"\n"
        "    ROW \"a\"\n  END_LISTVIEW\n",
        {
            [&] {
                CNListView *pRich = ListView("rich");
                ASSERT_NE(nullptr, pRich->m_hRichEdit);
                EXPECT_EQ(nullptr, pRich->m_hEdit);
                char szClass[32] = "";
                GetClassNameA(pRich->m_hRichEdit, szClass, sizeof(szClass));
                EXPECT_STREQ("RichEdit20A", szClass);
                EXPECT_EQ(pRich->m_hWnd, GetParent(pRich->m_hRichEdit));

                // The combo offers the texts of the cell's column, each once.
                CNListView *pCombo = ListView("combo");
                ASSERT_NE(nullptr, pCombo->m_hCombo);
                RECT rc = CellRect(pCombo->m_hWnd, 1, 0);
                NMITEMACTIVATE activate = {};
                activate.ptAction = {rc.left + 5, (rc.top + rc.bottom) / 2};
                Notify(pCombo->m_hWnd, activate.hdr, NM_CLICK);
                ASSERT_TRUE(IsWindowVisible(pCombo->m_hCombo));
                EXPECT_EQ("b", WizardDriver::Text(pCombo->m_hCombo));
                // The rows are a, b, a, so the repeated "a" is dropped and two entries remain.
                EXPECT_EQ(2, SendMessageA(pCombo->m_hCombo, CB_GETCOUNT, 0, 0));
                // "c" is not among the offered texts: the combo takes free text as well as a
                // choice.
                SetWindowTextA(pCombo->m_hCombo, "c");
                SetFocus(pCombo->m_hWnd);
                EXPECT_FALSE(IsWindowVisible(pCombo->m_hCombo));
                EXPECT_EQ("c", CellText(pCombo->m_hWnd, 1, 0));
            },
        });
}

TEST_F(ListViewTest, AProgressCellIsABarOfItsValue)
{
    Run("  LISTVIEW 'jobs' \"Job\" '80' \"Done\" '200' 10 10 300 100 ,REPORT,PROGRESS\n"
        "    ROW \"copy\" \"50\"\n"
        "  END_LISTVIEW\n",
        {
            [&] {
                HWND hList = WizardDriver::Window(m_wizard, "jobs");
                RECT rc = CellRect(hList, 0, 1);
                int y = rc.top + 3;
                // The value 50 is a percentage of the cell's width less 5 pixels, starting 2
                // pixels in. For a cell 200 wide that is 195 * 50 / 100 = 97 after integer
                // division, so the bar ends at left + 99. The samples at 2 pixels on either side
                // of it must then differ in colour.
                int iBarEnd = rc.left + 2 + (rc.right - rc.left - 5) * 50 / 100;
                EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), Pixel(hList, rc.left + 5, y));
                EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), Pixel(hList, iBarEnd - 2, y));
                EXPECT_EQ(RGB(224, 224, 224), Pixel(hList, iBarEnd + 2, y));
                EXPECT_EQ(RGB(224, 224, 224), Pixel(hList, rc.right - 5, y));
                // A text that is no number stays a text.
                RECT rcName = CellRect(hList, 0, 0);
                // "copy" is in the same PROGRESS list. Were it taken as the number 0, the cell
                // would show an empty bar in this grey.
                EXPECT_NE(RGB(224, 224, 224), Pixel(hList, rcName.right - 3, y));
            },
        });
}

// The three figures of an ITEM are its level, its image and its image when selected, with -1 for
// an image not given. Items are numbered from 0 in script order.
const char *const TREE =
    "  TREE_VIEW 'tree' 10 170 250 200 ,ROOTL\n"
    "    ITEM '1,-1,-1' \"Programs\"\n"
    "    ITEM '2,-1,0' \"Editor\" :open_item (editor)\n"
    "    ITEM '1,5,6' \"Documents\" <RGB(0,0,255),> :open_item (documents)\n"
    "  END_TREE_VIEW\n";

TEST_F(ListViewTest, ALevelTwoItemIsTheChildOfTheLevelOneItemBeforeIt)
{
    Run(TREE, {
        [&] {
            HWND hTree = WizardDriver::Window(m_wizard, "tree");
            ASSERT_NE(nullptr, hTree);
            HTREEITEM hFirst = Next(hTree, TVGN_ROOT, NULL);
            EXPECT_EQ("Programs", TreeText(hTree, hFirst));
            HTREEITEM hChild = Next(hTree, TVGN_CHILD, hFirst);
            EXPECT_EQ("Editor", TreeText(hTree, hChild));
            EXPECT_EQ(nullptr, Next(hTree, TVGN_NEXT, hChild));
            HTREEITEM hSecond = Next(hTree, TVGN_NEXT, hFirst);
            EXPECT_EQ("Documents", TreeText(hTree, hSecond));
            EXPECT_EQ(nullptr, Next(hTree, TVGN_CHILD, hSecond));
            // Without images of their own: 0 with children, 2 without.
            const struct { HTREEITEM hItem; int iImage, iSelected; } images[] = {
                {hFirst, 0, 0}, {hChild, 2, 2}, {hSecond, 5, 6}};
            // "Editor" is written as '2,-1,0' yet shows 2 for both images: with -1 as the image,
            // the 0 given for the selected one is not used either.
            for (const auto &c : images)
            {
                TVITEMA item = {};
                item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
                item.hItem = c.hItem;
                SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
                EXPECT_EQ(c.iImage, item.iImage) << TreeText(hTree, c.hItem);
                EXPECT_EQ(c.iSelected, item.iSelectedImage) << TreeText(hTree, c.hItem);
            }
        },
    });
}

TEST_F(ListViewTest, SelectingATreeItemRunsItsCommand)
{
    m_wizard.Answer("open_item", ACTION_NONE);
    Run(TREE, {
        [&] {
            HWND hTree = WizardDriver::Window(m_wizard, "tree");
            HTREEITEM hFirst = Next(hTree, TVGN_ROOT, NULL);
            // The tree's own selection runs nothing.
            SendMessageA(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hFirst));
            // TVM_SELECTITEM reports its change with the action TVC_UNKNOWN, whereas a key press
            // or a mouse click names itself as the cause.
            EXPECT_TRUE(m_wizard.m_calls.empty());
            // The user's does: the next visible item is the second root item.
            SetFocus(hTree);
            // Relies on the caret being on "Programs" and on that item being collapsed. Expanded,
            // the next visible item would be "Editor" and the parameter "editor".
            SendMessageA(hTree, WM_KEYDOWN, VK_DOWN, 0);
            ASSERT_EQ(1u, m_wizard.m_calls.size());
            EXPECT_EQ("open_item", m_wizard.m_calls[0].name);
            EXPECT_EQ("documents", m_wizard.m_calls[0].param);
            EXPECT_EQ(TreeView("tree"), m_wizard.m_calls[0].pControl);
            // An item without a command runs nothing.
            SendMessageA(hTree, WM_KEYDOWN, VK_UP, 0);
            EXPECT_EQ(1u, m_wizard.m_calls.size());
        },
    });
}

// Each request has one index that does not fit, often the first one past the end. The windows are
// checked during the step, the log once Run has returned.
TEST_F(ListViewTest, IndexesOutsideTheRowsColumnsAndLevelsAreLoggedAndChangeNothing)
{
    Run(std::string(FRUIT_LIST) +
            "  TREE_VIEW 'tree' 10 170 250 200\n"
            "    ITEM '1,0,0' \"Top\"\n"
            "    ITEM '3,0,0' \"Too deep\"\n"
            "    ITEM '100,0,0' \"Beyond\"\n"
            "    ITEM '0,0,0' \"Nowhere\"\n"
            "    ITEM '2,0,0' \"Child\"\n"
            "  END_TREE_VIEW\n",
        {
            [&] {
                HWND hList = WizardDriver::Window(m_wizard, "fruit");
                ClickColumn(hList, 2);
                ClickColumn(hList, -1);
                EXPECT_EQ((std::vector<std::string>{"banana", "Cherry", "apple"}), Column(hList, 0));
                EXPECT_EQ(-1, ListView("fruit")->m_iSortColumn);

                char szText[32] = "kept";
                NMLVDISPINFOA info = {};
                info.item.mask = LVIF_TEXT;
                // Row 3 comes with a valid column, then column 2 with a valid row, so each index
                // is tested alone. The buffer must come through both requests unwritten.
                info.item.iItem = 3;
                info.item.iSubItem = 0;
                info.item.pszText = szText;
                info.item.cchTextMax = sizeof(szText);
                Notify(hList, info.hdr, LVN_GETDISPINFOA);
                info.item.iItem = 0;
                info.item.iSubItem = 2;
                Notify(hList, info.hdr, LVN_GETDISPINFOA);
                EXPECT_EQ("kept", std::string(szText));

                NMLISTVIEW drag = {};
                drag.iItem = 7;
                Notify(hList, drag.hdr, LVN_BEGINDRAG);
                // A drag that had begun would be expected to hold the mouse capture, so no capture
                // shows that row 7 started none. The list has the DRAG style, so the style is not
                // what stops it.
                EXPECT_EQ(nullptr, GetCapture());

                HWND hTree = WizardDriver::Window(m_wizard, "tree");
                HTREEITEM hTop = Next(hTree, TVGN_ROOT, NULL);
                EXPECT_EQ("Top", TreeText(hTree, hTop));
                EXPECT_EQ(nullptr, Next(hTree, TVGN_NEXT, hTop));
                HTREEITEM hChild = Next(hTree, TVGN_CHILD, hTop);
                // The three refused items between "Top" and "Child" leave "Top" as the parent for
                // level 2. They still use up their numbers, as the log lines for items 1 to 3
                // show.
                EXPECT_EQ("Child", TreeText(hTree, hChild));
                EXPECT_EQ(nullptr, Next(hTree, TVGN_NEXT, hChild));

                NMTREEVIEWA view = {};
                view.action = TVC_BYMOUSE;
                // The item's lParam carries its index, here 9 with five items in the script.
                // TVC_BYMOUSE makes it count as the user's selection, which would otherwise run a
                // command.
                view.itemNew.lParam = 9;
                Notify(hTree, view.hdr, TVN_SELCHANGEDA);
                EXPECT_TRUE(m_wizard.m_calls.empty());
                EXPECT_EQ(PRECONDITIONS_NOT_VALID, TreeView("tree")->SetTreeItemPicture(5, 1, 1));
                EXPECT_EQ(PRECONDITIONS_NOT_VALID, TreeView("tree")->SetTreeItemPicture(-1, 1, 1));
                // The same images on a valid index succeed, so the two refusals above come from
                // the index alone.
                EXPECT_EQ(EVERYTHING_IS_OK, TreeView("tree")->SetTreeItemPicture(0, 1, 1));
            },
        });
    // Each line is looked up by itself, so their order in the log is not checked.
    for (const char *szLine : {
             "ERROR: CNListView::iOnColumnSort -> column 2 out of range -> return PRECONDITIONS_NOT_VALID",
             "ERROR: CNListView::iOnColumnSort -> column -1 out of range -> return PRECONDITIONS_NOT_VALID",
             "ERROR: CNListView::iOnGetDispInfo -> row 3, column 0 out of range -> return NULL",
             "ERROR: CNListView::iOnGetDispInfo -> row 0, column 2 out of range -> return NULL",
             "ERROR: CNListView::bBeginDrag -> row 7 out of range -> return false",
             "ERROR: CNTreeView::iCreate -> item 1: no item of level 2 above it -> not inserted",
             "ERROR: CNTreeView::iCreate -> item 2: level 100 out of range -> not inserted",
             "ERROR: CNTreeView::iCreate -> item 3: level 0 out of range -> not inserted",
             "ERROR: CNTreeView::Item -> item 9 out of range -> return NULL",
             "ERROR: CNTreeView::SetTreeItemPicture -> item 5 out of range -> return PRECONDITIONS_NOT_VALID",
             "ERROR: CNTreeView::SetTreeItemPicture -> item -1 out of range -> return PRECONDITIONS_NOT_VALID"})
        EXPECT_TRUE(LogHas(szLine)) << szLine;
}
}
