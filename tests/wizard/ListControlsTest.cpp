// List fields and combo boxes in a real frame window: the hidden shortcut
// lists read by index, the saves of selections with the list rebuilt from
// the window, the combo's most-recently-used order, owner-drawn items, their
// events, and a drag in a drag list with real mouse input.
#include "base/ResultCodes.h"
#include "controls/CNCombo.h"
#include "controls/CNListBox.h"
#include "controls/DialogInfo.h"
#include "tests/controls/TestCanvas.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/MouseDrag.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Runs scripted dialogs with list fields and combo boxes and compares three views of each control:
// the items in its window, the items in its object, and the variable saved when the dialog is
// left. The steps change selections by message or by real mouse input, post ID_NEXT or ID_BACK,
// and wait with Until for the page to turn before they read the results. Several tests look at the
// control's object again after the run, when its window no longer exists. The static helpers turn
// window items and object items into string vectors, so that a whole list is compared at once.
class ListControlsTest : public testing::Test
{
protected:
    ListControlsTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // The texts of a list field's or a combo's window items.
    static std::vector<std::string> WindowItems(HWND hWnd, bool bCombo)
    {
        std::vector<std::string> items;
        // On an error the count is -1, the loop does not run and the result is empty.
        LRESULT lCount = SendMessageA(hWnd, bCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < lCount; ++i)
        {
            // LB_GETTEXT and CB_GETLBTEXT take no buffer size, so this helper is for texts of up
            // to 255 characters. The drag test with the long item asks for the text's length
            // instead.
            char szItem[256] = "";
            SendMessageA(hWnd, bCombo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(szItem));
            items.push_back(szItem);
        }
        return items;
    }

    // An item without text becomes an empty string, as a std::string cannot be built from a null
    // pointer.
    static std::vector<std::string> Items(const CNArray<CNString> &arItems)
    {
        std::vector<std::string> items;
        for (int i = 0; i < arItems.GetSize(); ++i)
            items.push_back(arItems[i]->Ptr() ? arItems[i]->Ptr() : "");
        return items;
    }

    // Joins text and image number, as in "fr/2", so that an item moved without its image shows up
    // as a difference.
    static std::vector<std::string> ComboItems(const CNCombo &combo)
    {
        std::vector<std::string> items;
        for (int i = 0; i < combo.m_arItems.GetSize(); ++i)
            items.push_back(std::string(combo.m_arItems[i]->csText.Ptr()) + "/" +
                            std::to_string(combo.m_arItems[i]->iImage));
        return items;
    }

    // Declared first, so the directory outlives the wizard that works in it.
    TempDir m_dir;
    ScriptedWizard m_wizard;
};

// The copy dialog of the install script holds two hidden shortcut lists;
// the finalisation reads their items by index.
TEST_F(ListControlsTest, HiddenShortcutListsAreReadByIndex)
{
    TestDialog dialog;
    dialog.name = "copy";
    dialog.body =
        "  LIST_FIELD 'program' \"desktop_shortcut\" \"<%program_folder%>\" \"Lumvane.exe\" \"Lumvane.lnk\" "
        "\"Location:\" 0 0 0 0 ,HIDE\n"
        "  LIST_FIELD 'deinstall' \"programs_folder\" \"<%program_folder%>\" \"UnInstall.exe\" "
        "\"Uninstall Lumvane files.lnk\" \"Location:\" 0 0 0 0 ,HIDE\n";
    CQuelmWizard &w = m_wizard;
    const std::vector<std::string> program = {"desktop_shortcut", "<%program_folder%>", "Lumvane.exe", "Lumvane.lnk",
                                              "Location:"};
    WizardDriver::Run(w, Script({dialog}), {[&] {
        HWND hList = WizardDriver::Window(w, "program");
        ASSERT_NE(nullptr, hList);
        EXPECT_FALSE(IsWindowVisible(hList));
        // The placeholder "<%program_folder%>" is expected as written: the list holds it
        // unexpanded.
        EXPECT_EQ(program, WindowItems(hList, false));
        CNString csItem;
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(EVERYTHING_IS_OK, w.iGetListItem("program", i, csItem));
            EXPECT_EQ(program[i], csItem.Ptr());
        }
        EXPECT_EQ(EVERYTHING_IS_OK, w.iGetListItem("deinstall", 3, csItem));
        EXPECT_STREQ("Uninstall Lumvane files.lnk", csItem.Ptr());
        // Out of range, negative, and no such list: logged, nothing read.
        EXPECT_EQ(FUNCTION_ERROR, w.iGetListItem("program", 5, csItem));
        // The failed read has emptied the string, which still held the text of the "deinstall"
        // item read before.
        EXPECT_STREQ("", csItem.Ptr());
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, w.iGetListItem("program", -1, csItem));
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, w.iGetListItem("missing", 0, csItem));
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, w.iGetListItem("", 0, csItem));
        // The failed reads have left the window's five items in place.
        EXPECT_EQ(5, SendMessageA(hList, LB_GETCOUNT, 0, 0));
    }});
    // The messages tell the refusals apart: index 5 fails when the window answers LB_ERR, while -1
    // is turned away by a check of its own.
    EXPECT_TRUE(LogHas("EXIT: CNListBox::GetText LB_ERR == iLen -> return FUNCTION_ERROR"));
    EXPECT_TRUE(LogHas("ERROR: CNListBox::GetText -> index<0 -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iGetListItem -> no list named missing -> return PRECONDITIONS_NOT_VALID"));
    // With the window gone the list answers from its items.
    CNString csItem;
    // The dialog is named explicitly here, as the run is over. Index 2 must give the same text as
    // it did from the window.
    EXPECT_EQ(EVERYTHING_IS_OK, w.iGetListItem("program", 2, csItem, w.m_arDialogs[0]));
    EXPECT_STREQ("Lumvane.exe", csItem.Ptr());
}

// A MULTIPLE_SEL list saves each selected item after the character with
// code 1; a single-selection list its selected item or nothing. The items
// that a command added stay with the list.
TEST_F(ListControlsTest, SavesWriteTheSelectionAndKeepTheWindowsItems)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].body = "  LIST_FIELD 'langs' \"en\" \"de\" \"fr\" \"cs\" 10 10 100 80 ,MULTIPLE_SEL\n"
                      "  LIST_FIELD 'single' \"a\" \"b\" 120 10 100 80\n"
                      "  LIST_FIELD 'first' \"x\" \"y\" 230 10 100 80\n";
    dialogs[1].name = "two";
    CQuelmWizard &w = m_wizard;
    // "single" starts with a value, so an empty variable later proves that the save wrote the
    // missing selection and did not skip it.
    WizardDriver::Run(w, Script(dialogs, "single=\"before\"\n"), {
        [&] {
            HWND hLangs = WizardDriver::Window(w, "langs");
            // The first item starts selected, also in a MULTIPLE_SEL list.
            EXPECT_EQ(1, SendMessageA(hLangs, LB_GETSELCOUNT, 0, 0));
            // The preselected first item is cleared, which leaves indexes 1 and 3, "de" and "cs",
            // as the selection to save.
            SendMessageA(hLangs, LB_SETSEL, FALSE, 0);
            SendMessageA(hLangs, LB_SETSEL, TRUE, 1);
            SendMessageA(hLangs, LB_SETSEL, TRUE, 3);
            // The new item goes in at the end and is not selected, so it must appear among the
            // items but not in the saved variable.
            w.CWSendMessage("langs", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("it"));
            // An index of -1 removes the selection of a single-selection list.
            SendMessageA(WizardDriver::Window(w, "single"), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            WizardDriver::Post(w, ID_NEXT);
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 2; }),
        [&] {
            // The literals are split because "d", "e" and "c" are hexadecimal digits: written
            // together, they would be read as part of the \x01 escape.
            EXPECT_EQ("\x01" "de" "\x01" "cs", WizardDriver::Variable(w, "langs"));
            EXPECT_EQ("", WizardDriver::Variable(w, "single"));
            // Nobody touched this list, so it saves its preselected first item.
            EXPECT_EQ("x", WizardDriver::Variable(w, "first"));
            WizardDriver::Post(w, ID_BACK);
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 1; }),
        [&] {
            // The window is a new one after the way back; the added "it" shows that its items were
            // taken over from the old one.
            EXPECT_EQ((std::vector<std::string>{"en", "de", "fr", "cs", "it"}),
                      WindowItems(WizardDriver::Window(w, "langs"), false));
        },
    });
    // The object holds the added item too, not just the window it last had.
    CNListBox *pLangs = static_cast<CNListBox *>(w.m_arDialogs[0]->GetBaseControl("langs"));
    EXPECT_EQ((std::vector<std::string>{"en", "de", "fr", "cs", "it"}), Items(pLangs->m_arItems));
}

// The chosen item comes first the next time; NO_REORDER_LIST keeps the
// order, NO_VAR_SAVE the variable. An image combo keeps each item's image.
TEST_F(ListControlsTest, CombosPutTheLastChoiceFirstUnlessTheyKeepTheirOrder)
{
    // The dropped list of a combo is a window of its own.
    watchdog::AllowWindows allow({}, {"ComboLBox"});
    // The script names "flags.bmp" without a folder, while the file is written to "pict".
    CreateDirectoryA((m_dir / "pict").c_str(), NULL);
    // At 60 by 20 the bitmap has room for three square images, for the image numbers 0 to 2.
    WriteBmp(m_dir / "pict\\flags.bmp", 60, 20, [](int x, int) { return RGB(x * 4, 100, 200); });
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].body = "  COMBO_FIELD 'mru' \"A\" \"B\" \"C\" 10 10 100 20\n"
                      "  COMBO_FIELD 'fixed' \"A\" \"B\" \"C\" 120 10 100 20 ,NO_REORDER_LIST\n"
                      "  COMBO_FIELD 'nosave' \"A\" \"B\" 230 10 100 20 ,NO_VAR_SAVE\n"
                      "  COMBO_FIELD 'many' \"1\" \"2\" \"3\" \"4\" \"5\" \"6\" \"7\" \"8\" \"9\" \"10\" 120 150 100 20\n"
                      "  COMBO_FIELD 'flags' \"de\"'0' \"en\"'1' \"fr\"'2' 10 150 100 20 ,IMAGE_COMBO \"flags.bmp\"\n";
    dialogs[1].name = "two";
    CQuelmWizard &w = m_wizard;
    // "nosave" has a value from the start, which has to survive although another item is chosen in
    // the combo.
    WizardDriver::Run(w, Script(dialogs, "nosave=\"keep\"\n"), {
        [&] {
            HWND hMru = WizardDriver::Window(w, "mru");
            // Declared 20 high, a combo of many items opens about 100 high:
            // its own field and the dropped list below it.
            EXPECT_EQ(CNCombo::MIN_DROPPED_HEIGHT, w.GetBaseControl("mru")->Geometry(ControlGeometry::HEIGHT));
            HWND hMany = WizardDriver::Window(w, "many");
            RECT rcCombo, rcList;
            GetWindowRect(hMany, &rcCombo);
            SendMessageA(hMany, CB_SHOWDROPDOWN, TRUE, 0);
            // GetComboBoxInfo fails unless cbSize is set. It is needed for the handle of the
            // dropped list, which is not a child of the combo.
            COMBOBOXINFO info = {};
            info.cbSize = sizeof(info);
            ASSERT_TRUE(GetComboBoxInfo(hMany, &info));
            GetWindowRect(info.hwndList, &rcList);
            // The system shortens the list to whole items.
            EXPECT_LE(rcList.bottom - rcCombo.top, CNCombo::MIN_DROPPED_HEIGHT);
            // Rounding down to whole items may cost less than 20 pixels: with a limit of 100,
            // heights from 81 to 100 pass.
            EXPECT_GT(rcList.bottom - rcCombo.top, CNCombo::MIN_DROPPED_HEIGHT - 20);
            SendMessageA(hMany, CB_SHOWDROPDOWN, FALSE, 0);
            EXPECT_EQ(0, SendMessageA(hMru, CB_GETCURSEL, 0, 0));
            // Item 1 is "B" in all three combos. CB_SETCURSEL sends the parent no CBN_SELCHANGE,
            // so the save has to read the choice from the window.
            for (const char *szName : {"mru", "fixed", "nosave"})
                SendMessageA(WizardDriver::Window(w, szName), CB_SETCURSEL, 1, 0);
            HWND hFlags = WizardDriver::Window(w, "flags");
            char szClass[32] = "";
            GetClassNameA(hFlags, szClass, sizeof(szClass));
            // Images need the extended combo class; the CBEM_ messages used below belong to it.
            EXPECT_STREQ(WC_COMBOBOXEXA, szClass);
            EXPECT_NE(nullptr, reinterpret_cast<HIMAGELIST>(SendMessageA(hFlags, CBEM_GETIMAGELIST, 0, 0)));
            SendMessageA(hFlags, CB_SETCURSEL, 2, 0);
            WizardDriver::Post(w, ID_NEXT);
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 2; }),
        [&] {
            EXPECT_EQ("B", WizardDriver::Variable(w, "mru"));
            EXPECT_EQ("B", WizardDriver::Variable(w, "fixed"));
            EXPECT_EQ("keep", WizardDriver::Variable(w, "nosave"));
            EXPECT_EQ("fr", WizardDriver::Variable(w, "flags"));
            WizardDriver::Post(w, ID_BACK);
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 1; }),
        [&] {
            // "B" moves to the front and the others keep their order among themselves: A, B, C
            // becomes B, A, C.
            EXPECT_EQ((std::vector<std::string>{"B", "A", "C"}), WindowItems(WizardDriver::Window(w, "mru"), true));
            EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), WindowItems(WizardDriver::Window(w, "fixed"), true));
            EXPECT_EQ((std::vector<std::string>{"A", "B"}), WindowItems(WizardDriver::Window(w, "nosave"), true));
            CNCombo *pFlags = static_cast<CNCombo *>(w.GetBaseControl("flags"));
            // Each image number travels with its text, so the first item now has image 2 and not
            // 0.
            EXPECT_EQ((std::vector<std::string>{"fr/2", "de/0", "en/1"}), ComboItems(*pFlags));
            COMBOBOXEXITEMA item = {};
            // Asks for the image alone, to check that the window agrees with the control's own
            // items.
            item.mask = CBEIF_IMAGE;
            item.iItem = 0;
            SendMessageA(pFlags->m_hWnd, CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(2, item.iImage);
        },
    });
}

// The events of list fields and combos: their names, the suffixes of their
// notifications and their action texts.
TEST_F(ListControlsTest, SelectionsAndDropDownsRaiseTheirEvents)
{
    TestDialog dialog;
    dialog.name = "one";
    dialog.body = "  LIST_FIELD 'lst' \"a\" \"b\" 10 10 100 80 ACTION (l)\n"
                  "  LIST_FIELD 'quiet' \"a\" 120 10 100 80\n"
                  "  COMBO_FIELD 'cmb' \"x\" \"y\" 230 10 100 20 ,EDIT ACTION (c)\n";
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script({dialog}), {[&] {
        // Sends the frame the WM_COMMAND a control would send: identifier in the low word, code in
        // the high word, window in lParam. No selection really changes.
        auto Notify = [&](const char *szName, WORD wCode) {
            BaseControl *pControl = w.GetBaseControl(szName);
            SendMessageA(w.m_hWnd, WM_COMMAND, MAKEWPARAM(pControl->m_uId, wCode),
                         reinterpret_cast<LPARAM>(pControl->m_hWnd));
        };
        Notify("lst", LBN_SELCHANGE);
        Notify("lst", LBN_DBLCLK);
        // This list declares no ACTION, so its notification must leave no call.
        Notify("quiet", LBN_SELCHANGE);
        Notify("cmb", CBN_SELCHANGE);
        Notify("cmb", CBN_EDITCHANGE);
        Notify("cmb", CBN_EDITUPDATE);
        Notify("cmb", CBN_DROPDOWN);
        Notify("cmb", CBN_CLOSEUP);
        // SendMessageA returns after the frame has handled the message, so the calls can be read
        // at once. Eight notifications give seven names, as "quiet" adds none.
        EXPECT_EQ((std::vector<std::string>{"lst_OnSelChange", "lst_OnDoubleClick", "cmb_OnSelChange",
                                            "cmb_OnEditChange", "cmb_OnEditUpdate", "cmb_OnDropDown", "cmb_OnDropUp"}),
                  m_wizard.CallNames());
        // The text in brackets after ACTION arrives as the call's parameter.
        EXPECT_EQ("l", m_wizard.m_calls[0].param);
    }});
}

// A real drag with the mouse, played by a worker thread so that the list's
// own drag loops run meanwhile: the first item dragged onto the fourth lands
// third, and the save takes the new order.
TEST_F(ListControlsTest, ARealDragReordersADragList)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].body = "  LIST_FIELD 'order' \"alpha\" \"beta\" \"gamma\" \"delta\" 10 10 150 120 ,DRAG\n";
    dialogs[1].name = "two";
    CQuelmWizard &w = m_wizard;
    // The thread, the flag and the points live outside the steps, because the worker goes on using
    // them after the step that started it has returned.
    std::thread worker;
    std::atomic<bool> bDone(false);
    POINT ptFrom = {}, ptTo = {};
    WizardDriver::Run(w, Script(dialogs), {
        [&] {
            HWND hList = WizardDriver::Window(w, "order");
            CNListBox *pList = static_cast<CNListBox *>(w.GetBaseControl("order"));
            EXPECT_NE(0u, pList->m_uDragListMessage);
            // Real mouse input goes to whatever window lies under the pointer, so the frame has to
            // be in front.
            SetForegroundWindow(w.m_hWnd);
            // Gives a screen point inside the item, 20 pixels from its left edge and at half its
            // height.
            auto ItemPoint = [&](int iItem) {
                RECT rc = {};
                SendMessageA(hList, LB_GETITEMRECT, iItem, reinterpret_cast<LPARAM>(&rc));
                POINT pt = {rc.left + 20, (rc.top + rc.bottom) / 2};
                ClientToScreen(hList, &pt);
                return pt;
            };
            // Both points are worked out before the worker starts, so the worker never has to ask
            // the list for anything.
            ptFrom = ItemPoint(0);
            ptTo = ItemPoint(3);
            worker = std::thread([&] {
                auto Mouse = [](DWORD dwFlags, POINT pt) {
                    INPUT input = {};
                    input.type = INPUT_MOUSE;
                    // Absolute input maps the screen to 65536 units, and rounding up keeps the
                    // pixel exact. On a screen 1920 wide, x = 100 gives 3414, which maps back to
                    // 100; rounded down, 3413 would give 99.
                    input.mi.dx = (pt.x * 65536 + GetSystemMetrics(SM_CXSCREEN) - 1) / GetSystemMetrics(SM_CXSCREEN);
                    input.mi.dy = (pt.y * 65536 + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN);
                    input.mi.dwFlags = dwFlags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
                    SendInput(1, &input, sizeof(input));
                    // Leaves the list time to handle each event before the next one arrives.
                    Sleep(60);
                };
                // Brings the pointer over the item before the button goes down.
                Mouse(0, ptFrom);
                Mouse(MOUSEEVENTF_LEFTDOWN, ptFrom);
                // The way is covered in eighths, the last of which is ptTo itself, so the list
                // sees a moving pointer and not a single jump.
                for (int i = 1; i <= 8; ++i)
                    Mouse(0, POINT{ptFrom.x, ptFrom.y + (ptTo.y - ptFrom.y) * i / 8});
                Mouse(MOUSEEVENTF_LEFTUP, ptTo);
                // Set after the last event and its pause; the Until step polls it, and it is
                // atomic because two threads use it.
                bDone = true;
            });
        },
        WizardDriver::Until([&] { return bDone.load(); }),
        [&] {
            // The dragged item is inserted before the one it is dropped on. With "alpha" taken
            // out, "delta" stands at index 2, and "alpha" takes that place.
            EXPECT_EQ((std::vector<std::string>{"beta", "gamma", "alpha", "delta"}),
                      WindowItems(WizardDriver::Window(w, "order"), false));
            WizardDriver::Post(w, ID_NEXT);
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 2; }),
        [&] { EXPECT_EQ("alpha", WizardDriver::Variable(w, "order")); },
    });
    // If the first step never started the worker there is nothing to join; a thread that is still
    // joinable when destroyed would end the program.
    if (worker.joinable())
        worker.join();
    CNListBox *pList = static_cast<CNListBox *>(w.m_arDialogs[0]->GetBaseControl("order"));
    EXPECT_EQ((std::vector<std::string>{"beta", "gamma", "alpha", "delta"}), Items(pList->m_arItems));
}

// A drag moves an item whole, its text however long and its data, never a
// shortened text in its place.
TEST_F(ListControlsTest, ADraggedItemMovesWholeWhateverTheLengthOfItsText)
{
    // 4 + 396 = 400 characters, more than a 256-byte buffer such as the one in WindowItems could
    // hold.
    const std::string long_text = "long" + std::string(396, 'x');
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].body = "  LIST_FIELD 'order' \"first\" \"" + long_text + "\" \"last\" 10 10 150 120 ,DRAG\n";
    dialogs[1].name = "two";
    CQuelmWizard &w = m_wizard;
    MouseDrag drag;
    // Looks the window up on each call, as the list does not exist yet when the lambda is made.
    auto ItemPoint = [&](int iItem) {
        HWND hList = WizardDriver::Window(w, "order");
        RECT rc = {};
        SendMessageA(hList, LB_GETITEMRECT, iItem, reinterpret_cast<LPARAM>(&rc));
        POINT pt = {rc.left + 20, (rc.top + rc.bottom) / 2};
        ClientToScreen(hList, &pt);
        return pt;
    };
    WizardDriver::Run(w, Script(dialogs), {
        [&] {
            // Marks the long item, at index 1, with data that must be found at index 0 after the
            // drag.
            SendMessageA(WizardDriver::Window(w, "order"), LB_SETITEMDATA, 1, 77);
            SetForegroundWindow(w.m_hWnd);
            // This drag goes upwards, from the second item to the first, so the long item lands in
            // front of "first".
            drag.Start(ItemPoint(1), ItemPoint(0));
        },
        drag.Done(),
        [&] {
            HWND hList = WizardDriver::Window(w, "order");
            EXPECT_EQ(static_cast<LRESULT>(long_text.size()), SendMessageA(hList, LB_GETTEXTLEN, 0, 0));
            EXPECT_EQ(77, SendMessageA(hList, LB_GETITEMDATA, 0, 0));
            // The selection follows the moved item to its new index.
            EXPECT_EQ(0, SendMessageA(hList, LB_GETCURSEL, 0, 0));
            WizardDriver::Post(w, ID_NEXT);
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 2; }),
        [&] { EXPECT_EQ(long_text, WizardDriver::Variable(w, "order")); },
    });
    CNListBox *pList = static_cast<CNListBox *>(w.m_arDialogs[0]->GetBaseControl("order"));
    // The full comparison of the texts is made here, on the object's items, where no buffer limits
    // the length.
    EXPECT_EQ((std::vector<std::string>{long_text, "first", "last"}), Items(pList->m_arItems));
}

// An owner-drawn list in the frame: the frame measures its items by the
// list's height and bitmaps and has the list paint them in its colours.
TEST_F(ListControlsTest, OwnerDrawnItemsArePaintedInTheFrame)
{
    WriteBmp(m_dir / "mark.bmp", 12, 12, [](int, int) { return RGB(0, 160, 0); });
    TestDialog dialog;
    dialog.name = "one";
    // The 24 is the item height checked below. Of the four colours, the second fills a plain item
    // and the fourth the selected one, as the pixels read later show.
    dialog.body = "  LIST_FIELD 'od' \"selected one\" \"plain two\" \"three\" 10 10 200 100 ,NO_SCROLL,"
                  "OWNER_DRAWN(16,24,empty.bmp<mark.bmp>,LEFT RGB(255,255,255) RGB(0,0,128) RGB(0,0,0) "
                  "RGB(255,255,0))\n";
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script({dialog}), {
        [&] {
            HWND hList = WizardDriver::Window(w, "od");
            EXPECT_EQ(24, SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0));
            SetForegroundWindow(w.m_hWnd);
            // RDW_UPDATENOW has the list painted before the call returns; the pixels are read in
            // the next step.
            RedrawWindow(hList, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        },
        [&] {
            HWND hList = WizardDriver::Window(w, "od");
            HDC hDC = GetDC(hList);
            // Item 0 is selected (yellow), item 1 plain (navy), the mark on
            // the right of every item.
            EXPECT_EQ(ColourText(RGB(255, 255, 0)), ColourText(GetPixel(hDC, 120, 3)));
            // With items 24 high, y = 3 lies in item 0 and y = 27 at the same height in item 1.
            EXPECT_EQ(ColourText(RGB(0, 0, 128)), ColourText(GetPixel(hDC, 120, 27)));
            RECT rc;
            GetClientRect(hList, &rc);
            // The mark is 12 wide, so 6 from the right edge is its middle, and y = 36 is the
            // middle of item 1: 24 + 12.
            EXPECT_EQ(ColourText(RGB(0, 160, 0)), ColourText(GetPixel(hDC, rc.right - 6, 36)));
            ReleaseDC(hList, hDC);
        },
    });
}
}
