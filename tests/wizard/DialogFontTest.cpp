// The dialog's fonts on screens of more than 96 logical pixels per inch: the
// five fonts of a font line grow with the geometry's factor unless the line
// that the font line belongs to says NO_LOGPIXELS.
#include "controls/BaseControl.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A dialog with its font line and one button for each of the five fonts,
// and a panel with a font line of its own and two buttons.
std::string FontScript(const std::string &dialogFlags, const std::string &panelFlags)
{
    return std::string("DIALOG1 WINDOW 'fonts' \"") + TEST_CAPTION + " fonts\" 10 20 400 300" + dialogFlags + "\n"
           "\"Arial\" 20 400\n"
           "BEGIN\n"
           "  BUTTON 'normal' \"n\" 10 10 80 24\n"
           "  BUTTON 'italic' \"i\" 10 40 80 24, ITALIC\n"
           "  BUTTON 'underlined' \"u\" 10 70 80 24, UNDERLINE\n"
           "  BUTTON 'bold' \"b\" 10 100 80 24, BOLD\n"
           "  BUTTON 'big_bold' \"bb\" 10 130 80 24, BIGBOLD\n"
           "  FRAME FLAT 'panel' \"Panel\" 100 10 200 100" + panelFlags + "\n"
           "  \"Arial\" 12 400\n"
           "    BUTTON 'panel_normal' \"pn\" 5 5 80 24\n"
           "    BUTTON 'panel_big_bold' \"pb\" 5 40 80 24, BIGBOLD\n"
           "  END_FRAME\n"
           "END\n"
           "CONTINUE\n"
           "END_DIALOG1\n";
}

LONG FontHeight(CQuelmWizard &wizard, const char *szControl)
{
    HWND hWnd = WizardDriver::Window(wizard, szControl);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
    LOGFONTA description = {};
    EXPECT_EQ(static_cast<int>(sizeof(description)), GetObjectA(hFont, sizeof(description), &description))
        << szControl;
    return description.lfHeight;
}

class DialogFontTest : public testing::Test
{
protected:
    DialogFontTest() : m_dir(true) { m_dir.Write("execution.log", ""); }
    ~DialogFontTest() override { BaseControl::SetScale(1.0f); }

    TempDir m_dir;
};

TEST_F(DialogFontTest, FontHeightsFollowTheScaleUnlessTheirLineSaysNoLogPixels)
{
    struct Case
    {
        float fScale;
        const char *szDialogFlags;
        const char *szPanelFlags;
        LONG lDialogHeight;
        LONG lDialogBigBold;
        LONG lPanelHeight;
        LONG lPanelBigBold;
    } aCases[] = {
        // 144 dpi: 20 * 1.5, 12 * 1.5, and 25 * 1.5 truncated.
        {1.5f, "", "", 30, 37, 18, 37},
        {1.5f, ", NO_LOGPIXELS", "", 20, 25, 18, 37},
        {1.5f, "", ", NO_LOGPIXELS", 30, 37, 12, 25},
        {1.25f, "", "", 25, 31, 15, 31},
        {1.0f, "", "", 20, 25, 12, 25},
        {0.75f, "", "", 20, 25, 12, 25},
    };
    for (const Case &c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.fScale << " dialog '" << c.szDialogFlags << "' panel '"
                                        << c.szPanelFlags << "'");
        BaseControl::SetScale(c.fScale);
        CQuelmWizard w;
        WizardDriver::Run(w, FontScript(c.szDialogFlags, c.szPanelFlags), {
            [&] {
                const char *aszSameHeight[] = {"normal", "italic", "underlined", "bold"};
                for (const char *szName : aszSameHeight)
                    EXPECT_EQ(c.lDialogHeight, FontHeight(w, szName)) << szName;
                EXPECT_EQ(c.lDialogBigBold, FontHeight(w, "big_bold"));
                EXPECT_EQ(c.lPanelHeight, FontHeight(w, "panel_normal"));
                EXPECT_EQ(c.lPanelBigBold, FontHeight(w, "panel_big_bold"));
            },
        });
    }
}
}
