/*
 * Provides a hot-key control whose rules come from two captions in its script line. The captions
 * are kept as text, so they can be written back unchanged, and are turned into bits by table
 * lookup when the window is created. The bits then go to the control in one message.
 */
#include "controls/CNHotKey.h"

#include "base/ResultCodes.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

namespace
{
// A word of a caption and the bits it stands for.
struct CaptionWord
{
    const char *szWord;
    unsigned uBits;
};

// NONE forbids keys pressed without a modifier; it does not mean that nothing is forbidden. The
// same words need a second table below because the bits differ: SHIFT is 2 here but 1 there.
const CaptionWord g_aForbidden[] = {
    {"NONE", HKCOMB_NONE},
    {"SHIFT", HKCOMB_S},
    {"CTRL", HKCOMB_C},
    {"ALT", HKCOMB_A},
};

const CaptionWord g_aModifiers[] = {
    {"ALT", HOTKEYF_ALT},
    {"CTRL", HOTKEYF_CONTROL},
    {"SHIFT", HOTKEYF_SHIFT},
};

// The bits of the words that the text holds.
template <size_t N>
unsigned uWordBits(const CNString &csText, const CaptionWord (&aWords)[N])
{
    // The order of the words does not matter, and a text without a known word gives 0. CTRL and
    // ALT looked up in g_aModifiers give 2 | 4 = 6.
    unsigned uBits = 0;
    for (const CaptionWord &word : aWords)
        if (csText.Has(word.szWord))
            uBits |= word.uBits;
    return uBits;
}
}

CNHotKey::CNHotKey()
{
    m_iKind = KIND_HOTKEY;
}

int CNHotKey::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNHotKey", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    // The second piece is tried only after the first was read, as its meaning depends on its
    // place.
    if (iReadQuotedPiece(szSave, m_csCaption) == EVERYTHING_IS_OK)
        iReadQuotedPiece(szSave, m_csModifiers);
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

int CNHotKey::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNHotKey> s_aWords[] = {
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    // The styles start afresh here, so bits from an earlier call do not linger.
    m_dwStyle = WS_CHILD | WS_VISIBLE;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

// The second caption is written even when empty, so that the first one
// keeps its place.
int CNHotKey::iWriteScript(CNString &csScript)
{
    iWriteLine(csScript, "HOTKEY", LINE_NAME);
    csScript.Concat(" \"");
    csScript.Concat(m_csCaption.Ptr());
    csScript.Concat("\" \"");
    csScript.Concat(m_csModifiers.Ptr());
    csScript.Concat("\"");
    WriteElements(csScript, LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
    return EVERYTHING_IS_OK;
}

BaseControl *CNHotKey::Clone()
{
    CNHotKey *pCopy = NewCopy<CNHotKey>();
    pCopy->m_csModifiers = m_csModifiers;
    return pCopy;
}

WPARAM CNHotKey::GetForbidden() const
{
    return uWordBits(m_csCaption, g_aForbidden);
}

LPARAM CNHotKey::GetModifiers() const
{
    return MAKELPARAM(uWordBits(m_csModifiers, g_aModifiers), 0);
}

int CNHotKey::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    int iResult = iCreateWindow("CNHotKey", HOTKEY_CLASSA, "", iNewIDNum, hParent, hToolTip, pFont);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    // With the captions NONE and "CTRL ALT", pressing K alone yields Ctrl+Alt+K.
    SendMessageA(m_hWnd, HKM_SETRULES, GetForbidden(), GetModifiers());
    return EVERYTHING_IS_OK;
}
