// Global list views and tree views in a real frame: a control whose name
// holds "global_" shows, in every dialog that declares it, the one window its
// first copy made, with the rows, items, edits and images it holds, bound to
// the control of the dialog shown.
#include "base/ResultCodes.h"
#include "controls/CNListView.h"
#include "controls/CNTreeView.h"
#include "controls/DialogInfo.h"
#include "tests/controls/TestCanvas.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ListViewProbe.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ListViewProbe::Column;

// Drives a scripted wizard of two dialogs and checks what becomes of a control that both of them
// declare. Each test hands Run two dialog bodies and a list of steps; the steps act on the window
// through messages, and Go stands between them to turn the page and wait. Handles taken in the
// first step stay in locals of the test, so that later steps can compare the window then shown
// with the first one. After Run has returned, each test checks that the window is gone.
class GlobalListViewTest : public testing::Test
{
protected:
    GlobalListViewTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // Both dialogs get the same geometry, so a control's place in the frame differs between them
    // only by what the bodies declare.
    void Run(const std::string &first, const std::string &second, const std::vector<WizardDriver::Step> &steps)
    {
        std::vector<TestDialog> dialogs(2);
        dialogs[0].name = "one";
        dialogs[0].body = first;
        dialogs[1].name = "two";
        dialogs[1].body = second;
        for (TestDialog &dialog : dialogs)
            dialog.geometry = "10 20 560 400";
        WizardDriver::Run(m_wizard, Script(dialogs), steps);
    }

    // The cast is unchecked: T has to be the class that the script's declaration of szName
    // creates.
    template <class T>
    T *Control(const char *szName)
    {
        return static_cast<T *>(m_wizard.GetBaseControl(szName));
    }

    HWND Window(const char *szName) { return WizardDriver::Window(m_wizard, szName); }

    // Makes a step that repeats itself until the dialog iDialog is current. iDialog counts from
    // one while m_arDialogs counts from zero, so Go(ID_NEXT, 2) leads to m_arDialogs[1].
    WizardDriver::Step Go(UINT uCommand, int iDialog)
    {
        return [this, uCommand, iDialog] {
            if (m_wizard.m_iCurrentDialog != iDialog)
            {
                // The step runs again until the page has turned; without the flag each run would
                // post the command once more.
                if (!m_bPosted)
                    WizardDriver::Post(m_wizard, uCommand);
                m_bPosted = true;
                WizardDriver::Repeat();
                return;
            }
            // Cleared on arrival, so that the next Go of the same test posts its own command.
            m_bPosted = false;
        };
    }

    // Reads the rows the control object holds, not the window, so a test can compare the two.
    static std::vector<std::string> Cells(const CNListView &view, int iColumn)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < view.m_arRows.GetSize(); ++i)
            texts.push_back(view.m_arRows[i]->arCells[iColumn]->csText.Ptr());
        return texts;
    }

    // A notification of a control, sent to the frame as the window sends it.
    void Notify(HWND hFrom, NMHDR &header, UINT uCode) { ListViewProbe::Notify(m_wizard.m_hWnd, hFrom, header, uCode); }

    void ClickColumn(HWND hList, int iColumn) { ListViewProbe::ClickColumn(m_wizard.m_hWnd, hList, iColumn); }

    static RECT ClientRectInFrame(HWND hWnd)
    {
        RECT rc;
        GetWindowRect(hWnd, &rc);
        // A RECT is mapped as two points, from the screen to the parent's client area, which makes
        // the result independent of where the frame stands.
        MapWindowPoints(NULL, GetParent(hWnd), reinterpret_cast<POINT *>(&rc), 2);
        return rc;
    }

    static HTREEITEM Next(HWND hTree, UINT uWhich, HTREEITEM hItem)
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessageA(hTree, TVM_GETNEXTITEM, uWhich, reinterpret_cast<LPARAM>(hItem)));
    }

    // Lists the item texts from top to bottom. TVGN_NEXTVISIBLE passes over the children of a
    // collapsed item, so a parent has to be expanded for its children to appear here.
    static std::vector<std::string> Outline(HWND hTree)
    {
        std::vector<std::string> lines;
        for (HTREEITEM h = Next(hTree, TVGN_ROOT, NULL); h; h = Next(hTree, TVGN_NEXTVISIBLE, h))
        {
            char szText[64] = "";
            TVITEMA item = {};
            item.mask = TVIF_TEXT;
            item.hItem = h;
            item.pszText = szText;
            item.cchTextMax = sizeof(szText);
            SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            lines.push_back(szText);
        }
        return lines;
    }

    // Declared before the wizard, so it is constructed first and destroyed after it.
    TempDir m_dir;
    ScriptedWizard m_wizard;
    // True from the moment a Go step has posted its command until its dialog is reached.
    bool m_bPosted = false;
};

TEST_F(GlobalListViewTest, AGlobalListViewKeepsItsWindowRowsAndEditsFromDialogToDialog)
{
    const std::string first =
        "  LISTVIEW 'Global_files' \"Name\" '100' \"Kind\" '80' 10 10 260 150 ,REPORT,EDIT\n"
        "    ROW \"banana\" \"yellow\"\n"
        "    ROW \"Cherry\" \"red\"\n"
        "    ROW \"apple\" \"green\"\n"
        "  END_LISTVIEW\n"
        "  LISTVIEW 'plain' \"Name\" '100' 10 200 200 100 ,REPORT\n"
        "    ROW \"only\"\n"
        "  END_LISTVIEW\n";
    // The second dialog's copy has rows and columns of its own, which the
    // window it takes over does not show.
    const std::string second =
        "  LISTVIEW 'Global_files' \"Other\" '80' 40 60 300 120 ,REPORT\n"
        "    ROW \"zzz\"\n"
        "  END_LISTVIEW\n"
        "  LISTVIEW 'plain' \"Name\" '100' 10 200 200 100 ,REPORT\n"
        "    ROW \"only\"\n"
        "  END_LISTVIEW\n";
    // The steps capture these by reference, and hGlobal is read again after Run.
    HWND hGlobal = NULL, hPlain = NULL;
    RECT rcFirst = {};
    Run(first, second, {
        [&] {
            hGlobal = Window("Global_files");
            hPlain = Window("plain");
            rcFirst = ClientRectInFrame(hGlobal);
            ClickColumn(hGlobal, 0);
            // The order ignores case: by character code "Cherry" would come before "apple".
            EXPECT_EQ((std::vector<std::string>{"apple", "banana", "Cherry"}), Column(hGlobal, 0));
            // The editor is left open over the first cell with a new text.
            RECT rc = {};
            // LVM_GETITEMRECT takes the wanted part of the item from rc.left and then overwrites
            // the whole rectangle.
            rc.left = LVIR_LABEL;
            SendMessageA(hGlobal, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
            // Item and subitem stay 0, and the point lies 5 pixels inside the first label, which
            // is "apple" after the sort.
            NMITEMACTIVATE click = {};
            click.ptAction = POINT{rc.left + 5, (rc.top + rc.bottom) / 2};
            Notify(hGlobal, click.hdr, NM_CLICK);
            HWND hEditor = Control<CNListView>("Global_files")->m_hEdit;
            ASSERT_TRUE(IsWindowVisible(hEditor));
            // Nothing confirms this text here; the page change has to take it over, and the next
            // step looks for "apricot" where "apple" stood.
            SetWindowTextA(hEditor, "apricot");
        },
        Go(ID_NEXT, 2),
        [&] {
            CNListView *pSecond = Control<CNListView>("Global_files");
            // The control is the second dialog's own object, although its window is the one made
            // for the first.
            ASSERT_EQ(m_wizard.m_arDialogs[1]->GetBaseControl("Global_files"), pSecond);
            EXPECT_EQ(hGlobal, pSecond->m_hWnd);
            EXPECT_EQ(pSecond, BaseControl::FromWindow(hGlobal));
            EXPECT_TRUE(IsWindowVisible(hGlobal));
            // The window has to carry the identifier of its new control, since that is what its
            // notifications to the frame are known by.
            EXPECT_EQ(static_cast<int>(pSecond->m_uId), GetDlgCtrlID(hGlobal));
            RECT rc = ClientRectInFrame(hGlobal);
            // The scripts move the left edge from 10 to 40 and widen the list from 260 to 300, so
            // both values must differ.
            EXPECT_NE(rcFirst.left, rc.left);
            EXPECT_NE(rcFirst.right - rcFirst.left, rc.right - rc.left);
            // What the window shows comes from this dialog's copy, which holds
            // the first one's rows with the edit the editor held.
            EXPECT_EQ((std::vector<std::string>{"apricot", "banana", "Cherry"}), Column(hGlobal, 0));
            EXPECT_EQ((std::vector<std::string>{"green", "yellow", "red"}), Column(hGlobal, 1));
            EXPECT_EQ((std::vector<std::string>{"apricot", "banana", "Cherry"}), Cells(*pSecond, 0));
            EXPECT_FALSE(IsWindowVisible(pSecond->m_hEdit));
            // The sort goes on where it stopped: this click sorts descending.
            ClickColumn(hGlobal, 0);
            EXPECT_EQ((std::vector<std::string>{"Cherry", "banana", "apricot"}), Column(hGlobal, 0));
            // A list view without the marker gets a window of its own.
            EXPECT_NE(hPlain, Window("plain"));
            // The ordinary list's first window is destroyed with its dialog.
            EXPECT_FALSE(IsWindow(hPlain));
        },
        Go(ID_BACK, 1),
        [&] {
            CNListView *pFirst = Control<CNListView>("Global_files");
            ASSERT_EQ(m_wizard.m_arDialogs[0]->GetBaseControl("Global_files"), pFirst);
            EXPECT_EQ(hGlobal, pFirst->m_hWnd);
            EXPECT_EQ(static_cast<int>(pFirst->m_uId), GetDlgCtrlID(hGlobal));
            // The descending order made in the second dialog comes back with the window.
            EXPECT_EQ((std::vector<std::string>{"Cherry", "banana", "apricot"}), Column(hGlobal, 0));
            EXPECT_EQ(rcFirst.left, ClientRectInFrame(hGlobal).left);
        },
    });
    // The window goes with the frame.
    EXPECT_FALSE(IsWindow(hGlobal));
}

TEST_F(GlobalListViewTest, AGlobalTreeViewKeepsItsWindowItemsImagesAndCommands)
{
    // At 16 by 16, the 48 pixels of width give three images, the count checked below.
    WriteBmp(m_dir / "tree.bmp", 48, 16, [](int x, int) { return x < 16 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    m_wizard.Answer("open_item", ACTION_NONE);
    const std::string first =
        "  TREE_VIEW 'global_tree' \"tree.bmp\" '16,16' 10 10 250 200 ,ROOTL\n"
        "    ITEM '1,-1,-1' \"Programs\"\n"
        "    ITEM '2,-1,-1' \"Editor\" :open_item (editor)\n"
        "    ITEM '1,-1,-1' \"Documents\" :open_item (documents)\n"
        "  END_TREE_VIEW\n";
    // This copy names no bitmap and no items, so whatever the tree shows in the second dialog
    // comes from the first.
    const std::string second =
        "  TREE_VIEW 'global_tree' \"\" 300 10 200 200 ,ROOTL\n"
        "  END_TREE_VIEW\n";
    HWND hTree = NULL;
    HIMAGELIST hImages = NULL;
    Run(first, second, {
        [&] {
            hTree = Window("global_tree");
            hImages = reinterpret_cast<HIMAGELIST>(SendMessageA(hTree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
            ASSERT_NE(nullptr, hImages);
            // Opened here so that Outline reaches every item; the later steps also rely on the
            // tree staying open.
            SendMessageA(hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(Next(hTree, TVGN_ROOT, NULL)));
        },
        Go(ID_NEXT, 2),
        [&] {
            CNTreeView *pSecond = Control<CNTreeView>("global_tree");
            ASSERT_EQ(m_wizard.m_arDialogs[1]->GetBaseControl("global_tree"), pSecond);
            EXPECT_EQ(hTree, pSecond->m_hWnd);
            EXPECT_TRUE(IsWindowVisible(hTree));
            EXPECT_EQ((std::vector<std::string>{"Programs", "Editor", "Documents"}), Outline(hTree));
            EXPECT_EQ(hImages, reinterpret_cast<HIMAGELIST>(SendMessageA(hTree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)));
            EXPECT_EQ(3, ImageList_GetImageCount(hImages));
            // The user's selection runs the item's command, as this dialog's
            // control.
            SetFocus(hTree);
            // Selecting by message puts the caret on "Programs", which has no command. The key
            // then moves it down to "Editor", and only that move may leave a call.
            SendMessageA(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(Next(hTree, TVGN_ROOT, NULL)));
            SendMessageA(hTree, WM_KEYDOWN, VK_DOWN, 0);
            // An assertion that ends the step, because the next lines read the first call.
            ASSERT_EQ(1u, m_wizard.m_calls.size());
            EXPECT_EQ("editor", m_wizard.m_calls[0].param);
            EXPECT_EQ(pSecond, m_wizard.m_calls[0].pControl);
        },
        Go(ID_BACK, 1),
        [&] {
            EXPECT_EQ(hTree, Window("global_tree"));
            EXPECT_EQ((std::vector<std::string>{"Programs", "Editor", "Documents"}), Outline(hTree));
            EXPECT_EQ(3, ImageList_GetImageCount(hImages));
        },
    });
    EXPECT_FALSE(IsWindow(hTree));
}
}
