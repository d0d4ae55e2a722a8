// The Unzip command in process: an archive written by the project's archive
// writer is checked and extracted into the destination by the worker while
// the dialog shows the file, the progress and the percentage; the slide show
// runs beside it and the wizard cannot be closed meanwhile.
#include "base/MessageBoxRoute.h"
#include "tests/container/ContainerFixture.h"
#include "tests/install/InstallFixture.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// What the worker sent to the windows of this thread: the progress bars'
// positions and the texts set, in order.
struct SentMessage
{
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    std::string text;
};
std::vector<SentMessage> g_sent;

LRESULT CALLBACK RecordSent(int iCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT *pMessage = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (iCode == HC_ACTION && !wParam && (pMessage->message == PBM_SETPOS || pMessage->message == WM_SETTEXT))
        g_sent.push_back({pMessage->hwnd, pMessage->message, pMessage->wParam,
                          pMessage->message == WM_SETTEXT ? reinterpret_cast<const char *>(pMessage->lParam) : ""});
    return CallNextHookEx(NULL, iCode, wParam, lParam);
}

const char *const LONG_NAME = "tools/very_long_folder_name_number_one/second_level/file_with_a_long_name.txt";

class ExtractionTest : public InstallTest
{
protected:
    ExtractionTest()
    {
        m_dir.Write("product\\readme.txt", "Read me first.");
        m_dir.Write("product\\docs\\guide.txt", std::string(50000, 'g'));
        std::string longPath = LONG_NAME;
        for (char &c : longPath)
            if (c == '/')
                c = '\\';
        m_dir.Write("product\\" + longPath, "deep");
        std::string error;
        m_archive = fixture::ArchiveOf(m_dir / "product", 9, &error);
        EXPECT_FALSE(m_archive.empty()) << error;
        m_dir.Write("Records.tmp", m_archive);
        m_startUp.m_payload = m_dir / "Records.tmp";
        m_dir.Write("dest\\keep.txt", "");
    }

    // One dialog like the script's extraction dialog, with two slides; its
    // flow block only notes that it ran, so the dialog stays.
    std::string Script(const std::string &commercial)
    {
        TestDialog dialog;
        dialog.name = "copy";
        dialog.body =
            "  MESSAGE_BOX 'msgBox_err_missing' \"Error!\"\n  >Records.dat file is missing.\n  END_MESSAGE_BOX\n"
            "  MESSAGE_BOX 'msgBox_err_corrupted' \"Error!\"\n  >Records.dat file is corrupted.\n  END_MESSAGE_BOX\n"
            "  TEXT_FIELD 'files' \"Checking the installation archive ...\" 10 10 360 20\n"
            "  PROGRESS_BAR 'progress' 10 40 360 20 ,SMOOTH\n"
            "  TEXT_FIELD 'percent' \"\" 10 70 360 20\n"
            "  TEXT_FIELD 'slide1' \"First slide\" 10 100 360 20\n"
            "  TEXT_FIELD 'slide2' \"Second slide\" 10 130 360 20 ,HIDE\n";
        dialog.after = "    Unzip ()\n";
        dialog.flow = "flow_ran = \"1\"\n";
        return ::Script({dialog}, "default_path = \"" + Escaped(m_dir / "dest") + "\"\ncommercial = \"" + commercial +
                                      "\"\n");
    }
    // A path as an INIT value: each backslash doubled.
    static std::string Escaped(const std::string &path)
    {
        std::string escaped;
        for (char c : path)
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return escaped;
    }
    std::string Text(const char *szControl) { return WizardDriver::Text(WizardDriver::Window(m_wizard, szControl)); }
    bool bVisible(const char *szControl) { return IsWindowVisible(WizardDriver::Window(m_wizard, szControl)) != 0; }
    WizardDriver::Step UntilDone()
    {
        return WizardDriver::Until([this] { return Variable("flow_ran") == "1"; });
    }

    std::string m_archive;
};

TEST_F(ExtractionTest, ExtractsEveryFileWithProgressAndMovesOn)
{
    CNInstallWizard &w = m_wizard;
    watchdog::AllowWindows allow({TEST_CAPTION});
    // The worker's messages are seen where they are received; the hook's
    // flag tells those of another thread.
    g_sent.clear();
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, RecordSent, NULL, GetCurrentThreadId());
    std::vector<int> positions;
    std::vector<std::string> percents, names;
    RunScript(Script(""), {
        UntilDone(),
        [&] {
            for (const SentMessage &m : g_sent)
                if (m.hWnd == WizardDriver::Window(w, "progress"))
                    positions.push_back(static_cast<int>(m.wParam));
                else if (m.hWnd == WizardDriver::Window(w, "percent"))
                    percents.push_back(m.text);
                else if (m.hWnd == WizardDriver::Window(w, "files"))
                    names.push_back(m.text);
            EXPECT_EQ(0, w.m_iBusy);
            EXPECT_EQ(1, w.m_iSlideShowComplete);
            EXPECT_EQ(100, SendMessageA(WizardDriver::Window(w, "progress"), PBM_GETPOS, 0, 0));
            EXPECT_EQ("100%", Text("percent"));
            // The last file's name (the archive holds the files in name
            // order): more than 45 characters, shown from the first "/" of
            // its last 45.
            std::string tail = std::string(LONG_NAME).substr(strlen(LONG_NAME) - 45);
            EXPECT_EQ(".." + tail.substr(tail.find('/')), Text("files"));
        },
    });
    UnhookWindowsHookEx(hHook);
    // The check runs the bar up to 100; then the extraction starts again at
    // 0, and each file starts at its share.
    auto checked = std::find(positions.begin(), positions.end(), 100);
    auto extraction = std::find(checked, positions.end(), 0);
    ASSERT_NE(positions.end(), extraction);
    EXPECT_TRUE(std::is_sorted(positions.begin(), extraction));
    EXPECT_TRUE(std::is_sorted(extraction, positions.end()));
    EXPECT_NE(positions.end(), std::find(extraction, positions.end(), 33));
    EXPECT_NE(positions.end(), std::find(extraction, positions.end(), 66));
    EXPECT_EQ(100, positions.back());
    // Each file's name and percentage at its start, the percentages rising
    // while it is extracted, and 100% at the end.
    std::string tail = std::string(LONG_NAME).substr(strlen(LONG_NAME) - 45);
    EXPECT_EQ((std::vector<std::string>{"docs/guide.txt", "readme.txt", ".." + tail.substr(tail.find('/'))}), names);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ("0%", percents.front());
    EXPECT_EQ("100%", percents.back());
    EXPECT_NE(percents.end(), std::find(percents.begin(), percents.end(), "33%"));
    EXPECT_NE(percents.end(), std::find(percents.begin(), percents.end(), "66%"));
    for (size_t i = 1; i < percents.size(); ++i)
        EXPECT_LE(atoi(percents[i - 1].c_str()), atoi(percents[i].c_str())) << i;
    EXPECT_EQ("Read me first.", m_dir.Read("dest\\readme.txt"));
    EXPECT_TRUE(std::string(50000, 'g') == m_dir.Read("dest\\docs\\guide.txt"));
    EXPECT_EQ("deep", m_dir.Read("dest\\tools\\very_long_folder_name_number_one\\second_level\\file_with_a_long_name.txt"));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    EXPECT_TRUE(boxes.empty()) << boxes[0].caption << ": " << boxes[0].text;
}

// With two slides of 300 ms the three files are paced over 600 ms: the
// wizard stays busy, refuses to close, and the slides take turns.
TEST_F(ExtractionTest, SlideShowPacesTheExtractionAndCloseRequestsWait)
{
    CNInstallWizard &w = m_wizard;
    w.m_iSlidePeriodMs = 300;
    watchdog::AllowWindows allow({TEST_CAPTION});
    RunScript(Script("slide1;slide2"), {
        [&] {
            EXPECT_EQ(1, w.m_iBusy);
            EXPECT_EQ(600, w.m_iSlideShowTotalMs);
            PostMessageA(w.m_hWnd, WM_CLOSE, 0, 0);
        },
        [&] {
            if (!bVisible("slide2"))
                return WizardDriver::Repeat();
            EXPECT_FALSE(bVisible("slide1"));
            EXPECT_EQ(1, w.m_iBusy);
            EXPECT_EQ(0, m_startUp.m_iAsked);
        },
        UntilDone(),
        [&] {
            EXPECT_EQ(0, w.m_iBusy);
            EXPECT_EQ(1, w.m_iSlideShowComplete);
        },
    });
    EXPECT_EQ("deep", m_dir.Read("dest\\tools\\very_long_folder_name_number_one\\second_level\\file_with_a_long_name.txt"));
}

// A missing or damaged archive: its box, one log line, the wizard ends and
// nothing is written.
TEST_F(ExtractionTest, MissingOrDamagedArchiveEndsTheWizard)
{
    std::string damaged = m_archive;
    damaged[damaged.size() / 2] ^= 0x01;
    m_dir.Write("damaged.tmp", damaged);
    const struct
    {
        std::string payload;
        const char *szText;
        const char *szLine;
    } cases[] = {
        {"", "Records.dat file is missing.",
         "ERROR: CNInstallWizard::iUnzipThread -> !pUserDataName -> return EVERYTHING_IS_OK"},
        {m_dir / "gone.tmp", "Records.dat file is missing.",
         "ERROR: CNInstallWizard::iUnzipThread -> ErrZipFileNotFound -> return EVERYTHING_IS_OK"},
        {m_dir / "damaged.tmp", "Records.dat file is corrupted.",
         "ERROR: CNInstallWizard::iUnzipThread -> ErrCRCError -> return EVERYTHING_IS_OK"},
    };
    for (const auto &c : cases)
    {
        boxanswers::Clear();
        m_dir.Write("execution.log", "");
        FakeStartUp startUp;
        startUp.m_payload = c.payload;
        CNInstallWizard wizard(startUp, startUp);
        watchdog::AllowWindows allow({TEST_CAPTION});
        ASSERT_EQ(EVERYTHING_IS_OK, wizard.iLoadMainList(Script("").c_str()));
        WizardDriver::Drive(wizard, {}, [&] { return wizard.iRunInstallWizard(GetModuleHandleA(NULL), 0); }, true);
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        ASSERT_EQ(1u, boxes.size()) << c.szLine;
        EXPECT_EQ(c.szText, boxes[0].text);
        EXPECT_EQ("Error!", boxes[0].caption);
        EXPECT_EQ(BOX_ICONERROR, boxes[0].uType);
        std::vector<std::string> lines = LoggedMessages();
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), c.szLine)) << ReadExecutionLog();
        EXPECT_EQ(0, wizard.m_iBusy);
        EXPECT_FALSE(m_dir.Exists("dest\\readme.txt"));
    }
}

// The built-in script from the welcome dialog to the handheld dialog: without
// the handheld software's application manager the wizard ends there with
// its box; with it, the handheld dialog stays.
TEST_F(ExtractionTest, StandardRunEndsAtTheHandheldDialogWithoutItsSoftware)
{
    const char *const APP_MANAGER = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";
    m_dir.Write("Setup.exe", "container");
    std::string destination = m_dir / "dest";
    for (bool bInstalled : {false, true})
    {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, APP_MANAGER);
        if (bInstalled)
        {
            ASSERT_EQ(ERROR_SUCCESS, RegSetValueA(HKEY_LOCAL_MACHINE, APP_MANAGER, REG_SZ, "C:\\CEAPPMGR.EXE", 15));
        }
        boxanswers::Clear();
        FakeStartUp startUp;
        startUp.m_payload = m_dir / "Records.tmp";
        CNInstallWizard wizard(startUp, startUp);
        std::vector<WizardDriver::Step> steps = {
            WizardDriver::Until([&] { return wizard.m_hWnd && wizard.m_iCurrentDialog == 1; }),
            [&] { WizardDriver::Post(wizard, ID_NEXT); },
            WizardDriver::Until([&] { return wizard.m_iCurrentDialog == 2; }),
            [&] {
                SetWindowTextA(WizardDriver::Window(wizard, "default_path"), destination.c_str());
                SendMessageA(WizardDriver::Window(wizard, "btn_next_folder"), BM_CLICK, 0, 0);
            },
            WizardDriver::Until([&] { return wizard.m_iCurrentDialog == 3; }),
            [&] { WizardDriver::Post(wizard, ID_NEXT); },
        };
        if (bInstalled)
            steps.push_back(WizardDriver::Until([&] { return wizard.m_iCurrentDialog == 5; }));
        ASSERT_EQ(EVERYTHING_IS_OK, wizard.iExecuteInstallWizard((m_dir / "Setup.exe").c_str()));
        WizardDriver::Drive(wizard, steps, [&] { return wizard.iRunInstallWizard(GetModuleHandleA(NULL), 0); },
                            !bInstalled);
        EXPECT_EQ("Read me first.", m_dir.Read("dest\\readme.txt"));
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        if (bInstalled)
        {
            EXPECT_TRUE(boxes.empty());
        }
        else
        {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(0u, boxes[0].text.find("The synchronisation software for your handheld is not installed"));
            EXPECT_EQ(5, wizard.m_iCurrentDialog);
        }
    }
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, APP_MANAGER);
}
}
