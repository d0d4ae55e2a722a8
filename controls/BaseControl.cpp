#include "controls/BaseControl.h"

#include "base/CNSystem.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"

#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

namespace
{
// Logical pixels per inch of the screen divided by 96; 1 until InitScale.
float g_fScale = 1.0f;

// A value multiplied by the scale, truncated toward zero, kept in range.
int iScaleValue(int iValue, float fScale)
{
    float fScaled = static_cast<float>(iValue) * fScale;
    // As a float INT_MAX becomes 2147483648, one more than an int can hold, so the test uses >= to
    // keep the cast below in range.
    if (fScaled >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (fScaled <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(fScaled);
}

// A value divided by the scale; a fractional part above one half rounds up.
int iUnscaleValue(int iValue, float fScale)
{
    float fValue = static_cast<float>(iValue) / fScale;
    // Rounding makes up for the truncation in iScaleValue. At scale 1.25 a 10 is stored as 12, and
    // 12 / 1.25 = 9.6 gives 10 again; but a 3 is stored as 3, and 3 / 1.25 = 2.4 gives 2.
    float fFloor = floorf(fValue);
    return static_cast<int>(fFloor) + (fValue - fFloor > 0.5f ? 1 : 0);
}

void AppendInt(CNString &csScript, int iValue)
{
    // The longest result is a space, the eleven characters of -2147483648 and the terminator, 13
    // bytes in all.
    char szNumber[16];
    snprintf(szNumber, sizeof(szNumber), " %d", iValue);
    csScript.Concat(szNumber);
}
}

BaseControl::BaseControl()
    : m_sLeftMargin(0), m_sHorMargins(0), m_sTopMargin(0), m_sVerMargins(0), m_usAnchor(ANCHOR_NONE),
      m_crTextColor(0), m_hBackgroundBrush(NULL), m_hParent(NULL), m_hWnd(NULL), m_uId(0),
      m_dwStyle(0), m_dwExStyle(0), m_iKind(KIND_BASE), m_iScaled(0), m_bPlacedByTable(0)
{
}

BaseControl::~BaseControl()
{
    // The control owns its brush, whereas the window and parent handles are only referred to and
    // stay untouched here.
    if (m_hBackgroundBrush)
        DeleteObject(m_hBackgroundBrush);
}

void BaseControl::SetSize(const ControlGeometry *pSize)
{
    if (!pSize)
        return;
    m_Size = *pSize;
    // Once m_iScaled is set, the values of a later call are stored as given and count as screen
    // pixels. At a scale of 1 or less nothing is scaled and the flag stays 0.
    if (g_fScale > 1.0f && !m_csStyle.Has("NO_LOGPIXELS") && !m_iScaled)
        ScaleGeometry();
}

void BaseControl::ScaleGeometry()
{
    // All eight values are scaled, not just the rectangle, and m_Size must hold a geometry. At
    // scale 1.5 a width of 5 becomes 7, since 7.5 is truncated.
    for (int i = 0; i < ControlGeometry::COUNT; ++i)
        m_Size->aiValue[i] = iScaleValue(m_Size->aiValue[i], g_fScale);
    m_iScaled = 1;
}

int BaseControl::iWriteScript(CNString &csScript)
{
    csScript = "";
    return EVERYTHING_IS_OK;
}

BaseControl *BaseControl::Clone()
{
    return NewCopy<BaseControl>();
}

void BaseControl::CopyTo(BaseControl *pCopy) const
{
    pCopy->m_sLeftMargin = m_sLeftMargin;
    pCopy->m_sHorMargins = m_sHorMargins;
    pCopy->m_sTopMargin = m_sTopMargin;
    pCopy->m_sVerMargins = m_sVerMargins;
    pCopy->m_usAnchor = m_usAnchor;
    pCopy->m_crTextColor = m_crTextColor;
    if (pCopy->m_hBackgroundBrush)
        DeleteObject(pCopy->m_hBackgroundBrush);
    pCopy->m_hBackgroundBrush = NULL;
    LOGBRUSH logBrush;
    if (m_hBackgroundBrush && GetObject(m_hBackgroundBrush, sizeof(logBrush), &logBrush))
        pCopy->m_hBackgroundBrush = CreateSolidBrush(logBrush.lbColor);
    pCopy->m_hParent = m_hParent;
    pCopy->m_csName = m_csName;
    pCopy->m_csCaption = m_csCaption;
    pCopy->m_csAction = m_csAction;
    pCopy->m_hWnd = m_hWnd;
    pCopy->m_uId = m_uId;
    pCopy->m_csStyle = m_csStyle;
    pCopy->m_dwStyle = m_dwStyle;
    pCopy->m_dwExStyle = m_dwExStyle;
    pCopy->m_iKind = m_iKind;
    pCopy->m_Size.reset();
    if (m_Size)
    {
        // Only the rectangle travels; the further values start at zero.
        pCopy->m_Size.emplace();
        for (int i = ControlGeometry::X; i <= ControlGeometry::HEIGHT; ++i)
            pCopy->m_Size->aiValue[i] = m_Size->aiValue[i];
    }
    pCopy->m_csToolTip = m_csToolTip;
    pCopy->m_iScaled = m_iScaled;
    pCopy->m_bPlacedByTable = m_bPlacedByTable;
}

void BaseControl::Show()
{
    ShowWindow(m_hWnd, SW_SHOW);
}

void BaseControl::ShowCmd(int iCmdShow)
{
    ShowWindow(m_hWnd, iCmdShow);
}

void BaseControl::Hide()
{
    ShowWindow(m_hWnd, SW_HIDE);
}

void BaseControl::Disable()
{
    EnableWindow(m_hWnd, FALSE);
}

void BaseControl::Enable()
{
    EnableWindow(m_hWnd, TRUE);
}

BOOL BaseControl::IsEnabled()
{
    return IsWindowEnabled(m_hWnd);
}

BOOL BaseControl::IsVisible()
{
    return IsWindowVisible(m_hWnd);
}

int BaseControl::Resize()
{
    if (!m_Size)
        return LogReturn(FUNCTION_ERROR, "ERROR: BaseControl::Resize -> !size");
    const int *ai = m_Size->aiValue;
    MoveWindow(m_hWnd, ai[ControlGeometry::X], ai[ControlGeometry::Y], ai[ControlGeometry::WIDTH],
               ai[ControlGeometry::HEIGHT], TRUE);
    return EVERYTHING_IS_OK;
}

float BaseControl::GetScale()
{
    return g_fScale;
}

void BaseControl::SetScale(float fScale)
{
    g_fScale = fScale;
}

int BaseControl::iScaleLength(int iValue)
{
    return g_fScale > 1.0f ? iScaleValue(iValue, g_fScale) : iValue;
}

void BaseControl::InitScale()
{
    HDC hScreen = GetDC(NULL);
    if (!hScreen)
        return;
    // 96 pixels per inch give 1, 120 give 1.25. Without a screen context the scale keeps its
    // earlier value.
    g_fScale = static_cast<float>(GetDeviceCaps(hScreen, LOGPIXELSY)) / 96.0f;
    ReleaseDC(NULL, hScreen);
}

// Geometry is scaled once when the control is read; the writer renders it at
// 96 pixels per inch again and scales the rounded values back, so a written
// control may come out a pixel smaller than it was.
int BaseControl::iWriteSize(CNString &csScript)
{
    if (!m_Size)
        return EVERYTHING_IS_OK;
    int *ai = m_Size->aiValue;
    // The same three conditions that lead SetSize to scale are tested here, so that only values
    // that were multiplied are divided. The conversion works in place, and the loop at the end
    // must undo it before returning.
    bool bScaled = g_fScale > 1.0f && !m_csStyle.Has("NO_LOGPIXELS") && m_iScaled;
    if (bScaled)
    {
        for (int i = 0; i < ControlGeometry::COUNT; ++i)
            ai[i] = iUnscaleValue(ai[i], g_fScale);
    }
    for (int i = ControlGeometry::X; i <= ControlGeometry::HEIGHT; ++i)
        AppendInt(csScript, ai[i]);
    // The further values are recognised by position, so they are written in pairs up to the last
    // pair in use: 0 0 5 0 writes all four to keep the 5 in its place, 5 0 0 0 writes two, and all
    // zeros write none.
    int nFurther = 0;
    if (ai[6] || ai[7])
        nFurther = 4;
    else if (ai[4] || ai[5])
        nFurther = 2;
    for (int i = 4; i < 4 + nFurther; ++i)
        AppendInt(csScript, ai[i]);
    if (bScaled)
    {
        for (int i = 0; i < ControlGeometry::COUNT; ++i)
            ai[i] = iScaleValue(ai[i], g_fScale);
    }
    return EVERYTHING_IS_OK;
}

int BaseControl::iWriteControlVariable(CNString &csScript)
{
    if (m_csName.Length() == 0)
        return EVERYTHING_IS_OK;
    csScript.Concat(" '");
    csScript.Concat(m_csName.Ptr());
    csScript.Concat("'");
    return EVERYTHING_IS_OK;
}

int BaseControl::iWriteControlCaption(CNString &csScript)
{
    if (m_csCaption.Length() == 0)
        return EVERYTHING_IS_OK;
    csScript.Concat(" \"");
    // A control line ends at its first line break and a caption at its closing quote, so these
    // characters are written as escapes. A caption of a"b comes out as "a\"b".
    for (const char *p = m_csCaption.Ptr(); *p; ++p)
    {
        if (*p == '"')
            csScript.Concat("\\\"");
        else if (*p == '\n')
            csScript.Concat("\\n");
        else if (*p == '\r')
            csScript.Concat("\\r");
        else
            csScript.Concat(p, 1);
    }
    csScript.Concat("\"");
    return EVERYTHING_IS_OK;
}

int BaseControl::iWriteToolTip(CNString &csScript)
{
    if (m_csToolTip.Length() == 0)
        return EVERYTHING_IS_OK;
    csScript.Concat(" TOOLTIP'");
    csScript.Concat(m_csToolTip.Ptr());
    csScript.Concat("'");
    return EVERYTHING_IS_OK;
}

int BaseControl::iWriteStyle(CNString &csScript)
{
    if (m_csStyle.Length() == 0)
        return EVERYTHING_IS_OK;
    // The style text must be set off from the elements before it by a comma; one it already starts
    // with is not doubled.
    if (m_csStyle.Ptr()[0] != ',')
        csScript.Concat(",");
    csScript.Concat(m_csStyle.Ptr());
    return EVERYTHING_IS_OK;
}

int BaseControl::iWriteAction(CNString &csScript)
{
    if (m_csAction.Length() == 0)
        return EVERYTHING_IS_OK;
    // The length is tested first because an empty script has no last character to look at.
    if (csScript.Length() == 0 || csScript.Ptr()[csScript.Length() - 1] != ' ')
        csScript.Concat(" ");
    csScript.Concat("ACTION:");
    csScript.Concat(m_csAction.Ptr());
    return EVERYTHING_IS_OK;
}

int BaseControl::iWriteFileName(CNString &csScript)
{
    if (m_csCaption.Length() == 0)
        return EVERYTHING_IS_OK;
    // Resolved pictures may end in a slash-separated part.
    const char *szName = m_csCaption.Ptr();
    // Each separator moves the start behind it, so the part after the last one remains:
    // pict\icons/a.bmp is written as a.bmp.
    for (const char *p = szName; *p; ++p)
    {
        if (*p == '\\' || *p == '/')
            szName = p + 1;
    }
    csScript.Concat(" \"");
    csScript.Concat(szName);
    csScript.Concat("\"");
    return EVERYTHING_IS_OK;
}

int BaseControl::iWriteLine(CNString &csScript, const char *szKeyword, unsigned uElements)
{
    csScript = szKeyword;
    WriteElements(csScript, uElements);
    return EVERYTHING_IS_OK;
}

void BaseControl::WriteElements(CNString &csScript, unsigned uElements)
{
    // The order of the rows is the order in the written line, whatever the order of the flags in
    // uElements. LINE_CAPTION and LINE_FILE_NAME both render m_csCaption, so setting both writes
    // it twice.
    static const struct
    {
        unsigned uElement;
        int (BaseControl::*pfnWrite)(CNString &);
    } s_aWriters[] = {
        {LINE_NAME, &BaseControl::iWriteControlVariable},
        {LINE_CAPTION, &BaseControl::iWriteControlCaption},
        {LINE_FILE_NAME, &BaseControl::iWriteFileName},
        {LINE_TOOLTIP, &BaseControl::iWriteToolTip},
        {LINE_SIZE, &BaseControl::iWriteSize},
        {LINE_STYLE, &BaseControl::iWriteStyle},
        {LINE_ACTION, &BaseControl::iWriteAction},
    };
    for (const auto &writer : s_aWriters)
    {
        if (uElements & writer.uElement)
            (this->*writer.pfnWrite)(csScript);
    }
}

CNString BaseControl::PictFolderPath(const char *szName)
{
    CNString csPath;
    if (CNSystem::GetCurrentDir(&csPath) != EVERYTHING_IS_OK || csPath.Length() == 0)
        return CNString(szName ? szName : "");
    // The last character is taken to be the folder's closing separator and dropped, as "\\pict\\"
    // brings its own.
    csPath.SetLength(csPath.Length() - 1);
    csPath.Concat("\\pict\\");
    csPath.Concat(szName);
    return csPath;
}

void BaseControl::ResolvePicturePath(CNString &csPath)
{
    if (csPath.Length() == 0 || csPath.Has("IDB_"))
        return;
    // A path that already leads to a file is kept and goes through no prefix.
    if (CNSystem::bExistFile(csPath.Ptr()))
        return;
    // The program's folder without its closing backslash.
    CNString csProgram;
    if (CNSystem::GetCurrentApplicationDir(csProgram) == EVERYTHING_IS_OK && csProgram.Length() > 0)
        csProgram.SetLength(csProgram.Length() - 1);
    else
        csProgram = "";
    // The rows are in search order and the first hit wins. They hold pointers into csProgram,
    // which therefore must not change while the table is in use.
    const char *aszPrefix[][2] = {
        {csProgram.Ptr(), "/pict/"},
        {"", "/pict/"},
        {"", "/../pict/"},
        {csProgram.Ptr(), "/../pict/"},
    };
    const int nPrefixes = static_cast<int>(sizeof(aszPrefix) / sizeof(aszPrefix[0]));
    CNString csCandidate;
    for (int i = 0; i < nPrefixes; ++i)
    {
        csCandidate = aszPrefix[i][0];
        csCandidate.Concat(aszPrefix[i][1]);
        csCandidate.Concat(csPath.Ptr());
        if (CNSystem::bExistFile(csCandidate.Ptr()))
            break;
    }
    // When no candidate exists, the loop leaves the last one in csCandidate, so the path becomes
    // the one under the program folder's /../pict/ and the caller gets no sign of the failure.
    csPath = csCandidate;
}

namespace
{
// The font words in the order they are tested: the first found chooses the
// font. BIGBOLD comes before BOLD, which is found inside it.
const struct
{
    const char *szWord;
    HFONT (CNFont::*pfnFont)() const;
} g_aFontWords[] = {
    {"ITALIC", &CNFont::Italic},
    {"UNDERLINE", &CNFont::Underlined},
    {"BIGBOLD", &CNFont::BigBold},
    {"BOLD", &CNFont::Bold},
};
}

HFONT BaseControl::GetStyleFont(const CNFont *pFont) const
{
    // The words are searched for anywhere in the style text and table order decides, not their
    // order in the text: "BOLD,ITALIC" gives the italic font. pFont must not be NULL.
    for (const auto &fontWord : g_aFontWords)
    {
        if (m_csStyle.Has(fontWord.szWord))
            return (pFont->*fontWord.pfnFont)();
    }
    return pFont->Normal();
}

bool BaseControl::bHasFontWord() const
{
    // Uses the same table as GetStyleFont, so false here means that GetStyleFont would return the
    // normal font.
    for (const auto &fontWord : g_aFontWords)
    {
        if (m_csStyle.Has(fontWord.szWord))
            return true;
    }
    return false;
}

void BaseControl::SetControlFont(CNFont *pFont)
{
    if (!pFont)
        return;
    // The window uses the font without owning it, so the font has to outlive its use there. TRUE
    // makes the window redraw at once.
    SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStyleFont(pFont)), TRUE);
}
