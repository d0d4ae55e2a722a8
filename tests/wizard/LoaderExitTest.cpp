// Scripts whose dialog structure is broken end the process with exit code 1
// after a box; each case runs in a child process.
#include "base/MessageBoxRoute.h"
#include "wizard/BuiltinScripts.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

namespace
{
// Writes each box to stderr as "caption=...  text=..." with its line breaks
// shown as '/', so that the parent can match it.
int PrintBox(void *, const char *szText, const char *szCaption, unsigned int)
{
    std::string text = szText ? szText : "";
    for (char &c : text)
        if (c == '\n')
            c = '/';
    fprintf(stderr, "caption=%s text=%s\n", szCaption ? szCaption : "(null)", text.c_str());
    fflush(stderr);
    return BOX_ANSWER_OK;
}

void Load(const std::string &script)
{
    SetMessageBoxAnswerer(PrintBox);
    CQuelmWizard wizard;
    wizard.iLoadMainList(script.c_str());
}

std::string Without(std::string text, const std::string &word)
{
    size_t at = text.find(word);
    if (at != std::string::npos)
        text.erase(at, word.size());
    return text;
}

const char *const kDialog = "DIALOG1 'a' \"c\" 1 2 3 4\n\"Arial\"\nBEGIN\nEND\nEND_DIALOG1\n";

TEST(LoaderExitDeathTest, DialogWithoutEndDialogEndsTheProcess)
{
    EXPECT_EXIT(Load(std::string(kDialog) + "DIALOG2 'b' \"c\" 1 2 3 4\n\"Arial\"\nBEGIN\nEND\n"),
                testing::ExitedWithCode(1),
                "caption=Critcal Error! text=END_DIALOG and DIALOG mismatch in dialog number 3\\./"
                "Program will exit\\.");
    EXPECT_EXIT(Load(Without(g_szBootstrapScript, "END_DIALOG")), testing::ExitedWithCode(1),
                "caption=Critcal Error! text=END_DIALOG and DIALOG mismatch in dialog number 2\\./"
                "Program will exit\\.");
}

TEST(LoaderExitDeathTest, EndDialogWithoutDialogEndsTheProcess)
{
    EXPECT_EXIT(Load(std::string(kDialog) + "notes\nEND_DIALOG2\n"), testing::ExitedWithCode(1),
                "caption=Critcal Error! text=END_DIALOG and DIALOG mismatch in dialog number 3\\.");
}

TEST(LoaderExitDeathTest, DialogWithoutBeginEndsTheProcess)
{
    EXPECT_EXIT(Load(Without(g_szExitSetupScript, "BEGIN")), testing::ExitedWithCode(1),
                "caption=Critcal Error! text=Missing BEGIN in dialog number 2\\./Program will exit\\.");
    // The line after the header is the font line, even when it is BEGIN.
    EXPECT_EXIT(Load(std::string(kDialog) + "DIALOG2 'b' \"c\" 1 2 3 4\nBEGIN\nEND\nEND_DIALOG2\n"),
                testing::ExitedWithCode(1),
                "caption=Critcal Error! text=Missing BEGIN in dialog number 3\\.");
}
}
