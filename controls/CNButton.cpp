/*
 * Turns a BUTTON script line into a button, writes it back, copies it and creates its window.
 * Reading moves one shared position through the line in a fixed order, and the style words then
 * fill the window style and the bitmap, focus and gradient members. Creation comes later: it
 * settles the id, makes the window and prepares the bitmap that the style reading loaded. A
 * DEFAULT button also gets its own window procedure, which passes a complete Enter press and
 * release to the dialog's engine.
 */
#include "controls/CNButton.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNBitmap.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"
#include "controls/ReplacedProc.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <string.h>

// Read in both directions, word to id when reading a script and id to word when writing one. The
// ids must stay within the range that iCreate keeps, or the window would get a counter value
// instead.
const FixedButtonId g_aFixedButtonIds[] = {
    {"ID_NEXT", 101},
    {"ID_BACK", 102},
    {"ID_CANCEL", 103},
    {"ID_EXIT", 104},
};
const int g_nFixedButtonIds = static_cast<int>(sizeof(g_aFixedButtonIds) / sizeof(g_aFixedButtonIds[0]));

CNButton::CNButton()
    : m_pBitmap(NULL), m_bFocus(0), m_crTransparent(NO_COLOR), m_crGradientTop(NO_COLOR),
      m_crGradientBottom(NO_COLOR), m_pEngine(NULL)
{
    m_iKind = KIND_BUTTON;
}

CNButton::~CNButton()
{
    delete m_pBitmap;
}

int CNButton::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNButton -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddToolTip(szSave);
    // The id word is optional: without one the position stays put and the size is read from there.
    ReadFixedId(szSave);
    iAddSize(szSave);
    // Must come before iProcessStyle, whose OWNER_DRAWN and GRADIENT handlers read their arguments
    // from m_csStyle.
    iAddStyle(szSave);
    iProcessStyle(szSave);
    return iReadAction(szSave);
}

void CNButton::ReadFixedId(char *&szSave)
{
    char *szEnd = LineEnd(szSave);
    char *szWord = SkipNonGraphic(szSave, szEnd);
    // The length test keeps the comparison inside the line.
    if (szEnd - szWord < 3 || strncmp(szWord, "ID_", 3) != 0)
        return;
    char *szWordEnd = szWord;
    while (szWordEnd < szEnd && *szWordEnd != ' ')
        ++szWordEnd;
    size_t nWord = static_cast<size_t>(szWordEnd - szWord);
    // The position moves past an unknown word too, so after the error is reported the size is
    // still read from the right place. m_uId then keeps its value.
    szSave = szWordEnd;
    for (int i = 0; i < g_nFixedButtonIds; ++i)
    {
        // Equal length is required as well, so "ID_NEXTPAGE" with 11 characters does not pass for
        // "ID_NEXT" with 7.
        if (strlen(g_aFixedButtonIds[i].szWord) == nWord && strncmp(szWord, g_aFixedButtonIds[i].szWord, nWord) == 0)
        {
            m_uId = g_aFixedButtonIds[i].uId;
            return;
        }
    }
    DialogInfo::ReportSyntaxError(SYNTAX_WRONG_ID, szWord, NULL);
}

const char *CNButton::GetFixedIdWord(UINT uId)
{
    for (int i = 0; i < g_nFixedButtonIds; ++i)
    {
        if (g_aFixedButtonIds[i].uId == uId)
            return g_aFixedButtonIds[i].szWord;
    }
    return NULL;
}

int CNButton::iProcessStyle(char *&szSave)
{
    // The handlers capture nothing and receive the button as an argument, so one static table
    // serves all buttons.
    static const StyleWord<CNButton> s_aWords[] = {
        {"DEFAULT", BUTTON_TYPE, BS_DEFPUSHBUTTON},
        {"MULTILINE", STYLE_SET, BS_MULTILINE},
        {"CENTER", STYLE_SET, BS_VCENTER},
        {"DISABLE", STYLE_SET, WS_DISABLED},
        {"FOCUS", STYLE_KEPT, 0, [](CNButton &button, char *&) { button.m_bFocus = 1; }},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
        // A button that paints its own colours, bitmap or gradient is
        // owner-drawn, which replaces the default push button.
        {"BACKGROUND", BUTTON_TYPE, BS_OWNERDRAW},
        {"TEXT_COLOR", BUTTON_TYPE, BS_OWNERDRAW},
        {"OWNER_DRAWN", BUTTON_TYPE, BS_OWNERDRAW,
         [](CNButton &button, char *&szPosition) { button.ReadOwnerDrawn(szPosition); }},
        {"GRADIENT", BUTTON_TYPE, BS_OWNERDRAW, [](CNButton &button, char *&) { button.ReadGradient(); }},
    };
    // The base reads the colours and sets child, visible, clip-siblings and
    // tab-stop; a push button adds nothing to that.
    BaseControl::iProcessStyle(szSave);
    // BS_PUSHBUTTON is 0, so this line names the starting type without changing a bit.
    m_dwStyle |= BS_PUSHBUTTON;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

void CNButton::ReadOwnerDrawn(const char *szPosition)
{
    const char *szStyle = m_csStyle.Ptr();
    const char *szStyleEnd = szStyle + m_csStyle.Length();
    const char *szOpen = strchr(strstr(szStyle, "OWNER_DRAWN"), '(');
    // The name ends at the comma before a colour or at the closing parenthesis. In
    // "OWNER_DRAWN(ok.bmp,RGB(255,0,255))" szStop is the first comma and the name is the 6
    // characters before it.
    const char *szStop = szOpen ? strpbrk(szOpen + 1, ",)") : NULL;
    if (!szStop)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_PARENTHESIS, szPosition, NULL);
        return;
    }
    CNString csName;
    csName.Copy(szOpen + 1, static_cast<long>(szStop - szOpen - 1));
    // A CNBitmap refuses a second load, so a repeated OWNER_DRAWN needs a new object, and the old
    // one is freed first.
    delete m_pBitmap;
    m_pBitmap = new CNBitmap();
    int bLoaded;
    // "IDB_" anywhere in the name selects the resource path. A directory in front does no harm, as
    // LoadFromResource drops everything up to the last backslash.
    if (csName.Has("IDB_"))
    {
        bLoaded = m_pBitmap->LoadFromResource(NULL, csName.Ptr());
    }
    else
    {
        ResolvePicturePath(csName);
        bLoaded = m_pBitmap->CreateNotSelected(csName.Ptr());
    }
    if (!bLoaded)
    {
        // Without a picture the pointer goes back to NULL, which is what iCreate and Clone test
        // for.
        delete m_pBitmap;
        m_pBitmap = NULL;
    }
    int aiColor[3];
    // Counted from the comma, "RGB" takes offsets 1 to 3, so the triple starts at 4. Each part is
    // cut to its low byte: 300 becomes 44.
    if (*szStop == ',' && strncmp(szStop + 1, "RGB", 3) == 0 && bReadRgbTriple(szStop + 4, szStyleEnd, aiColor))
        m_crTransparent = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
}

void CNButton::ReadGradient()
{
    const char *szStyleEnd = m_csStyle.Ptr() + m_csStyle.Length();
    const char *szGradient = strstr(m_csStyle.Ptr(), "GRADIENT");
    int aiColor[3];
    // Both searches start at the GRADIENT word, so TOP and BOTTOM may come in either order, and a
    // TOP earlier in the style text is not picked up.
    const char *szTop = strstr(szGradient, "TOP");
    if (!szTop)
    {
        iLogMessage("ERROR: CNButton::iProcessStyle -> GRADIENT missing TOP ");
        return;
    }
    bReadRgbTriple(szTop + 3, szStyleEnd, aiColor);
    m_crGradientTop = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
    const char *szBottom = strstr(szGradient, "BOTTOM");
    if (!szBottom)
    {
        iLogMessage("ERROR: CNButton::iProcessStyle -> GRADIENT missing BOTTOM ");
        return;
    }
    bReadRgbTriple(szBottom + 6, szStyleEnd, aiColor);
    m_crGradientBottom = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
}

int CNButton::iWriteScript(CNString &csScript)
{
    iWriteLine(csScript, "BUTTON", LINE_NAME | LINE_CAPTION | LINE_TOOLTIP);
    // Written between tooltip and size, where ReadFixedId expects it. An id without a word is left
    // out of the script.
    const char *szFixedId = GetFixedIdWord(m_uId);
    if (szFixedId)
    {
        csScript.Concat(" ");
        csScript.Concat(szFixedId);
    }
    WriteElements(csScript, LINE_SIZE | LINE_STYLE | LINE_ACTION);
    return EVERYTHING_IS_OK;
}

BaseControl *CNButton::Clone()
{
    CNButton *pCopy = NewCopy<CNButton>();
    // The copy loads its picture again and has no memory context until it is created or drawn. The
    // engine pointer below is shared, not owned.
    pCopy->m_pBitmap = m_pBitmap ? new CNBitmap(*m_pBitmap) : NULL;
    pCopy->m_bFocus = m_bFocus;
    pCopy->m_crTransparent = m_crTransparent;
    pCopy->m_crGradientTop = m_crGradientTop;
    pCopy->m_crGradientBottom = m_crGradientBottom;
    pCopy->m_pEngine = m_pEngine;
    return pCopy;
}

namespace
{
// The ids a button keeps when it is created: the fixed frame commands.
const UINT FIRST_KEPT_ID = 1;
const UINT LAST_KEPT_ID = 200;
// Set on a DEFAULT button while the Enter key is held down on it.
const char *const ENTER_PRESSED_PROP = "QuelmEnterPressed";
}

int CNButton::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNButton::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_pEngine = pEngine;
    // With m_uId 0 and the counter at 1000, the button gets 1000 and the counter moves to 1001. A
    // button with id 103 keeps it and leaves the counter alone.
    if (m_uId < FIRST_KEPT_ID || m_uId > LAST_KEPT_ID)
        m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow("BUTTON", m_csCaption.Ptr(), hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNButton::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    if (m_pBitmap)
    {
        HDC hDC = GetDC(m_hWnd);
        // The picture gets a memory context of its own that is merely compatible with the
        // window's, so the window's can be released at once.
        m_pBitmap->SelectIntoDC(hDC);
        ReleaseDC(m_hWnd, hDC);
    }
    AddToolTip(hToolTip);
    // Asked by word rather than by style bit, because an owner-drawn type replaces
    // BS_DEFPUSHBUTTON and such a button must still answer Enter.
    if (HasStyle("DEFAULT"))
        bReplaceWindowProc(m_hWnd, DefaultButtonProc);
    SetControlFont(pFont);
    return EVERYTHING_IS_OK;
}

// The pressed mark is a window property, set on key down and dropped when the focus leaves or the
// window is destroyed. A release without the mark goes on to the replaced procedure like other
// messages.
LRESULT CALLBACK CNButton::DefaultButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CNButton *pButton = static_cast<CNButton *>(FromWindow(hWnd));
    // Only the release of an Enter pressed on this button counts: the press
    // that the dialog navigation took may have shown the next dialog, and its
    // release must not run that dialog's default button as well.
    if (uMsg == WM_KEYDOWN && wParam == VK_RETURN)
        SetPropA(hWnd, ENTER_PRESSED_PROP, reinterpret_cast<HANDLE>(1));
    else if (uMsg == WM_KILLFOCUS || uMsg == WM_NCDESTROY)
        RemovePropA(hWnd, ENTER_PRESSED_PROP);
    // RemovePropA returns the mark and clears it in one step, so one press runs the handler at
    // most once. The mark is used up even when a later condition fails.
    if (uMsg == WM_KEYUP && wParam == VK_RETURN && RemovePropA(hWnd, ENTER_PRESSED_PROP) && GetFocus() == hWnd &&
        pButton && pButton->m_hWnd == hWnd && pButton->m_pEngine)
    {
        pButton->m_pEngine->iOnDefaultButton(hWnd);
        // The handler may have left the dialog and destroyed the button.
        if (!IsWindow(hWnd))
            return 0;
    }
    // A release that the engine handled also arrives here if the window survived. pButton must not
    // be used after the handler call, since the object may be gone.
    return CallReplacedProc(hWnd, uMsg, wParam, lParam);
}
