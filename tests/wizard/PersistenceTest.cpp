// The settings file "CQuelmWizard.ini": the frame's place from one run to
// the next in a real frame under Wine, the recent-files list, and the folder
// browser through its seam.
#include "base/CNConfigFile.h"
#include "base/CNStringArray.h"
#include "base/CNSystem.h"
#include "base/ResultCodes.h"
#include "controls/CNMenuItem.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/KeyChord.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"
#include "wizard/ExternalEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <shlobj.h>

namespace
{
// Checks what a wizard keeps from one run to the next in its settings file, and what its folder
// and file browsers hand back. A test seeds the file with WriteSettings, runs or calls a wizard on
// it, then reads the outcome with Setting key by key or with SettingsContent byte by byte. Tests
// that need a real frame pass a list of steps to WizardDriver, which act on the window and inspect
// it while the run lasts. The browser tests use a derived fixture that replaces the system's
// browser with a function answering from g_szAnswer, so a test sets that answer before it calls
// the wizard.
class PersistenceTest : public testing::Test
{
protected:
    // The log starts out empty, so a line that Logged finds later was written during this test.
    PersistenceTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // The settings file every wizard of the test uses (the test's own
    // settings folder).
    static std::string SettingsPath() { return SettingsFolder().Ptr() + std::string("CQuelmWizard.ini"); }

    // Binary mode keeps the carriage returns, which the recent-files tests compare literally as
    // part of the file's format. A file that cannot be opened gives an empty string.
    static std::string SettingsContent()
    {
        std::ifstream in(SettingsPath(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The old file goes first, so that a key from an earlier pass of a loop cannot linger. The
    // entries are written through CNConfigFile in the order given, and the tests that compare the
    // whole file rely on that order.
    static void WriteSettings(const std::vector<std::pair<std::string, std::string>> &entries)
    {
        std::remove(SettingsPath().c_str());
        CNConfigFile settings(SettingsPath().c_str());
        for (const auto &entry : entries)
            settings.iWriteConfigString(entry.first.c_str(), entry.second.c_str());
    }

    // The result of the read is ignored and the buffer starts empty, so a missing key and an empty
    // value both come back as "". The tests use this to see that FileNo is gone.
    static std::string Setting(const char *szKey)
    {
        CNConfigFile settings(SettingsPath().c_str());
        char szValue[CONFIG_VALUE_BUFFER_SIZE] = "";
        settings.iReadConfigString(szKey, szValue);
        return szValue;
    }

    // Compares whole messages, including the "ERROR: " in front; a part of a logged line does not
    // count as a match.
    static bool Logged(const std::string &message)
    {
        std::vector<std::string> messages = LoggedMessages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    // GetWindowRect reports edges in screen coordinates, so the size is a difference: a frame from
    // 10,20 to 410,320 passes as 400 by 300. With a bad handle the rectangle stays all zero and
    // the size checks fail.
    static void ExpectFrameAt(HWND hFrame, int x, int y, int iWidth, int iHeight)
    {
        RECT rc = {};
        GetWindowRect(hFrame, &rc);
        EXPECT_EQ(x, rc.left);
        EXPECT_EQ(y, rc.top);
        EXPECT_EQ(iWidth, rc.right - rc.left);
        EXPECT_EQ(iHeight, rc.bottom - rc.top);
    }

    // The user drags the frame to x, y: the move loop announces it with
    // WM_MOVING, then the frame moves.
    static void UserMoves(HWND hFrame, int x, int y)
    {
        // WM_MOVING comes from the system's move loop and SetWindowPos does not send it, so it has
        // to be sent by hand for the wizard to see a move by the user. It carries the rectangle
        // before the move.
        RECT rc = {};
        GetWindowRect(hFrame, &rc);
        SendMessageA(hFrame, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rc));
        // SWP_NOSIZE makes the two zeros for the size meaningless and SWP_NOZORDER does the same
        // for the NULL, so the position alone changes.
        SetWindowPos(hFrame, NULL, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    }

    // Being a member of the base fixture, the folder is destroyed after the wizard that
    // CommonDialogTest adds.
    TempDir m_dir;
};

// One dialog with the INHERIT_SIZE flag. In the tests below its frame opens at 10,20 with 400 by
// 300 when no usable place is stored, and at the stored place otherwise, so the opening rectangle
// shows which of the two was taken.
std::string InheritSizeScript()
{
    std::vector<TestDialog> dialogs(1);
    dialogs[0].name = "kept";
    dialogs[0].flags = "INHERIT_SIZE";
    return Script(dialogs);
}

TEST_F(PersistenceTest, TheSettingsFileIsInTheSettingsFolder)
{
    // The folder is given without a closing backslash; the expected path shows that one is put in
    // before the file name. Constructing the wizard is enough to fill m_csSettingsFile, no run is
    // needed.
    SetSettingsFolder("C:\\Program Files\\Product");
    CQuelmWizard wizard;
    EXPECT_STREQ("C:\\Program Files\\Product\\CQuelmWizard.ini", wizard.m_csSettingsFile.Ptr());
    SetSettingsFolder(NULL);
    CNString csProgramFolder;
    CNSystem::GetCurrentApplicationDir(csProgramFolder);
    EXPECT_STREQ(csProgramFolder.Ptr(), SettingsFolder().Ptr()) << "without a folder of its own: the program's";
}

TEST_F(PersistenceTest, RestoringTakesOnlyAPlaceOnAScreen)
{
    // Position holds left, top, right and bottom. The row with -50 and -40 is accepted although
    // two numbers are negative and two exceed 2200, because some are above 9 and some are at most
    // 2200. Three numbers, or words in place of numbers, are refused.
    const struct
    {
        const char *szPosition;
        bool bRemembered;
    } cases[] = {
        {"10 20 410 320", true},
        {"0 0 0 0", false},
        {"5 5 9 9", false},            // no number above 9
        {"2300 2300 2400 2500", false}, // none at most 2200
        {"-50 -40 2250 2300", true},
        {"10 20 410", false},
        {"left top right bottom", false},
    };
    for (const auto &c : cases)
    {
        // Each pass rewrites the file and makes a fresh wizard, so a place accepted in one row
        // cannot make the next row look remembered.
        WriteSettings({{"Position", c.szPosition}});
        CQuelmWizard wizard;
        wizard.RestoreFramePlacement();
        EXPECT_EQ(c.bRemembered, wizard.m_Position.bSizeRemembered) << c.szPosition;
        EXPECT_FALSE(wizard.m_Position.bMaximized) << c.szPosition;
    }
    // The same text as in the first row, now for the values: the edges become a size, 410 - 10 =
    // 400 wide and 320 - 20 = 300 high.
    WriteSettings({{"Position", "10 20 410 320"}});
    CQuelmWizard wizard;
    wizard.RestoreFramePlacement();
    EXPECT_EQ(10, wizard.m_Position.x);
    EXPECT_EQ(20, wizard.m_Position.y);
    EXPECT_EQ(400, wizard.m_Position.iWidth);
    EXPECT_EQ(300, wizard.m_Position.iHeight);
}

TEST_F(PersistenceTest, RestoringTheMaximisedStateTakesTheNormalRectangle)
{
    // The expected x tells which rectangle was used: 5 comes from RestoredPosition and 10 from
    // Position. Of the four texts "1" alone means maximised; "yes" and the empty text count as not
    // maximised.
    const struct
    {
        const char *szMaximized;
        bool bMaximized;
        int iExpectedX;
    } cases[] = {{"1", true, 5}, {"0", false, 10}, {"yes", false, 10}, {"", false, 10}};
    for (const auto &c : cases)
    {
        // The two rectangles differ in every number, so a mix-up shows at once. If the 300 of
        // RestoredPosition were taken as a right edge, the width would come out as 300 - 5 = 295.
        WriteSettings({{"Position", "10 20 410 320"}, {"Maximized", c.szMaximized}, {"RestoredPosition", "5 6 300 200"}});
        CQuelmWizard wizard;
        wizard.RestoreFramePlacement();
        EXPECT_EQ(c.bMaximized, wizard.m_Position.bMaximized) << c.szMaximized;
        EXPECT_EQ(c.iExpectedX, wizard.m_Position.x) << c.szMaximized;
        if (c.bMaximized)
        {
            EXPECT_EQ(6, wizard.m_Position.y);
            EXPECT_EQ(300, wizard.m_Position.iWidth) << "RestoredPosition holds a width, not a right edge";
            EXPECT_EQ(200, wizard.m_Position.iHeight);
        }
    }
}

TEST_F(PersistenceTest, AMovedWizardOpensAtTheSavedPlaceTheNextTime)
{
    {
        // The block ends the first wizard before the file is read, so the checks below see what a
        // finished run has left behind.
        ScriptedWizard wizard;
        WizardDriver::Run(wizard, InheritSizeScript(), {
            [&] {
                ExpectFrameAt(wizard.m_hWnd, 10, 20, 400, 300);
                UserMoves(wizard.m_hWnd, 150, 160);
            },
        });
    }
    // Three keys come from one move. Position holds edges separated by blanks, 150 + 400 = 550 and
    // 160 + 300 = 460, while LastDialogSize holds x, y, width and height separated by commas.
    EXPECT_EQ("150 160 550 460", Setting("Position"));
    EXPECT_EQ("150,160,400,300", Setting("LastDialogSize"));
    EXPECT_EQ("0", Setting("Maximized"));

    // A second wizard that shares nothing with the first but the settings file; the place it opens
    // at must therefore come from there.
    ScriptedWizard next;
    WizardDriver::Run(next, InheritSizeScript(), {
        [&] {
            EXPECT_TRUE(next.m_Position.bSizeRemembered);
            ExpectFrameAt(next.m_hWnd, 150, 160, 400, 300);
        },
    });
}

TEST_F(PersistenceTest, FourZerosAreIgnored)
{
    // The table test above covers the refusal itself. Here a frame is really opened, to show that
    // it takes the dialog's own rectangle and not one of zero size.
    WriteSettings({{"Position", "0 0 0 0"}});
    ScriptedWizard wizard;
    WizardDriver::Run(wizard, InheritSizeScript(), {
        [&] {
            EXPECT_FALSE(wizard.m_Position.bSizeRemembered);
            ExpectFrameAt(wizard.m_hWnd, 10, 20, 400, 300);
        },
    });
}

TEST_F(PersistenceTest, AMaximisedWizardOpensMaximisedTheNextTime)
{
    {
        ScriptedWizard wizard;
        WizardDriver::Run(wizard, InheritSizeScript(), {
            [&] {
                // Moving first makes the normal rectangle differ from the default 10,20, so the
                // values stored after maximising can be traced to this move.
                UserMoves(wizard.m_hWnd, 60, 70);
                // The command is the one the system menu sends. The step after it waits until the
                // window is zoomed, so that the run does not end with the frame still in its
                // normal state.
                SendMessageA(wizard.m_hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            },
            WizardDriver::Until([&] { return IsZoomed(wizard.m_hWnd) != FALSE; }),
        });
    }
    EXPECT_EQ("1", Setting("Maximized"));
    // The normal rectangle is saved, not the maximised one, and as x, y, width and height. As
    // edges, which Position uses, it would read 60 70 460 370.
    EXPECT_EQ("60 70 400 300", Setting("RestoredPosition"));

    ScriptedWizard next;
    WizardDriver::Run(next, InheritSizeScript(), {
        [&] {
            EXPECT_TRUE(IsZoomed(next.m_hWnd));
            // Restoring returns to the normal rectangle of the last run.
            SendMessageA(next.m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        },
        WizardDriver::Until([&] { return !IsZoomed(next.m_hWnd); }),
        [&] { ExpectFrameAt(next.m_hWnd, 60, 70, 400, 300); },
    });
}

TEST_F(PersistenceTest, ASettingsFolderThatCannotBeWrittenLeavesTheDefaults)
{
    // A program folder the user may not write to: the file can be neither
    // created, read nor written.
    SetSettingsFolder((m_dir / "read-only-program-folder").c_str());
    // The run has to get through its start and its end without the file: a failed read leaves the
    // defaults, and a failed write is logged without stopping the wizard.
    ScriptedWizard wizard;
    WizardDriver::Run(wizard, InheritSizeScript(), {
        [&] {
            EXPECT_FALSE(wizard.m_Position.bSizeRemembered);
            EXPECT_FALSE(wizard.m_Position.bMaximized);
            ExpectFrameAt(wizard.m_hWnd, 10, 20, 400, 300);
            UserMoves(wizard.m_hWnd, 150, 160);
        },
        [&] {
            ExpectFrameAt(wizard.m_hWnd, 150, 160, 400, 300);
            EXPECT_TRUE(wizard.m_Position.bSizeRemembered) << "the run still remembers the user's place";
        },
    });
    // Both directions must have been tried, the read for the opening place and the write for the
    // moved one. The last check shows that the wizard did not create the missing folder to get its
    // way.
    EXPECT_TRUE(Logged("ERROR: CNConfigFile::iReadConfigString -> !file.bFileOpened() -> return FILE_COULD_NOT_BE_OPEN"));
    EXPECT_TRUE(Logged("ERROR: CNConfigFile::iWriteConfigString -> !file.bFileOpened() -> return FILE_COULD_NOT_BE_OPEN"));
    EXPECT_FALSE(m_dir.Exists("read-only-program-folder"));
}

// --- recent files --------------------------------------------------------------

TEST_F(PersistenceTest, DeletedRecentFilesVanishAndTheRestAreRenumbered)
{
    // The second name has a blank and parentheses, characters that also occur in script commands,
    // so that the list is tested with a path that needs care.
    m_dir.Write("a.txt", "a");
    m_dir.Write("c (copy).txt", "c");
    const std::string a = m_dir / "a.txt";
    const std::string c = m_dir / "c (copy).txt";
    // Four files are recorded but File0 and File2 do not exist. The two that do must move up, from
    // File1 to File0 and from File3 to File1.
    WriteSettings({{"Position", "10 20 410 320"},
                   {"FileNo", "4"},
                   {"File0", m_dir / "gone.txt"},
                   {"File1", a},
                   {"File2", m_dir / "also-gone.txt"},
                   {"File3", c}});
    CQuelmWizard wizard;
    CNStringArray arFiles;
    EXPECT_EQ(EVERYTHING_IS_OK, wizard.iReadRecentFiles(arFiles));
    ASSERT_EQ(2, arFiles.GetSize());
    EXPECT_EQ(a, arFiles[0]->Ptr());
    EXPECT_EQ(c, arFiles[1]->Ptr());
    // The first line counts the entries after it: Position, FileNo, File0 and File1 make 004. The
    // comparison is exact to the byte, so the missing line break at the end belongs to the
    // expectation too.
    EXPECT_EQ("004\r\nPosition=10 20 410 320\r\nFileNo=2\r\nFile0=" + a + "\r\nFile1=" + c,
              SettingsContent())
        << "no gap and no stale key";

    // The array is emptied by the test, so a size of 0 afterwards means that this read added
    // nothing. The Position entry has to survive the loss of the whole list.
    arFiles.RemoveAll();
    std::remove(a.c_str());
    std::remove(c.c_str());
    EXPECT_EQ(EVERYTHING_IS_OK, wizard.iReadRecentFiles(arFiles));
    EXPECT_EQ(0, arFiles.GetSize());
    EXPECT_EQ("001\r\nPosition=10 20 410 320\r\n", SettingsContent())
        << "FileNo goes with the last file";
}

TEST_F(PersistenceTest, RecentFileCountsBeyondTheFileAreBounded)
{
    m_dir.Write("a.txt", "a");
    // The count promises two thousand million files and one is there. The read must stop at the
    // gap, return the one file and store the true count 1.
    WriteSettings({{"FileNo", "2000000000"}, {"File0", m_dir / "a.txt"}});
    CQuelmWizard wizard;
    CNStringArray arFiles;
    EXPECT_EQ(EVERYTHING_IS_OK, wizard.iReadRecentFiles(arFiles));
    EXPECT_EQ(1, arFiles.GetSize());
    EXPECT_EQ("1", Setting("FileNo"));

    // A negative count and one that is no number both mean an empty list, even though File0 names
    // an existing file, and the bad FileNo is removed.
    for (const char *szCount : {"-3", "none"})
    {
        WriteSettings({{"FileNo", szCount}, {"File0", m_dir / "a.txt"}});
        arFiles.RemoveAll();
        wizard.iReadRecentFiles(arFiles);
        EXPECT_EQ(0, arFiles.GetSize()) << szCount;
        EXPECT_EQ("", Setting("FileNo")) << szCount;
    }
}

TEST_F(PersistenceTest, FillRecentFilesCleansTheListAndRecordsTheMenuItem)
{
    WriteSettings({{"FileNo", "1"}, {"File0", m_dir / "gone.txt"}});
    ScriptedWizard wizard;
    // Starting from ACTION_FAILED shows that the command itself has set ACTION_NONE.
    int iAction = ACTION_FAILED;
    EXPECT_EQ(EVERYTHING_IS_OK, wizard.iExecuteCommand("FillRecentFiles (m_recent)", NULL, iAction));
    EXPECT_EQ(ACTION_NONE, iAction);
    EXPECT_STREQ("m_recent", wizard.m_csRecentFilesMenu.Ptr());
    // The dead File0 goes and FileNo with it, which leaves the header line with a count of no
    // entries.
    EXPECT_EQ("000\r\n", SettingsContent());

    SetSettingsFolder((m_dir / "missing").c_str());
    ScriptedWizard unreadable;
    EXPECT_EQ(EVERYTHING_IS_OK, unreadable.iExecuteCommand("FillRecentFiles (m_recent)", NULL, iAction));
    EXPECT_EQ(ACTION_NONE, iAction) << "a settings file that cannot be read holds no recent files";
}

// A wizard that opens documents: its hook receives the recent file chosen.
class DocumentWizard : public CQuelmWizard
{
public:
    // Keeps the argument just as the command hands it over, without undoing any escapes, so a test
    // can see what form the hook receives. Returning EVERYTHING_IS_OK lets the command succeed.
    int OpenRecentFile(const char *szFileName) override
    {
        m_opened.push_back(szFileName);
        return EVERYTHING_IS_OK;
    }
    std::vector<std::string> m_opened;
};

TEST_F(PersistenceTest, APathWithParenthesesReachesOpenRecentFileWhole)
{
    // The command puts its argument in parentheses, so those of the path are replaced: "(" by the
    // byte A9 and a 2, ")" by A9 and a 1. The string literals are split after \xA9 because the
    // compiler would otherwise read the digit as part of the hexadecimal escape.
    CNString csAction;
    CQuelmWizard::RecentFileAction("C:\\docs (old)\\a(1).txt", csAction);
    EXPECT_STREQ("OpenRecentFile (C:\\docs \xA9" "2old\xA9" "1\\a\xA9" "21\xA9" "1.txt)", csAction.Ptr());

    DocumentWizard wizard;
    int iAction = ACTION_FAILED;
    EXPECT_EQ(EVERYTHING_IS_OK, wizard.iExecuteCommand(csAction.Ptr(), NULL, iAction));
    EXPECT_EQ(ACTION_NONE, iAction);
    // The hook gets the path whole but still escaped; an override that opens the file has to turn
    // the pairs back into parentheses.
    EXPECT_EQ(std::vector<std::string>{"C:\\docs \xA9" "2old\xA9" "1\\a\xA9" "21\xA9" "1.txt"}, wizard.m_opened);

    // The action string is reused on purpose: the new action replaces the old one, and a path
    // without parentheses passes unchanged.
    CQuelmWizard::RecentFileAction("C:\\plain.txt", csAction);
    EXPECT_STREQ("OpenRecentFile (C:\\plain.txt)", csAction.Ptr());
}

std::string MenuText(HMENU hMenu, UINT uPosition)
{
    char szText[MAX_PATH + 16] = "";
    GetMenuStringA(hMenu, uPosition, szText, sizeof(szText), MF_BYPOSITION);
    return szText;
}

// The structure's size must be set before the call, and TRUE makes uPosition a position instead of
// a command id. If the call fails, the type stays 0 and a check for a flag fails.
UINT MenuType(HMENU hMenu, UINT uPosition)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(hMenu, uPosition, TRUE, &info);
    return info.fType;
}

// The files that still exist fill the entry as its submenu, chosen by the
// keyboard like any entry; an owner-drawn entry stays owner-drawn; with no
// file left the entry is greyed.
TEST_F(PersistenceTest, RecentFilesBecomeTheSubmenuOfTheirEntryOrGreyIt)
{
    m_dir.Write("a.txt", "a");
    m_dir.Write("c (copy).txt", "c");
    const std::string a = m_dir / "a.txt";
    const std::string c = m_dir / "c (copy).txt";
    // The missing file is in the middle, so "c (copy).txt" must move from File2 to File1 and
    // become the second entry of the submenu.
    WriteSettings({{"FileNo", "3"}, {"File0", a}, {"File1", m_dir / "gone.txt"}, {"File2", c}});
    auto menu = [](const char *szRecentStyle) {
        return std::string("  MENU_BAR\n"
                           "  MENU 'm_file' \"&File\"\n"
                           "    SUBMENU 'm_recent' \"&Recent files\"") + szRecentStyle + "\n"
               "    SUBMENU 'm_other' \"&Other\"\n"
               "  END_MENU\n"
               "  END_MENUBAR\n";
    };
    // One run covers three cases: a plain entry, an owner-drawn one, and one whose files have been
    // deleted by then. FillRecentFiles is in the script of each dialog, so the list is built anew
    // every time.
    std::vector<TestDialog> dialogs(3);
    const char *aszNames[] = {"plain", "owner", "none"};
    for (int i = 0; i < 3; ++i)
    {
        dialogs[i].name = aszNames[i];
        dialogs[i].body = menu(i == 1 ? ", OWNER_DRAWN(empty.bmp B)" : "");
        dialogs[i].after = "    FillRecentFiles (m_recent)\n";
    }
    DocumentWizard wizard;
    HMENU hRecent = NULL;
    // #32768 is the system's window class for open popup menus. The keystrokes below open such
    // menus, so the class has to be allowed beside the wizard's own caption.
    watchdog::AllowWindows allow({TEST_CAPTION}, {"#32768"});
    WizardDriver::Run(wizard, Script(dialogs), {
        [&] {
            HMENU hFile = GetSubMenu(GetMenu(wizard.m_hWnd), 0);
            hRecent = GetSubMenu(hFile, 0);
            ASSERT_NE(nullptr, hRecent);
            ASSERT_EQ(2, GetMenuItemCount(hRecent));
            // The ids follow the position in the submenu from 1000 upwards, and the texts start
            // with the position as mnemonic, "&0 " and "&1 ".
            EXPECT_EQ(1000u, GetMenuItemID(hRecent, 0));
            EXPECT_EQ(1001u, GetMenuItemID(hRecent, 1));
            EXPECT_EQ("&0 " + a, MenuText(hRecent, 0));
            EXPECT_EQ("&1 " + c, MenuText(hRecent, 1));
            EXPECT_EQ("&Recent files", MenuText(hFile, 0));
            EXPECT_EQ("2", Setting("FileNo"));
            EXPECT_EQ(c, Setting("File1"));
            CNMenuItem *pSecond = static_cast<CNMenuItem *>(wizard.GetBaseControl("c (copy).txt"));
            ASSERT_NE(nullptr, pSecond) << "the entry is named after the file";
            CNString csAction;
            CQuelmWizard::RecentFileAction(c.c_str(), csAction);
            EXPECT_STREQ(csAction.Ptr(), pSecond->m_csAction.Ptr());
            // Keyboard input goes to the foreground window, so the wizard must be in front before
            // the keys. Alt+F opens the File menu, R takes "&Recent files" and 1 takes the second
            // file.
            SetForegroundWindow(wizard.m_hWnd);
            Chord({VK_MENU, 'F'});
            Chord({'R'});
            Chord({'1'});
        },
        WizardDriver::Until([&] { return !wizard.m_opened.empty(); }),
        [&] {
            // The expected text is the real path up to its first parenthesis followed by the
            // escaped rest, since the hook receives the action's escaped form.
            std::string escaped = c.substr(0, c.find('(')) + "\xA9" "2copy\xA9" "1.txt";
            EXPECT_EQ(std::vector<std::string>{escaped}, wizard.m_opened);
            WizardDriver::Post(wizard, ID_NEXT);
        },
        WizardDriver::Until([&] { return wizard.m_iCurrentDialog == 2; }),
        [&] {
            HMENU hFile = GetSubMenu(GetMenu(wizard.m_hWnd), 0);
            EXPECT_TRUE(MenuType(hFile, 0) & MFT_OWNERDRAW);
            ASSERT_NE(nullptr, GetSubMenu(hFile, 0));
            EXPECT_EQ(2, GetMenuItemCount(GetSubMenu(hFile, 0)));
            // The files are deleted while the second dialog is showing, so that the third dialog's
            // FillRecentFiles is the first to find none of them.
            std::remove(a.c_str());
            std::remove(c.c_str());
            WizardDriver::Post(wizard, ID_NEXT);
        },
        WizardDriver::Until([&] { return wizard.m_iCurrentDialog == 3; }),
        [&] {
            HMENU hFile = GetSubMenu(GetMenu(wizard.m_hWnd), 0);
            // Without files the entry has no submenu at all and is greyed. Its neighbour is
            // checked as well, to show that the greying hits the right position.
            EXPECT_EQ(nullptr, GetSubMenu(hFile, 0));
            EXPECT_TRUE(GetMenuState(hFile, 0, MF_BYPOSITION) & MF_GRAYED);
            EXPECT_FALSE(GetMenuState(hFile, 1, MF_BYPOSITION) & MF_GRAYED);
            EXPECT_EQ("", Setting("FileNo"));
        },
    });
}

// --- the folder browser ------------------------------------------------------------

struct BrowseCall
{
    HWND hOwner;
    std::string title;
    UINT uFlags;
};

// The seam takes a plain function without a context argument, so the recorded calls and the answer
// are globals, which the fixture's constructor resets.
std::vector<BrowseCall> g_browsed;
const char *g_szAnswer = NULL;  // the path the user chooses, NULL: cancel

// Answers in place of the system's browser. Returning false means the user cancelled, and the path
// buffer is then left alone; what the caller finds in it after that is the wizard's doing.
bool bAnswerBrowse(HWND hOwner, const char *szTitle, UINT uFlags, char *szPath)
{
    g_browsed.push_back({hOwner, szTitle, uFlags});
    if (!g_szAnswer)
        return false;
    // Copies at most MAX_PATH - 1 characters and adds the terminator, so the wizard has to pass a
    // buffer of MAX_PATH.
    lstrcpynA(szPath, g_szAnswer, MAX_PATH);
    return true;
}

class CommonDialogTest : public PersistenceTest
{
protected:
    // Setting the function returns the one installed before, which the destructor puts back, so
    // the replacement ends with the test.
    CommonDialogTest() : m_pfnPrevious(SetBrowseForFolder(bAnswerBrowse))
    {
        g_browsed.clear();
        g_szAnswer = NULL;
    }
    ~CommonDialogTest() override { SetBrowseForFolder(m_pfnPrevious); }

    PFN_BROWSE_FOR_FOLDER m_pfnPrevious;
    CQuelmWizard m_wizard;
    // A real window handle that needs no window of the test's own; the wizard refuses NULL.
    HWND m_hOwner = GetDesktopWindow();
};

TEST_F(CommonDialogTest, FolderBrowserOptionsByMode)
{
    // Mode 1 adds the new dialog style and mode 2 the files. 0 and 7 have no meaning of their own
    // and get the plain folder browser, not an error.
    const struct
    {
        int iMode;
        UINT uFlags;
    } cases[] = {
        {1, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE},
        {2, BIF_RETURNONLYFSDIRS | BIF_BROWSEINCLUDEFILES},
        {0, BIF_RETURNONLYFSDIRS},
        {7, BIF_RETURNONLYFSDIRS},
    };
    g_szAnswer = "C:\\chosen";
    for (const auto &c : cases)
    {
        g_browsed.clear();
        char szDir[MAX_PATH] = "old";
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iGetDirectoryDialog(m_hOwner, "Pick a folder", szDir, c.iMode));
        EXPECT_STREQ("C:\\chosen", szDir) << c.iMode;
        ASSERT_EQ(1u, g_browsed.size()) << c.iMode;
        EXPECT_EQ(m_hOwner, g_browsed[0].hOwner);
        EXPECT_EQ("Pick a folder", g_browsed[0].title);
        EXPECT_EQ(c.uFlags, g_browsed[0].uFlags) << c.iMode;
    }

    // Cancelling is not an error: the result is still EVERYTHING_IS_OK, and a caller recognises it
    // by the empty buffer, which does not keep "old".
    g_szAnswer = NULL;
    char szDir[MAX_PATH] = "old";
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iGetDirectoryDialog(m_hOwner, "Pick a folder", szDir, 1));
    EXPECT_STREQ("", szDir) << "a cancelled browser leaves the buffer empty";
}

TEST_F(CommonDialogTest, FileBrowserShowsFilesAndAnEditBox)
{
    g_szAnswer = "C:\\macros\\run.mac";
    char szFile[MAX_PATH] = "old";
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iGetFileDialog(m_hOwner, "Pick a macro", szFile));
    EXPECT_STREQ("C:\\macros\\run.mac", szFile);
    ASSERT_EQ(1u, g_browsed.size());
    EXPECT_EQ("Pick a macro", g_browsed[0].title);
    EXPECT_EQ(static_cast<UINT>(BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_BROWSEINCLUDEFILES),
              g_browsed[0].uFlags);

    // The buffer still holds the path chosen before, so this also shows that a cancelled call
    // clears an earlier answer.
    g_szAnswer = NULL;
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iGetFileDialog(m_hOwner, "Pick a macro", szFile));
    EXPECT_STREQ("", szFile);
}

TEST_F(CommonDialogTest, MissingOwnerTitleOrBufferAreRefused)
{
    char szPath[MAX_PATH] = "kept";
    // The calls run while the table is being filled, in the order of its rows, and the loop
    // afterwards compares their results and looks up their messages. Each row has one bad
    // argument, so the message names the condition that failed.
    const struct
    {
        int iResult;
        const char *szLine;
    } cases[] = {
        {m_wizard.iGetDirectoryDialog(NULL, "t", szPath, 1),
         "ERROR: CQuelmWizard::iGetDirectoryDialog -> !hWnd -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iGetDirectoryDialog(m_hOwner, NULL, szPath, 1),
         "ERROR: CQuelmWizard::iGetDirectoryDialog -> !szTitle || !*szTitle -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iGetDirectoryDialog(m_hOwner, "", szPath, 1),
         "ERROR: CQuelmWizard::iGetDirectoryDialog -> !szTitle || !*szTitle -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iGetDirectoryDialog(m_hOwner, "t", NULL, 1),
         "ERROR: CQuelmWizard::iGetDirectoryDialog -> !szDir -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iGetFileDialog(NULL, "t", szPath),
         "ERROR: CQuelmWizard::iGetFileDialog -> !hWnd -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iGetFileDialog(m_hOwner, "", szPath),
         "ERROR: CQuelmWizard::iGetFileDialog -> !szTitle || !*szTitle -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iGetFileDialog(m_hOwner, "t", NULL),
         "ERROR: CQuelmWizard::iGetFileDialog -> !szFile -> return PRECONDITIONS_NOT_VALID"},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, c.iResult) << c.szLine;
        EXPECT_TRUE(Logged(c.szLine)) << c.szLine;
    }
    EXPECT_TRUE(g_browsed.empty()) << "no browser for a refused call";
    EXPECT_STREQ("kept", szPath);
}
}
