// Rows of list views and items of tree views dragged with the real mouse in
// a real frame: the button the style names, the move of a row or of a tree
// branch, the drops of GLOBAL_ drags through the wizard's two drop hooks.
#include "base/ResultCodes.h"
#include "controls/CNListView.h"
#include "controls/CNTreeView.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/MouseDrag.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace
{
// Records the drops of GLOBAL_ drags; passes them on to the engine's hooks
// while m_bPassOn is set.
class DropWizard : public ScriptedWizard
{
public:
    struct Drop
    {
        HWND hSource;
        POINT pt;
        bool bRight;
    };

    int iOnGlobalDrop(HWND hSource, int x, int y) override
    {
        m_drops.push_back({hSource, {x, y}, false});
        return m_bPassOn ? ScriptedWizard::iOnGlobalDrop(hSource, x, y) : 1;
    }

    int iOnGlobalRightDrop(HWND hSource, int x, int y) override
    {
        m_drops.push_back({hSource, {x, y}, true});
        return m_bPassOn ? ScriptedWizard::iOnGlobalRightDrop(hSource, x, y) : 1;
    }

    std::vector<Drop> m_drops;
    bool m_bPassOn = true;
};

class RowDragTest : public testing::Test
{
protected:
    RowDragTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    void Run(const std::string &body, const std::vector<WizardDriver::Step> &steps)
    {
        TestDialog dialog;
        dialog.name = "drags";
        dialog.body = body;
        dialog.geometry = "10 20 600 420";
        WizardDriver::Run(m_wizard, Script({dialog}), steps);
    }

    HWND Window(const char *szName) { return WizardDriver::Window(m_wizard, szName); }

    // The middle of a list-view row's first cell, on the screen.
    static POINT RowPoint(HWND hList, int iRow)
    {
        RECT rc = {};
        rc.left = LVIR_LABEL;
        SendMessageA(hList, LVM_GETITEMRECT, iRow, reinterpret_cast<LPARAM>(&rc));
        POINT pt = {rc.left + 10, (rc.top + rc.bottom) / 2};
        ClientToScreen(hList, &pt);
        return pt;
    }

    static std::vector<std::string> FirstColumn(HWND hList)
    {
        std::vector<std::string> texts;
        int nRows = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < nRows; ++i)
        {
            char szText[64] = "";
            LVITEMA item = {};
            item.pszText = szText;
            item.cchTextMax = sizeof(szText);
            SendMessageA(hList, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
            texts.push_back(szText);
        }
        return texts;
    }

    static HTREEITEM Next(HWND hTree, UINT uWhich, HTREEITEM hItem)
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessageA(hTree, TVM_GETNEXTITEM, uWhich, reinterpret_cast<LPARAM>(hItem)));
    }

    static std::string TreeText(HWND hTree, HTREEITEM hItem)
    {
        char szText[64] = "";
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = szText;
        item.cchTextMax = sizeof(szText);
        SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return szText;
    }

    // The tree as the window shows it: each item's text after one "-" per
    // level below the root.
    static std::vector<std::string> Outline(HWND hTree)
    {
        std::vector<std::string> lines;
        Outline(hTree, Next(hTree, TVGN_ROOT, NULL), "", lines);
        return lines;
    }

    static void Outline(HWND hTree, HTREEITEM hItem, const std::string &indent, std::vector<std::string> &lines)
    {
        for (; hItem; hItem = Next(hTree, TVGN_NEXT, hItem))
        {
            lines.push_back(indent + TreeText(hTree, hItem));
            Outline(hTree, Next(hTree, TVGN_CHILD, hItem), indent + "-", lines);
        }
    }

    static HTREEITEM FindItem(HWND hTree, const std::string &text)
    {
        for (HTREEITEM h = Next(hTree, TVGN_ROOT, NULL); h; h = Next(hTree, TVGN_NEXTVISIBLE, h))
            if (TreeText(hTree, h) == text)
                return h;
        return NULL;
    }

    static void ExpandAll(HWND hTree)
    {
        for (HTREEITEM h = Next(hTree, TVGN_ROOT, NULL); h; h = Next(hTree, TVGN_NEXTVISIBLE, h))
            SendMessageA(hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(h));
    }

    static POINT ItemPoint(HWND hTree, const std::string &text)
    {
        // The item's handle goes in the rectangle's first member.
        RECT rc = {};
        HTREEITEM hItem = FindItem(hTree, text);
        memcpy(&rc, &hItem, sizeof(hItem));
        SendMessageA(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(hTree, &pt);
        return pt;
    }

    TempDir m_dir;
    DropWizard m_wizard;
    MouseDrag m_drag;
};

const char *const ROWS =
    "    ROW \"one\" \"1\"\n"
    "    ROW \"two\" \"2\"\n"
    "    ROW \"three\" \"3\"\n"
    "    ROW \"four\" \"4\"\n"
    "  END_LISTVIEW\n";

TEST_F(RowDragTest, ARowIsDraggedWithTheButtonItsStyleNamesToTheRowUnderTheMouse)
{
    Run(std::string("  LISTVIEW 'left' \"Name\" '100' \"No\" '60' 10 10 200 150 ,REPORT,DRAG\n") + ROWS +
            "  LISTVIEW 'right' \"Name\" '100' \"No\" '60' 240 10 200 150 ,REPORT,R_DRAG\n" + ROWS,
        {
            [&] {
                SetForegroundWindow(m_wizard.m_hWnd);
                m_drag.Start(RowPoint(Window("left"), 0), RowPoint(Window("left"), 2));
            },
            m_drag.Done(),
            [&] {
                // Dragged down: the row lands after the row it was dropped on.
                EXPECT_EQ((std::vector<std::string>{"two", "three", "one", "four"}), FirstColumn(Window("left")));
                EXPECT_EQ(nullptr, GetCapture());
                m_drag.Start(RowPoint(Window("left"), 0), RowPoint(Window("left"), 3), true);
            },
            m_drag.Done(),
            [&] {
                // DRAG names the left button only.
                EXPECT_EQ((std::vector<std::string>{"two", "three", "one", "four"}), FirstColumn(Window("left")));
                m_drag.Start(RowPoint(Window("right"), 3), RowPoint(Window("right"), 1), true);
            },
            m_drag.Done(),
            [&] {
                // Dragged up: the row lands before the row it was dropped on.
                EXPECT_EQ((std::vector<std::string>{"one", "four", "two", "three"}), FirstColumn(Window("right")));
                EXPECT_EQ(nullptr, GetCapture());
                EXPECT_TRUE(m_wizard.m_drops.empty());
            },
        });
}

const char *const TREE =
    "  TREE_VIEW 'tree' 10 10 250 250 ,ROOTL,DRAG\n"
    "    ITEM '1,-1,-1' \"Programs\"\n"
    "    ITEM '2,-1,-1' \"Editor\" :open_item (editor)\n"
    "    ITEM '1,-1,-1' \"Documents\"\n"
    "    ITEM '2,-1,-1' \"Letters\"\n"
    "    ITEM '1,-1,-1' \"Music\"\n"
    "  END_TREE_VIEW\n"
    "  TREE_VIEW 'fixed' 300 10 200 150 ,ROOTL\n"
    "    ITEM \"First\"\n"
    "    ITEM \"Second\"\n"
    "  END_TREE_VIEW\n";

TEST_F(RowDragTest, ATreeItemIsDraggedWithItsBranchToThePlaceOfTheItemUnderTheMouse)
{
    m_wizard.Answer("open_item", ACTION_NONE);
    Run(TREE, {
        [&] {
            SetForegroundWindow(m_wizard.m_hWnd);
            ExpandAll(Window("tree"));
            m_drag.Start(ItemPoint(Window("tree"), "Programs"), ItemPoint(Window("tree"), "Documents"));
        },
        m_drag.Done(),
        [&] {
            HWND hTree = Window("tree");
            // Dragged down: after the branch of the item it was dropped on;
            // the open branch stays open and the moved item is selected.
            EXPECT_EQ((std::vector<std::string>{"Documents", "-Letters", "Programs", "-Editor", "Music"}),
                      Outline(hTree));
            HTREEITEM hPrograms = FindItem(hTree, "Programs");
            ASSERT_NE(nullptr, hPrograms);
            EXPECT_EQ(hPrograms, Next(hTree, TVGN_CARET, NULL));
            EXPECT_NE(nullptr, FindItem(hTree, "Editor"));
            EXPECT_EQ(nullptr, GetCapture());
            EXPECT_EQ(nullptr, Next(hTree, TVGN_DROPHILITE, NULL));
            m_drag.Start(ItemPoint(hTree, "Editor"), ItemPoint(hTree, "Documents"));
        },
        m_drag.Done(),
        [&] {
            HWND hTree = Window("tree");
            // Dragged up from level 2: before the item, on its level; the
            // parent it left shows the image of an item without children.
            EXPECT_EQ((std::vector<std::string>{"Editor", "Documents", "-Letters", "Programs", "Music"}),
                      Outline(hTree));
            TVITEMA item = {};
            item.mask = TVIF_IMAGE;
            item.hItem = FindItem(hTree, "Programs");
            SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(2, item.iImage);
            // Its own branch is no place for an item.
            m_drag.Start(ItemPoint(hTree, "Documents"), ItemPoint(hTree, "Letters"));
        },
        m_drag.Done(),
        [&] {
            EXPECT_EQ((std::vector<std::string>{"Editor", "Documents", "-Letters", "Programs", "Music"}),
                      Outline(Window("tree")));
            // A tree without a drag word keeps its items.
            m_drag.Start(ItemPoint(Window("fixed"), "First"), ItemPoint(Window("fixed"), "Second"));
        },
        m_drag.Done(),
        [&] {
            EXPECT_EQ((std::vector<std::string>{"First", "Second"}), Outline(Window("fixed")));
            EXPECT_EQ(nullptr, GetCapture());
            // The records follow the window: the written lines build the
            // same tree, each item with its command.
            CNString csScript;
            static_cast<CNTreeView *>(m_wizard.GetBaseControl("tree"))->iWriteScript(csScript);
            std::string script = csScript.Ptr();
            size_t iItems = script.find("\nITEM");
            ASSERT_NE(std::string::npos, iItems);
            EXPECT_EQ("\nITEM '1,-1,-1' \"Editor\" :open_item (editor)"
                      "\nITEM '1,-1,-1' \"Documents\""
                      "\nITEM '2,-1,-1' \"Letters\""
                      "\nITEM '1,-1,-1' \"Programs\""
                      "\nITEM '1,-1,-1' \"Music\""
                      "\nEND_TREE_VIEW",
                      script.substr(iItems));
        },
    });
    // Selections the tree makes itself run no item command.
    EXPECT_TRUE(m_wizard.m_calls.empty());
}

TEST_F(RowDragTest, GlobalDragsAreDroppedThroughTheWizardsDropHooks)
{
    Run(std::string("  LISTVIEW 'rows' \"Name\" '100' \"No\" '60' 10 10 200 150 ,REPORT,GLOBAL_DRAG\n") + ROWS +
            "  LIST_FIELD 'target' \"x\" \"y\" 240 10 150 120\n"
            "  TREE_VIEW 'tree' 10 200 200 150 ,ROOTL,GLOBAL_R_DRAG\n"
            "    ITEM \"First\"\n"
            "    ITEM \"Second\"\n"
            "  END_TREE_VIEW\n",
        {
            [&] {
                SetForegroundWindow(m_wizard.m_hWnd);
                m_drag.Start(RowPoint(Window("rows"), 0), RowPoint(Window("rows"), 2));
            },
            m_drag.Done(),
            [&] {
                // The engine's hook drops the row into its own list view.
                ASSERT_EQ(1u, m_wizard.m_drops.size());
                EXPECT_EQ(Window("rows"), m_wizard.m_drops[0].hSource);
                EXPECT_FALSE(m_wizard.m_drops[0].bRight);
                EXPECT_EQ((std::vector<std::string>{"two", "three", "one", "four"}), FirstColumn(Window("rows")));
                // A wizard's own hook learns where on the frame the row was
                // dropped: here on another control.
                m_wizard.m_bPassOn = false;
                RECT rc;
                GetWindowRect(Window("target"), &rc);
                m_drag.Start(RowPoint(Window("rows"), 0), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
            },
            m_drag.Done(),
            [&] {
                ASSERT_EQ(2u, m_wizard.m_drops.size());
                POINT pt = m_wizard.m_drops[1].pt;
                ClientToScreen(m_wizard.m_hWnd, &pt);
                EXPECT_EQ(Window("target"), WindowFromPoint(pt));
                EXPECT_EQ((std::vector<std::string>{"two", "three", "one", "four"}), FirstColumn(Window("rows")));
                m_wizard.m_bPassOn = true;
                m_drag.Start(ItemPoint(Window("tree"), "First"), ItemPoint(Window("tree"), "Second"), true);
            },
            m_drag.Done(),
            [&] {
                ASSERT_EQ(3u, m_wizard.m_drops.size());
                EXPECT_EQ(Window("tree"), m_wizard.m_drops[2].hSource);
                EXPECT_TRUE(m_wizard.m_drops[2].bRight);
                EXPECT_EQ((std::vector<std::string>{"Second", "First"}), Outline(Window("tree")));
                EXPECT_EQ(nullptr, GetCapture());
            },
        });
}
}
