/*
 * Loads the two built-in scripts through CQuelmWizard and checks the dialogs that come out. Two
 * tests compare chosen fields with literal values; the third writes each dialog back as script
 * text, loads that text into a second wizard and compares both models field by field. WriteDialog
 * and ExpectSameModel therefore have to cover the same members: one that is compared but not
 * written would fail. Each test also expects that loading showed no message box.
 */
#include "base/ResultCodes.h"
#include "controls/CNAnimation.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNEdit.h"
#include "controls/CNImage.h"
#include "controls/CNProgressBar.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfo.h"
#include "tests/support/BoxAnswers.h"
#include "wizard/BuiltinScripts.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Makes a null string and an empty one compare equal, and keeps a null pointer out of std::string.
std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

template <class T>
void Collect(const CNArray<T> &arList, std::vector<BaseControl *> &controls)
{
    for (int i = 0; i < arList.GetSize(); ++i)
        controls.push_back(arList[i]);
}

// The single-line controls of a dialog, list by list in declaration order.
std::vector<BaseControl *> Controls(const DialogInfo &dialog)
{
    std::vector<BaseControl *> controls;
    Collect(dialog.m_arStatics, controls);
    Collect(dialog.m_arProgressBars, controls);
    Collect(dialog.m_arButtons, controls);
    Collect(dialog.m_arCheckBoxes, controls);
    Collect(dialog.m_arImages, controls);
    Collect(dialog.m_arEdits, controls);
    Collect(dialog.m_arAnimations, controls);
    return controls;
}

// The dialog written back: its header and font line from the dialog's
// members, one line per control from the control's own writer, the
// after-drawing block and the flow block.
std::string WriteDialog(const DialogInfo &dialog)
{
    // The loaded height includes m_iCaptionDifference, so it is subtracted here; otherwise each
    // round trip would add it again. The exit script's stored 200 + difference is written as 200.
    const int *ai = dialog.m_Size->aiValue;
    std::string script = "DIALOG1 " + Text(dialog.m_csWindowKind);
    // The name is optional and is left out with its quotes. The exit dialog has one, so its header
    // starts DIALOG1 DIALOG 'dlg1' " Exit Setup".
    if (dialog.m_csName.Length() > 0)
        script += " '" + Text(dialog.m_csName) + "'";
    script += " \"" + Text(dialog.m_csCaption) + "\" " + std::to_string(ai[0]) + " " + std::to_string(ai[1]) +
              " " + std::to_string(ai[2]) + " " + std::to_string(ai[3] - dialog.m_iCaptionDifference) + "," +
              Text(dialog.m_csFlags) + "\n";
    script += "\"" + Text(dialog.m_csFontName) + "\" " + std::to_string(dialog.m_iFontSize) + " " +
              std::to_string(dialog.m_iFontWeight) + " " + std::to_string(dialog.m_iCharSet) + "\n";
    script += "BEGIN\n";
    // The parse-time ids count the lines in declaration order; writing the
    // lines in the order of their ids keeps the ids.
    std::vector<BaseControl *> controls = Controls(dialog);
    // The controls come grouped by type, not in script order. A stable sort leaves controls with
    // equal ids in their list order.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const BaseControl *a, const BaseControl *b) { return a->m_uId < b->m_uId; });
    for (BaseControl *pControl : controls)
    {
        CNString csLine;
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a string.
        EXPECT_EQ(EVERYTHING_IS_OK, pControl->iWriteScript(csLine));
        script += Text(csLine) + "\n";
    }
    // The block is written only when the dialog has such text, so a dialog without it does not
    // gain an empty block.
    if (dialog.m_csAfterDrawing.Ptr())
        script += "START_AFTER_DRAWING\nSTART_ACTION\n" + Text(dialog.m_csAfterDrawing);
    script += "\nEND\n" + Text(dialog.m_csFlowText) + "\n";
    return script;
}

// Compares what both dialogs hold, not the script text. The controls are paired by their position
// in the type-ordered lists of Controls, so a control that changed its type or place shows up as a
// difference.
void ExpectSameModel(const DialogInfo &a, const DialogInfo &b)
{
    EXPECT_EQ(Text(a.m_csWindowKind), Text(b.m_csWindowKind));
    EXPECT_EQ(Text(a.m_csName), Text(b.m_csName));
    EXPECT_EQ(Text(a.m_csCaption), Text(b.m_csCaption));
    EXPECT_EQ(Text(a.m_csFlags), Text(b.m_csFlags));
    EXPECT_EQ(Text(a.m_csFontName), Text(b.m_csFontName));
    EXPECT_EQ(a.m_iFontSize, b.m_iFontSize);
    EXPECT_EQ(a.m_iFontWeight, b.m_iFontWeight);
    EXPECT_EQ(a.m_iCharSet, b.m_iCharSet);
    EXPECT_EQ(Text(a.m_csAfterDrawing), Text(b.m_csAfterDrawing));
    EXPECT_EQ(Text(a.m_csFlowText), Text(b.m_csFlowText));
    for (int i = 0; i < ControlGeometry::COUNT; ++i)
        EXPECT_EQ(a.m_Size->aiValue[i], b.m_Size->aiValue[i]) << "dialog geometry " << i;

    std::vector<BaseControl *> first = Controls(a);
    std::vector<BaseControl *> second = Controls(b);
    // The loop below indexes both lists with one counter, so unequal lengths must end the
    // comparison here. ASSERT leaves just this function; the calling test goes on.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
    {
        const BaseControl &x = *first[i];
        const BaseControl &y = *second[i];
        // Names the control in each failure message of this round.
        SCOPED_TRACE(Text(x.m_csName));
        EXPECT_EQ(x.m_iKind, y.m_iKind);
        EXPECT_EQ(Text(x.m_csName), Text(y.m_csName));
        EXPECT_EQ(Text(x.m_csCaption), Text(y.m_csCaption));
        EXPECT_EQ(Text(x.m_csToolTip), Text(y.m_csToolTip));
        EXPECT_EQ(Text(x.m_csStyle), Text(y.m_csStyle));
        EXPECT_EQ(Text(x.m_csAction), Text(y.m_csAction));
        // Equal ids show that the lines were written in their first order, since ids are counted
        // while parsing.
        EXPECT_EQ(x.m_uId, y.m_uId);
        EXPECT_EQ(x.m_dwStyle, y.m_dwStyle);
        EXPECT_EQ(x.m_dwExStyle, y.m_dwExStyle);
        // A control may have no geometry. Both must agree on that before either is dereferenced.
        ASSERT_EQ(x.m_Size.has_value(), y.m_Size.has_value());
        if (x.m_Size)
        {
            for (int j = 0; j < ControlGeometry::COUNT; ++j)
                EXPECT_EQ(x.m_Size->aiValue[j], y.m_Size->aiValue[j]) << "geometry " << j;
        }
    }
}

class BuiltinScriptsTest : public testing::Test
{
protected:
    // The scale is set through a static function and outlasts a single wizard. At 1.0 the literal
    // sizes in the tests hold whatever an earlier test set.
    BuiltinScriptsTest() { BaseControl::SetScale(1.0f); }
};

TEST_F(BuiltinScriptsTest, BootstrapScriptLoadsOneDialog)
{
    CQuelmWizard wizard;
    ASSERT_EQ(EVERYTHING_IS_OK, wizard.iLoadMainList(g_szBootstrapScript));
    // Guards the index access below: with an empty list the test stops here.
    ASSERT_EQ(1, wizard.m_arDialogs.GetSize());
    DialogInfo *pDialog = wizard.m_arDialogs[0];
    EXPECT_STREQ("DIALOG", pDialog->m_csWindowKind.Ptr());
    EXPECT_STREQ(" Setup", pDialog->m_csCaption.Ptr());
    EXPECT_EQ(200, pDialog->m_Size->aiValue[0]);
    EXPECT_EQ(500, pDialog->m_Size->aiValue[2]);
    // The script's height is 100; loading adds the caption difference, so the expected value is
    // built from it and not fixed.
    EXPECT_EQ(100 + pDialog->m_iCaptionDifference, pDialog->m_Size->aiValue[3]);
    EXPECT_TRUE(pDialog->m_csFlags.Has("CENTER"));
    EXPECT_TRUE(pDialog->m_csFlags.Has("NO_LOGPIXELS"));
    EXPECT_STREQ("Arial", pDialog->m_csFontName.Ptr());
    EXPECT_EQ(15, pDialog->m_iFontSize);
    EXPECT_EQ(500, pDialog->m_iFontWeight);
    ASSERT_EQ(1, pDialog->m_arStatics.GetSize());
    EXPECT_STREQ("Please wait while Setup prepares the Installation Wizard.",
                 pDialog->m_arStatics[0]->m_csCaption.Ptr());
    EXPECT_TRUE(pDialog->m_csAfterDrawing.Has("ExpandStream ()"));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(BuiltinScriptsTest, ExitScriptHeaderHasNameButNoKindWord)
{
    CQuelmWizard wizard;
    ASSERT_EQ(EVERYTHING_IS_OK, wizard.iLoadMainList(g_szExitSetupScript));
    ASSERT_EQ(1, wizard.m_arDialogs.GetSize());
    DialogInfo *pDialog = wizard.m_arDialogs[0];
    // The kind is "DIALOG" although this header has no kind word, so the loader fills it in.
    EXPECT_STREQ("DIALOG", pDialog->m_csWindowKind.Ptr());
    EXPECT_STREQ("dlg1", pDialog->m_csName.Ptr());
    EXPECT_STREQ(" Exit Setup", pDialog->m_csCaption.Ptr());
    // Dialog numbers count from 1, while m_arDialogs counts from 0.
    EXPECT_EQ(1, wizard.iGetDialogNumberByName("dlg1"));
    EXPECT_EQ(320, pDialog->m_Size->aiValue[2]);
    EXPECT_EQ(200 + pDialog->m_iCaptionDifference, pDialog->m_Size->aiValue[3]);
    ASSERT_EQ(2, pDialog->m_arButtons.GetSize());
    EXPECT_EQ(103u, pDialog->m_arButtons[0]->m_uId);
    EXPECT_STREQ(" ()", pDialog->m_arButtons[1]->m_csAction.Ptr());
    EXPECT_EQ(3, pDialog->m_arStatics.GetSize());
    EXPECT_STREQ("END_DIALOG", pDialog->m_csFlowText.Ptr());
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(BuiltinScriptsTest, DialogsWrittenBackReadToTheSameModel)
{
    for (const char *szScript : {g_szBootstrapScript, g_szExitSetupScript})
    {
        CQuelmWizard original;
        ASSERT_EQ(EVERYTHING_IS_OK, original.iLoadMainList(szScript));
        for (int i = 0; i < original.m_arDialogs.GetSize(); ++i)
        {
            std::string written = WriteDialog(*original.m_arDialogs[i]);
            // Prints the written script with any failure below, which shows what the second wizard
            // was given.
            SCOPED_TRACE(written);
            // A new wizard for each dialog, so its list holds the one written dialog and the ids
            // are counted afresh.
            CQuelmWizard reread;
            ASSERT_EQ(EVERYTHING_IS_OK, reread.iLoadMainList(written.c_str()));
            ASSERT_EQ(1, reread.m_arDialogs.GetSize());
            ExpectSameModel(*original.m_arDialogs[i], *reread.m_arDialogs[0]);
        }
    }
    EXPECT_TRUE(boxanswers::Shown().empty());
}
}
