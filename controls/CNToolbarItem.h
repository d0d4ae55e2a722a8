// One entry of a toolbar: a button showing an image of the standard strip
// (an STD_ word) or of the toolbar's own strip (CSM and its number), a
// separator, or the slot of a combo box that sits over a separator. A button
// is told apart by the command id it takes when its toolbar is created; its
// action text is the whole command a click runs.
#pragma once

#include "controls/BaseControl.h"

#include <memory>

class CNCombo;

class CNToolbarItem : public BaseControl
{
public:
    enum Type
    {
        ITEM_BUTTON,
        ITEM_SEPARATOR,
        ITEM_COMBO
    };

    // The number of images of the standard strips, STD_CUT (0) to STD_PRINT (14).
    static constexpr int STANDARD_IMAGES = 15;

    CNToolbarItem();
    ~CNToolbarItem() override;

    // Reads a button line: the image word, the name in apostrophes, the
    // caption, the tooltip, the style text (CHECKED, DISABLE) and ACTION:
    // with the command. A name without its closing apostrophe is reported
    // as a script error with the box "Missing ' in Toolbar Item" and gives
    // SYNTAX_ERROR: the caller drops the item.
    int iReadScript(char *szLine);
    int iWriteScript(CNString &csScript) override;
    BaseControl *Clone() override;

    // The button's state in its toolbar, not a window's: enabling and
    // disabling set and clear the enabled state of the button.
    void Disable() override;
    void Enable() override;
    BOOL IsEnabled() override;

    // The image of the button in its toolbar's strip: the standard index or
    // the custom one; -1 when the line named none the toolbar knows.
    int ImageIndex() const { return m_iStdImage >= 0 ? m_iStdImage : m_iCustomImage; }
    // The index of an STD_ word in the standard strips, or -1.
    static int iStandardImage(const char *szWord, const char *szEnd);

    Type m_eType;
    int m_iStdImage;                  // the STD_ image, or -1
    int m_iCustomImage;               // the CSM image, or -1
    std::unique_ptr<CNCombo> m_pCombo;  // the combo of a combo slot

private:
    // Sets or clears the enabled state of the button of this command id in
    // its toolbar (m_hParent).
    void SetEnabledState(bool bEnabled);
};
