// Menu blocks and accelerator lines as the dialog body reads them: the
// entries and their styles, the errors of a block, the key descriptions,
// the lookups of entries, and the lines the writers give back.
#include "base/ResultCodes.h"
#include "controls/CNButton.h"
#include "controls/CNKeyAccelerators.h"
#include "controls/CNMenu.h"
#include "controls/CNRightMenu.h"
#include "controls/DialogInfo.h"
#include "tests/controls/DialogBodyFixture.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Shared by the tests that read, search and write back a menu bar, so a changed line here changes
// the names and texts they expect. It gathers the special cases in one block: a comment, a
// separator with styles, an entry with sub-items and a MENU without entries.
const char *const FILE_MENU_BAR =
    "MENU_BAR\n"
    "/ a comment line, passed over\n"
    "  MENU 'm_file' \"&File\", BOLD ACTION: Next()\n"
    "    SUBMENU 'm_open' \"&Open\tCtrl+O\", CHECKED ACTION: Open(a)\n"
    "    SUBMENU 'm_sep' \"SEPARATOR\", DISABLE, CHECKED, OWNER_DRAWN(empty.bmp)\n"
    "    SUBMENU 'm_recent' \"Recent\"\n"
    "    BEGIN\n"
    "      SUBMENU 'm_first' \"First\", DISABLE ACTION: First()\n"
    "      SUBMENU 'm_second' \"Second\"\n"
    "    END_SUBMENU\n"
    "  END_MENU\n"
    "  MENU 'm_help' \"Help\" ACTION: Help()\n"
    "  END_MENU\n"
    "END_MENUBAR\n";

std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

TEST(MenuReadTest, ABarHoldsItsMenusTheirEntriesAndTheirSubItems)
{
    // The button behind the block shows that the reader stops right after END_MENUBAR and goes on
    // with the next control.
    ParsedBody body(std::string(FILE_MENU_BAR) + "BUTTON 'after'\n");
    ASSERT_EQ(1, body.dialog.m_arMenus.GetSize());
    CNMenu *pMenu = body.dialog.m_arMenus[0];
    EXPECT_EQ((Names{"m_file", "m_help"}), ParsedBody::Names(pMenu->m_arItems));
    CNMenuItem *pFile = pMenu->m_arItems[0];
    EXPECT_EQ((Names{"m_open", "m_sep", "m_recent"}), ParsedBody::Names(pFile->m_arItems));
    EXPECT_EQ((Names{"m_first", "m_second"}), ParsedBody::Names(pFile->m_arItems[2]->m_arItems));
    // The MENU without entries is a command on the bar.
    EXPECT_EQ(0, pMenu->m_arItems[1]->m_arItems.GetSize());
    // The action is kept from just behind the colon, so its leading blank belongs to the expected
    // text.
    EXPECT_EQ(" Help()", Text(pMenu->m_arItems[1]->m_csAction));
    EXPECT_EQ("&Open\tCtrl+O", Text(pFile->m_arItems[0]->m_csCaption));
    EXPECT_EQ(" Open(a)", Text(pFile->m_arItems[0]->m_csAction));
    EXPECT_EQ((Names{"after"}), ParsedBody::Names(body.dialog.m_arButtons));
    EXPECT_TRUE(boxanswers::Shown().empty());
    // Menus are exercised by the random tester.
    ASSERT_LE(1, body.dialog.m_arTestable.GetSize());
    // The list of testable controls points to the very object held in m_arMenus, not to a copy of
    // it.
    EXPECT_EQ(pMenu, body.dialog.m_arTestable[0]);
}

TEST(MenuReadTest, StylesGiveTheEntryItsFlags)
{
    // An owner-drawn entry is known by its m_pOwnerDraw, not by a flag: the fourth case expects
    // MF_GRAYED and MF_CHECKED without MF_OWNERDRAW. The separator loses its styles and its
    // drawing data alike.
    struct Case
    {
        const char *szItem;
        UINT uFlags;
        bool bOwnerDrawn;
    };
    const Case cases[] = {
        {"SUBMENU 'a' \"A\"", 0, false},
        {"SUBMENU 'a' \"A\", DISABLE", MF_GRAYED, false},
        {"SUBMENU 'a' \"A\", CHECKED", MF_CHECKED, false},
        {"SUBMENU 'a' \"A\", DISABLE CHECKED OWNER_DRAWN", MF_GRAYED | MF_CHECKED, true},
        // SEPARATOR in the caption wins over every style.
        {"SUBMENU 'a' \"--SEPARATOR--\", DISABLE CHECKED OWNER_DRAWN(x.bmp)", MF_SEPARATOR, false},
        // In the styles it is no separator.
        {"SUBMENU 'a' \"A\", SEPARATOR", 0, false},
    };
    for (const Case &c : cases)
    {
        // The entry is wrapped in a context menu, the shortest block that can hold a SUBMENU
        // without a MENU around it.
        ParsedBody body(std::string("RIGHT_CLICK_MENU 'rm_x'\n") + c.szItem + "\nEND_RIGHT_CLICK_MENU\n");
        ASSERT_EQ(1, body.dialog.m_arRightMenus.GetSize()) << c.szItem;
        CNMenuItem *pItem = body.dialog.m_arRightMenus[0]->m_arItems[0];
        ASSERT_NE(nullptr, pItem) << c.szItem;
        EXPECT_EQ(c.uFlags, pItem->m_uFlags) << c.szItem;
        EXPECT_EQ(c.bOwnerDrawn, pItem->m_pOwnerDraw != nullptr) << c.szItem;
    }
}

// A 24-bit bitmap of the width and height, white.
std::string WhiteBitmap(int iWidth, int iHeight)
{
    // Rows of a bitmap are padded to a multiple of four bytes. A width of 7 takes 21 bytes, and
    // (21 + 3) & ~3 gives 24; with a height of 5 the pixels fill 120 bytes.
    int iStride = (iWidth * 3 + 3) & ~3;
    int iBody = iStride * iHeight;
    std::string bmp = "BM";
    // The numbers of a bitmap file are stored with the lowest byte first, so they are split by
    // shifting and do not depend on the layout of a structure in memory.
    auto Put32 = [&bmp](int v) {
        for (int i = 0; i < 4; ++i)
            bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto Put16 = [&bmp](int v) {
        bmp += static_cast<char>(v & 0xFF);
        bmp += static_cast<char>((v >> 8) & 0xFF);
    };
    // A file header of 14 bytes and an info header of 40 stand before the pixels, which gives the
    // offset 54. For 7 by 5 the whole file has 54 + 120 = 174 bytes. The fields have to follow in
    // exactly this order.
    Put32(54 + iBody);
    Put32(0);
    Put32(54);
    Put32(40);
    Put32(iWidth);
    // A positive height means that the rows run from the bottom up, which makes no difference in
    // an image of one colour.
    Put32(iHeight);
    // One plane and 24 bits for each pixel. The row length above reckons with three bytes a pixel,
    // so the two have to be changed together.
    Put16(1);
    Put16(24);
    Put32(0);
    Put32(iBody);
    Put32(2835);
    Put32(2835);
    Put32(0);
    Put32(0);
    // Fills the padding along with the pixels; readers skip the padding, so its value does not
    // matter.
    bmp += std::string(static_cast<size_t>(iBody), '\xFF');
    return bmp;
}

TEST(MenuReadTest, OwnerDrawnReadsBitmapColourAndFontInsideItsParentheses)
{
    TempDir dir(true);
    // Width and height differ, so a height taken for the width would be noticed in the checks for
    // 7.
    dir.Write("icon.bmp", WhiteBitmap(7, 5));
    ParsedBody body("RIGHT_CLICK_MENU 'rm_x'\n"
                    "SUBMENU 'a' \"A\", OWNER_DRAWN(icon.bmp RGB(10,20,300) B)\n"
                    "SUBMENU 'b' \"B\", OWNER_DRAWN(empty.bmp,RGB(1,2,3),I)\n"
                    "SUBMENU 'c' \"C\", OWNER_DRAWN(U) CHECKED\n"
                    "SUBMENU 'd' \"D\", OWNER_DRAWN(missing.bmp) UNDERLINE B\n"
                    "END_RIGHT_CLICK_MENU\n");
    ASSERT_EQ(1, body.dialog.m_arRightMenus.GetSize());
    const CNArray<CNMenuItem> &arItems = body.dialog.m_arRightMenus[0]->m_arItems;
    ASSERT_EQ(4, arItems.GetSize());
    const MenuOwnerDraw &a = *arItems[0]->m_pOwnerDraw;
    ASSERT_NE(nullptr, a.pBitmap);
    EXPECT_EQ(7, a.pBitmap->Width());
    EXPECT_EQ(7, a.iBitmapWidth);
    // A colour part has eight bits, so of 300 the low ones remain: 300 - 256 = 44. The value is
    // neither refused nor cut down to 255.
    EXPECT_EQ(RGB(10, 20, 300 & 0xFF), a.crText);
    EXPECT_EQ("BOLD", Text(a.csFont));
    EXPECT_EQ("A", Text(a.csCaption));
    // No bitmap of their own: the width of the last one loaded.
    const MenuOwnerDraw &b = *arItems[1]->m_pOwnerDraw;
    // 'b' gets no bitmap, yet its width is 7, because 'a' was read just before it. The width is
    // carried from entry to entry, so the order of the lines matters here.
    EXPECT_EQ(nullptr, b.pBitmap);
    EXPECT_EQ(7, b.iBitmapWidth);
    EXPECT_EQ(RGB(1, 2, 3), b.crText);
    EXPECT_EQ("ITALIC", Text(b.csFont));
    const MenuOwnerDraw &c = *arItems[2]->m_pOwnerDraw;
    EXPECT_EQ("UNDERLINE", Text(c.csFont));
    // Without an RGB part the text colour is black.
    EXPECT_EQ(RGB(0, 0, 0), c.crText);
    // CHECKED stands behind the closing parenthesis and still counts as a style, unlike the font
    // letters there.
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), arItems[2]->m_uFlags);
    // A letter after the parentheses is not read; a missing file loads nothing.
    const MenuOwnerDraw &d = *arItems[3]->m_pOwnerDraw;
    EXPECT_EQ(nullptr, d.pBitmap);
    EXPECT_EQ("", Text(d.csFont));

    // Clone returns the base type, and the cast below holds because the original is a CNMenuItem.
    // The copy must have a bitmap object of its own with the same content, not a pointer to the
    // original's.
    std::unique_ptr<BaseControl> pCopy(arItems[0]->Clone());
    CNMenuItem *pItem = static_cast<CNMenuItem *>(pCopy.get());
    ASSERT_NE(nullptr, pItem->m_pOwnerDraw);
    ASSERT_NE(nullptr, pItem->m_pOwnerDraw->pBitmap);
    EXPECT_NE(a.pBitmap.get(), pItem->m_pOwnerDraw->pBitmap.get());
    EXPECT_EQ(7, pItem->m_pOwnerDraw->pBitmap->Width());
}

TEST(MenuReadTest, BrokenBlocksAreReported)
{
    struct Case
    {
        const char *szBody;
        const char *szBox;      // the one syntax error box, or NULL for none
        int iMenus;             // menu bars and context menus read
        const char *szLogLine;  // or NULL
    };
    const Case cases[] = {
        {"MENU_BAR\nMENU 'a' \"A\"\nEND_MENU\n", "U  u liniji 1,nedostaje END_MENUBAR!", 0, NULL},
        {"RIGHT_CLICK_MENU 'rm'\nSUBMENU 'a' \"A\"\n", "U  u liniji 1,nedostaje END_RIGHT_CLICK_MENU!", 0,
         "EXIT: CNRightMenu::iReadScript -> return FUNCTION_ERROR"},
        // A MENU without its END_MENU, a BEGIN without its END_SUBMENU.
        {"MENU_BAR\nMENU 'a' \"A\"\nSUBMENU 'b' \"B\"\nEND_MENUBAR\n", "U  u liniji 4,neocekivan kraj skripte!", 1, NULL},
        {"RIGHT_CLICK_MENU 'rm'\nSUBMENU 'a' \"A\"\nBEGIN\nSUBMENU 'b' \"B\"\nEND_RIGHT_CLICK_MENU\n",
         "U  u liniji 5,neocekivan kraj skripte!", 1, NULL},
        {"MENU_BAR\nMENU 'a' \"A\"\nMENU 'b' \"B\"\nEND_MENU\nEND_MENUBAR\n", "U  u liniji 3,neocekivan kraj skripte!", 1,
         NULL},
        // An entry outside any MENU of a bar.
        {"MENU_BAR\nSUBMENU 'b' \"B\"\nEND_MENUBAR\n", "U  u liniji 2,neocekivan kraj skripte!", 1, NULL},
        {"MENU_BAR\nEND_MENUBAR\n", NULL, 1, NULL},
    };
    for (const Case &c : cases)
    {
        // Boxes and log start afresh for each case, so the count of one box and the log line
        // belong to that case alone.
        boxanswers::Clear();
        TempDir dir(true);
        dir.Write("execution.log", "");
        // With NULL in the place where another test passes "keys.wiz", the expected texts name no
        // file, and two blanks stand where it would be.
        ParsedBody body(c.szBody, NULL);
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        if (c.szBox)
        {
            ASSERT_EQ(1u, boxes.size()) << c.szBody;
            EXPECT_EQ(c.szBox, boxes[0].text) << c.szBody;
        }
        else
        {
            EXPECT_TRUE(boxes.empty()) << c.szBody;
        }
        // Each body holds one kind of block, so the sum serves both the bars and the context
        // menus.
        EXPECT_EQ(c.iMenus, body.dialog.m_arMenus.GetSize() + body.dialog.m_arRightMenus.GetSize()) << c.szBody;
        if (c.szLogLine)
        {
            EXPECT_NE(std::string::npos, ReadExecutionLog().find(c.szLogLine)) << c.szBody;
        }
    }
}

TEST(MenuReadTest, EntriesAreFoundByNameAtEveryLevel)
{
    // The button has the same name as an entry of the bar, to show which of the two the search
    // finds.
    ParsedBody body(std::string("BUTTON 'm_open' \"a button first\"\n") + FILE_MENU_BAR +
                    "RIGHT_CLICK_MENU 'rm_list1'\n"
                    "SUBMENU 'r_top' \"Top\"\n"
                    "BEGIN\n"
                    "SUBMENU 'r_deep' \"Deep\"\n"
                    "END_SUBMENU\n"
                    "END_RIGHT_CLICK_MENU\n");
    // The names stand for each level: menus of the bar, their entries, the sub-items after BEGIN,
    // the context menu itself and its entries. "m_open" is left out, since that name leads to the
    // button.
    for (const char *szName : {"m_file", "m_help", "m_sep", "m_recent", "m_second", "rm_list1", "r_top", "r_deep"})
    {
        BaseControl *pFound = body.dialog.GetBaseControl(szName);
        ASSERT_NE(nullptr, pFound) << szName;
        EXPECT_EQ(szName, Text(pFound->m_csName));
    }
    // Buttons come before menus in the search.
    EXPECT_EQ(KIND_BUTTON, body.dialog.GetBaseControl("m_open")->m_iKind);
    EXPECT_EQ(KIND_RIGHTMENU, body.dialog.GetBaseControl("rm_list1")->m_iKind);
}

TEST(MenuReadTest, WrittenBlocksReadBackToTheSameMenus)
{
    ParsedBody first(std::string(FILE_MENU_BAR) +
                     "RIGHT_CLICK_MENU 'rm_list1'\n"
                     "SUBMENU 'r_top' \"Top \\\"quoted\\\"\", CHECKED ACTION: Back()\n"
                     "BEGIN\n"
                     "SUBMENU 'r_deep' \"Deep\"\n"
                     "END_SUBMENU\n"
                     "SUBMENU 'r_sep' \"SEPARATOR\"\n"
                     "END_RIGHT_CLICK_MENU\n");
    ASSERT_EQ(1, first.dialog.m_arMenus.GetSize());
    ASSERT_EQ(1, first.dialog.m_arRightMenus.GetSize());
    CNString csBar, csRight;
    first.dialog.m_arMenus[0]->iWriteScript(csBar);
    first.dialog.m_arRightMenus[0]->iWriteScript(csRight);
    // The writer lays the block out anew: the comment line is gone and each level is indented by
    // one tab. Captions, styles and actions keep the text they were read with.
    EXPECT_EQ("MENU_BAR\n"
              "\tMENU 'm_file' \"&File\", BOLD ACTION: Next()\n"
              "\t\tSUBMENU 'm_open' \"&Open\tCtrl+O\", CHECKED ACTION: Open(a)\n"
              "\t\tSUBMENU 'm_sep' \"SEPARATOR\", DISABLE, CHECKED, OWNER_DRAWN(empty.bmp)\n"
              "\t\tSUBMENU 'm_recent' \"Recent\"\n"
              "\t\tBEGIN\n"
              "\t\t\tSUBMENU 'm_first' \"First\", DISABLE ACTION: First()\n"
              "\t\t\tSUBMENU 'm_second' \"Second\"\n"
              "\t\tEND_SUBMENU\n"
              "\tEND_MENU\n"
              "\tMENU 'm_help' \"Help\" ACTION: Help()\n"
              "\tEND_MENU\n"
              "END_MENUBAR",
              Text(csBar));
    // The written text does not end in a line break, so one is added after each block to keep the
    // second from joining the last line of the first.
    ParsedBody second(Text(csBar) + "\n" + Text(csRight) + "\n");
    ASSERT_EQ(1, second.dialog.m_arMenus.GetSize());
    ASSERT_EQ(1, second.dialog.m_arRightMenus.GetSize());
    CNString csBarAgain, csRightAgain;
    second.dialog.m_arMenus[0]->iWriteScript(csBarAgain);
    second.dialog.m_arRightMenus[0]->iWriteScript(csRightAgain);
    // The second writing is compared with the first and not with the source, whose layout differs.
    // Equal texts show that reading a written block loses nothing the writer puts out.
    EXPECT_EQ(Text(csBar), Text(csBarAgain));
    EXPECT_EQ(Text(csRight), Text(csRightAgain));
    // Reading takes the backslashes from the inner quotes, so the writer has to put them back for
    // the second reading to arrive at this caption.
    EXPECT_EQ("Top \"quoted\"", Text(second.dialog.m_arRightMenus[0]->m_arItems[0]->m_csCaption));

    // A copy writes the same lines.
    std::unique_ptr<BaseControl> pCopy(first.dialog.m_arMenus[0]->Clone());
    CNString csCopy;
    pCopy->iWriteScript(csCopy);
    EXPECT_EQ(Text(csBar), Text(csCopy));
}

TEST(AcceleratorTest, KeyDescriptionsGiveFlagsAndCode)
{
    struct Case
    {
        const char *szKey;
        bool bMarker;
        BYTE bFlags;
        WORD wKey;
    };
    // The function keys count up from F1 = 112, so F4 is 112 + 3 = 115 and F12 is 123; F13 is not
    // accepted and gives 0. A single character after "VK_" is its own code, two that name no
    // function key give 0. "Ctr" is also found in "Ctrl", and a blank before "VK_" does as well as
    // a plus. FVIRTKEY is set in each case, even without the marker.
    const Case cases[] = {
        {"Ctr+Shift+VK_S", true, FVIRTKEY | FCONTROL | FSHIFT, 'S'},
        {"Alt+VK_F4", true, FVIRTKEY | FALT, 115},
        {"VK_F1", true, FVIRTKEY, 112},
        {"VK_F12", true, FVIRTKEY, 123},
        {"VK_F13", true, FVIRTKEY, 0},
        {"VK_AB", true, FVIRTKEY, 0},
        {"Ctrl+VK_A", true, FVIRTKEY | FCONTROL, 'A'},
        // More than three characters: the first one.
        {"VK_DELETE", true, FVIRTKEY, 'D'},
        {"Shift+Alt+Ctr VK_HOME", true, FVIRTKEY | FCONTROL | FALT | FSHIFT, 'H'},
        {"VK_", true, FVIRTKEY, 0},
        {"Ctr+S", false, FVIRTKEY | FCONTROL, 0},
        {"", false, FVIRTKEY, 0},
    };
    for (const Case &c : cases)
    {
        // The key starts at 1, so an expected 0 must have been written by the parser and cannot be
        // left over from the start.
        BYTE bFlags = 0;
        WORD wKey = 1;
        EXPECT_EQ(c.bMarker, CNKeyAccelerators::bParseKey(c.szKey, bFlags, wKey)) << c.szKey;
        EXPECT_EQ(c.bFlags, bFlags) << c.szKey;
        EXPECT_EQ(c.wKey, wKey) << c.szKey;
    }
}

TEST(AcceleratorTest, LinesFillTheDialogsTableAndTheEnginesGlobalOne)
{
    ParsedBody body("ACCELERATOR \"Ctr+VK_N\" ACTION: Next()\n"
                    "GLOBAL_ACCELERATOR \"VK_F2\" ACTION: Help(global)\n"
                    "ACCELERATOR \"Ctr+N\" ACTION: Back()\n",
                    "keys.wiz");
    ASSERT_NE(nullptr, body.dialog.m_pAccelerators);
    const CNArray<AcceleratorEntry> &arEntries = body.dialog.m_pAccelerators->m_arEntries;
    // The global line between the two goes elsewhere, so the second entry here comes from the
    // third line of the body.
    ASSERT_EQ(2, arEntries.GetSize());
    EXPECT_EQ('N', arEntries[0]->wKey);
    EXPECT_EQ(" Next()", Text(arEntries[0]->csCommand));
    // Without "VK_": reported, and added with the code 0.
    EXPECT_EQ(0, arEntries[1]->wKey);
    EXPECT_EQ(" Back()", Text(arEntries[1]->csCommand));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("U datoteci keys.wiz, u liniji 3,nedostaje VK_!", boxes[0].text);
    // The dialog that holds the global line keeps no table for it. The entry lands in the engine's
    // global dialog, from where it is fetched below.
    EXPECT_EQ(nullptr, body.dialog.m_pGlobalAccelerators);
    CNKeyAccelerators *pGlobal = body.engine.GetGlobalDialog()->m_pGlobalAccelerators.get();
    ASSERT_NE(nullptr, pGlobal);
    ASSERT_EQ(1, pGlobal->m_arEntries.GetSize());
    // F2 follows F1 = 112.
    EXPECT_EQ(113, pGlobal->m_arEntries[0]->wKey);

    // The lines read back to the same entries.
    CNString csLines, csGlobal;
    body.dialog.m_pAccelerators->iWriteScript(csLines);
    pGlobal->iWriteScript(csGlobal);
    // The key is written from the text that was read and not from flags and code: the second entry
    // has the code 0, from which its N could not be regained.
    EXPECT_EQ("ACCELERATOR \"Ctr+VK_N\" ACTION: Next()\nACCELERATOR \"Ctr+N\" ACTION: Back()", Text(csLines));
    EXPECT_EQ("GLOBAL_ACCELERATOR \"VK_F2\" ACTION: Help(global)", Text(csGlobal));
    boxanswers::Clear();
    ParsedBody again(Text(csLines) + "\n");
    ASSERT_NE(nullptr, again.dialog.m_pAccelerators);
    CNString csAgain;
    again.dialog.m_pAccelerators->iWriteScript(csAgain);
    EXPECT_EQ(Text(csLines), Text(csAgain));
}

TEST(AcceleratorTest, TablesNumberTheirEntriesFromTheCounterAtEachCreation)
{
    ParsedBody body("ACCELERATOR \"VK_A\" ACTION: A()\nACCELERATOR \"VK_B\" ACTION: B()\n");
    CNKeyAccelerators &table = *body.dialog.m_pAccelerators;
    // Entries have no ids until the table is created, so nothing is found yet.
    EXPECT_EQ(nullptr, table.Find(501));
    int iNewIDNum = 501;
    // The counter is passed by reference and moves on by one for each entry: A gets 501, B gets
    // 502, and 503 is left for whatever is created next.
    ASSERT_EQ(EVERYTHING_IS_OK, table.iCreate(iNewIDNum));
    EXPECT_NE(nullptr, table.Handle());
    EXPECT_EQ(503, iNewIDNum);
    ASSERT_NE(nullptr, table.Find(502));
    EXPECT_EQ(" B()", Text(table.Find(502)->csCommand));
    iNewIDNum = 510;
    // Creating the table again renumbers the same entries from the new counter, A to 510 and B to
    // 511. The old ids stop working, so a caller must not keep them across a creation.
    table.iCreate(iNewIDNum);
    EXPECT_EQ(nullptr, table.Find(502));
    EXPECT_EQ(" A()", Text(table.Find(510)->csCommand));
}

TEST(MenuReadTest, ReadersWithoutTheirLinesLogIt)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    char *szNull = NULL;
    char szLine[] = "MENU_BAR";
    CNMenu menu;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, menu.iReadScript(NULL, szNull));
    CNRightMenu right;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, right.iReadScript(NULL, szNull));
    // The context menu checks its two arguments one after the other. With the first line given,
    // the missing next line is reported by a message of its own.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, right.iReadScript(szLine, szNull));
    CNKeyAccelerators keys;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, keys.iReadScript(NULL));
    // Called on a CNMenu, but logged under CNBaseMenu, where the two owner-draw handlers check
    // their window. They differ in their answer to a null window: an error code here, FALSE from
    // OnDrawItem.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, menu.iOnMeasureItem(NULL, NULL, NULL));
    EXPECT_FALSE(menu.OnDrawItem(NULL, NULL, NULL));
    DialogInfo dialog;
    // The first line alone is not enough: AddMenu also needs the pointer passed second, which its
    // message calls end.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, dialog.AddMenu(szLine, NULL));
    // The log is read once, after all the calls. The texts are searched for exactly as they are
    // logged, including the uneven blanks around the arrows, so a reworded message has to be
    // changed here too.
    std::string log = ReadExecutionLog();
    for (const char *szLogLine : {
             "ERROR: CNMenu-> !szClassLines -> return PRECONDITIONS_NOT_VALID",
             "ERROR: CNRightMenu::iReadScript -> !szLine -> return PRECONDITIONS_NOT_VALID",
             "ERROR: CNRightMenu::iReadScript -> !szNextLine -> return PRECONDITIONS_NOT_VALID",
             "ERROR: CNKeyAccelerators -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
             "ERROR: CNBaseMenu::iOnMeasureItem -> !hWnd-> return PRECONDITIONS_NOT_VALID",
             "ERROR: CNBaseMenu::OnDrawItem -> !hWnd-> return FALSE",
             "ERROR: DialogInfo::AddMenu -> !end -> return PRECONDITIONS_NOT_VALID"})
        EXPECT_NE(std::string::npos, log.find(szLogLine)) << szLogLine;
}
}
