// Runs a wizard in a real frame window and drives it as a user would: a timer
// on the wizard's own thread plays one step per tick (posting ID_NEXT,
// clicking a button, typing into a field, checking what is shown), and after
// the last step ID_EXIT ends the wizard and its message loop.
#pragma once

#include "base/ResultCodes.h"
#include "controls/BaseControl.h"
#include "tests/support/Watchdog.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

// Every test dialog's caption starts with this text.
const char *const TEST_CAPTION = "Wizard test";

// One dialog of a test script: kind word and flags of the header, body lines,
// flow block (END_DIALOG follows) and optional action blocks.
struct TestDialog
{
    std::string name;
    std::string kind = "WINDOW";
    std::string flags;
    std::string body;
    std::string flow = "CONTINUE\n";
    std::string before;
    std::string after;
    std::string geometry = "10 20 400 300";
};

inline std::string Script(const std::vector<TestDialog> &dialogs, const std::string &init = "")
{
    std::string text = init.empty() ? "" : "INIT\n" + init + "END_INIT\n";
    for (size_t i = 0; i < dialogs.size(); ++i)
    {
        const TestDialog &d = dialogs[i];
        std::string n = std::to_string(i + 1);
        text += "DIALOG" + n + " " + d.kind + " '" + d.name + "' \"" + TEST_CAPTION + " " + d.name + "\" " +
                d.geometry + ", NO_LOGPIXELS" + (d.flags.empty() ? "" : "," + d.flags) + "\n\"Arial\" 15 400\nBEGIN\n";
        if (!d.before.empty())
            text += "  START_BEFORE_DRAWING\n  START_ACTION\n" + d.before + "  FINISH_ACTION\n";
        if (!d.after.empty())
            text += "  START_AFTER_DRAWING\n  START_ACTION\n" + d.after + "  FINISH_ACTION\n";
        text += d.body + "END\n" + d.flow + "END_DIALOG" + n + "\n";
    }
    return text;
}

class WizardDriver
{
public:
    typedef std::function<void()> Step;

    // Creates the wizard's frame from the script and runs its message loop
    // while the steps are played; returns when the frame is gone.
    static void Run(CQuelmWizard &wizard, const std::string &script, const std::vector<Step> &steps)
    {
        watchdog::AllowWindows allow({TEST_CAPTION});
        ASSERT_EQ(EVERYTHING_IS_OK, wizard.iExecuteWizard(script.c_str(), 0, NULL));
        Drive(wizard, steps, [&wizard] { return wizard.MessageLoop(); });
    }

    // Run, with the frame brought to the foreground first (for real input)
    // and windows of szAllowedClass let through the watchdog.
    static void RunInForeground(CQuelmWizard &wizard, const std::string &script, const std::vector<Step> &steps,
                                const char *szAllowedClass)
    {
        watchdog::AllowWindows allow({TEST_CAPTION}, {szAllowedClass});
        std::vector<Step> all = {[&wizard] { SetForegroundWindow(wizard.m_hWnd); }};
        all.insert(all.end(), steps.begin(), steps.end());
        Run(wizard, script, all);
    }

    // Plays the steps while runLoop runs the wizard's message loop (and
    // creates its frame, when the frame does not exist yet); returns when
    // the frame is gone. With bEndsByItself the wizard is left to end on its
    // own after the last step.
    static void Drive(CQuelmWizard &wizard, const std::vector<Step> &steps, const std::function<int()> &runLoop,
                      bool bEndsByItself = false)
    {
        WizardDriver driver(wizard, steps);
        driver.m_bEndsByItself = bEndsByItself;
        s_pDriver = &driver;
        UINT_PTR uTimer = SetTimer(NULL, 0, 20, Tick);
        EXPECT_EQ(0, runLoop());
        KillTimer(NULL, uTimer);
        s_pDriver = NULL;
        EXPECT_EQ(steps.size(), driver.m_nNext) << "the wizard ended before its last step";
        EXPECT_EQ(nullptr, wizard.m_hWnd);
    }

    // The window and the window text of a control of the shown dialog.
    static HWND Window(CQuelmWizard &wizard, const char *szName)
    {
        BaseControl *pControl = wizard.GetBaseControl(szName);
        return pControl ? pControl->m_hWnd : NULL;
    }

    static std::string Text(HWND hWnd)
    {
        char szText[1024] = "";
        GetWindowTextA(hWnd, szText, sizeof(szText));
        return szText;
    }

    static std::string Variable(CQuelmWizard &wizard, const char *szName)
    {
        CNString csValue;
        wizard.iGetVariableText(szName, csValue);
        return csValue.Ptr() ? csValue.Ptr() : "";
    }

    static void Post(CQuelmWizard &wizard, UINT uCommand)
    {
        PostMessageA(wizard.m_hWnd, WM_COMMAND, uCommand, 0);
    }

    // Called by a step: the same step runs again on the next tick (a step
    // that waits for a window to appear or go).
    static void Repeat() { s_bRepeat = true; }

    // A step that waits until the condition holds.
    static Step Until(std::function<bool()> condition)
    {
        return [condition] {
            if (!condition())
                Repeat();
        };
    }

private:
    WizardDriver(CQuelmWizard &wizard, const std::vector<Step> &steps) : m_wizard(wizard), m_steps(steps) {}

    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        WizardDriver *p = s_pDriver;
        if (!p)
            return;
        if (p->m_nNext < p->m_steps.size())
        {
            s_bRepeat = false;
            p->m_steps[p->m_nNext++]();
            if (s_bRepeat)
                --p->m_nNext;
        }
        else if (p->m_wizard.m_hWnd && !p->m_bEndsByItself)
            PostMessageA(p->m_wizard.m_hWnd, WM_COMMAND, ID_EXIT, 0);
    }

    CQuelmWizard &m_wizard;
    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    bool m_bEndsByItself = false;
    static inline WizardDriver *s_pDriver = NULL;
    static inline bool s_bRepeat = false;
};
