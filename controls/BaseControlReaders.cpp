// The readers of the elements of a control line, and the translations of the
// style text that all controls share (colours, anchors and margins).
#include "controls/BaseControl.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <string.h>

namespace
{
// Reads the text from the apostrophe at szOpen to the next apostrophe on the
// line into csText and moves the cursor behind it. Without a closing
// apostrophe it reports the missing one, leaves csText as it is and moves
// the cursor behind the opening one.
void ReadApostrophed(char *szOpen, char *&szSave, CNString &csText)
{
    // The search starts one character on, or the opening apostrophe would be found as its own end.
    char *szClose = FindCharInLine(szOpen + 1, '\'');
    if (!szClose)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, szOpen + 1, NULL);
        szSave = szOpen + 1;
        return;
    }
    // Neither apostrophe is copied: for 'clip' the closing one stands 5 behind the opening one, so
    // 5 - 1 = 4 characters go into csText.
    csText.Copy(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
    szSave = szClose + 1;
}

// The double quote that closes the quoted text opened at szOpen: the next one
// not preceded by a backslash, or szEnd when the line holds none.
char *QuoteEnd(char *szOpen, const char *szEnd)
{
    // Starting behind the opening quote also keeps szClose[-1] inside the text on the first test.
    char *szClose = szOpen + 1;
    while (szClose < szEnd && !(*szClose == '"' && szClose[-1] != '\\'))
        ++szClose;
    return szClose;
}

// Backslash-quote, backslash-n and backslash-r of a quoted text, in this order.
void ResolveQuoteEscapes(CNString &csText)
{
    csText.SubstituteAll("BaseControl::iAddControlCaption", "m_csCaption", "\\\"", "\"");
    csText.SubstituteAll("BaseControl::iAddControlCaption", "m_csCaption", "\\n", "\n");
    csText.SubstituteAll("BaseControl::iAddControlCaption", "m_csCaption", "\\r", "\r");
}
}

// szClassName only serves the log message. A line without a name still succeeds, because the
// result of iAddControlVariable is not passed on.
int BaseControl::iReadLineStart(const char *szClassName, char *szClassLines, char *&szSave)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: %s -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                         szClassName);
    szSave = szClassLines;
    iAddControlVariable(szSave);
    return EVERYTHING_IS_OK;
}

// The name, caption and tooltip must be read before this: iAddSize takes the first digit behind
// the cursor as geometry, so a digit in an unread text would count as x. The order inside matters
// too, since each reader starts where the one before it left the cursor.
int BaseControl::iReadLineEnd(char *&szSave)
{
    iAddSize(szSave);
    iAddStyle(szSave);
    // The result is held back so that the style text is translated even when the action clause has
    // a syntax error.
    int iResult = iReadAction(szSave);
    iProcessStyle(szSave);
    return iResult;
}

// The name must be the first visible thing behind the first blank. In any other case the cursor
// and m_csName stay as they are, so the next reader sees the whole line.
int BaseControl::iAddControlVariable(char *&szSave)
{
    if (!szSave)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT_ERROR: BaseControl::iAddControlVariable -> !szSave -> return PRECONDITIONS_NOT_VALID");
    char *szEnd = LineEnd(szSave);
    char *szBlank = FindCharInLine(szSave, ' ');
    if (!szBlank)
        return EVERYTHING_IS_OK;
    char *szOpen = SkipNonGraphic(szBlank, szEnd);
    if (szOpen >= szEnd || *szOpen != '\'')
        return EVERYTHING_IS_OK;
    ReadApostrophed(szOpen, szSave, m_csName);
    return EVERYTHING_IS_OK;
}

int BaseControl::iAddControlCaption(char *&szSave)
{
    if (!szSave)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: BaseControl::iAddControlCaption-> !szSave -> return PRECONDITIONS_NOT_VALID");
    // Cleared first because the pieces are appended; a line without a quote therefore gives an
    // empty caption and an unmoved cursor.
    m_csCaption = "";
    char *szEnd = LineEnd(szSave);
    char *szOpen = FindCharInLine(szSave, '"');
    // Adjacent quoted pieces are joined into one caption.
    while (szOpen)
    {
        char *szClose = QuoteEnd(szOpen, szEnd);
        if (szClose >= szEnd)
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_QUOTE, szOpen, NULL);
            // The unclosed piece is dropped, but the pieces joined before it are kept.
            szSave = szOpen + 1;
            break;
        }
        m_csCaption.Concat(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
        szSave = szClose + 1;
        char *szNext = SkipBlanks(szSave, szEnd);
        // Only blanks may stand between two pieces: "ab" "cd" gives abcd, while "ab", "cd" ends at
        // the comma with ab.
        szOpen = szNext < szEnd && *szNext == '"' ? szNext : NULL;
    }
    // This waits until all pieces are cut out, since QuoteEnd knows an inner quote by the
    // backslash that is removed here.
    ResolveQuoteEscapes(m_csCaption);
    return EVERYTHING_IS_OK;
}

// Reads a single piece and does not join its neighbours. FUNCTION_ERROR means no quote and an
// unmoved cursor; SYNTAX_ERROR means an unclosed one, with the cursor behind it. csText is empty
// in both cases.
int BaseControl::iReadQuotedPiece(char *&szSave, CNString &csText)
{
    csText = "";
    char *szEnd = LineEnd(szSave);
    char *szOpen = FindCharInLine(szSave, '"');
    if (!szOpen)
        return FUNCTION_ERROR;
    char *szClose = QuoteEnd(szOpen, szEnd);
    if (szClose >= szEnd)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_QUOTE, szOpen, NULL);
        szSave = szOpen + 1;
        return SYNTAX_ERROR;
    }
    csText.Copy(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
    szSave = szClose + 1;
    ResolveQuoteEscapes(csText);
    return EVERYTHING_IS_OK;
}

// The tooltip is optional: without the word the cursor and m_csToolTip are untouched. A missing
// apostrophe is reported, yet the result stays EVERYTHING_IS_OK so that the rest of the line is
// read.
int BaseControl::iAddToolTip(char *&szSave)
{
    if (!szSave)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: BaseControl::iAddToolTip-> !szSave -> return PRECONDITIONS_NOT_VALID");
    char *szWord = FindInLine(szSave, "TOOLTIP");
    if (!szWord)
        return EVERYTHING_IS_OK;
    szSave = szWord + strlen("TOOLTIP");
    char *szOpen = FindCharInLine(szSave, '\'');
    if (!szOpen)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, szSave, NULL);
        return EVERYTHING_IS_OK;
    }
    ReadApostrophed(szOpen, szSave, m_csToolTip);
    return EVERYTHING_IS_OK;
}

int BaseControl::iAddSize(char *&szSave)
{
    if (!szSave)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT_ERROR: BaseControl::iAddSize -> !szSave -> return PRECONDITIONS_NOT_VALID");
    const char *szEnd = LineEnd(szSave);
    const char *p = szSave;
    while (p < szEnd && (*p < '0' || *p > '9'))
        ++p;
    if (p >= szEnd)
        return EVERYTHING_IS_OK;
    // The geometry record is made only once a digit is found, so a control without numbers on its
    // line gets none here.
    if (!m_Size)
        m_Size.emplace();
    for (int i = 0; i < ControlGeometry::COUNT; ++i)
    {
        // A short list ends the loop early, and the values not reached keep what they held.
        if (!bReadLineInt(p, szEnd, m_Size->aiValue[i]))
            break;
    }
    // p points to const text, so the cursor is moved by the distance instead of being assigned.
    szSave += p - szSave;
    // The cursor already stands behind the numbers, so NO_LOGPIXELS is looked for there. A
    // non-zero m_iScaled also prevents scaling.
    if (GetScale() > 1.0f && !FindInLine(szSave, "NO_LOGPIXELS") && !m_iScaled)
        ScaleGeometry();
    return EVERYTHING_IS_OK;
}

int BaseControl::iAddStyle(char *&szSave)
{
    if (!szSave)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: BaseControl::iAddStyle-> !szSave -> return PRECONDITIONS_NOT_VALID");
    // The style list comes before the action clause: a comma inside a quoted
    // text or in the action's parameter text does not open it.
    char *szComma = FindCharBeforeWord(szSave, ',', "ACTION");
    if (!szComma)
        return EVERYTHING_IS_OK;
    char *szAction = FindInLine(szComma, "ACTION");
    char *szStop = szAction ? szAction : LineEnd(szComma);
    // The comma itself is kept: ", BORDER ACTION(x)" stores ", BORDER ".
    m_csStyle.Copy(szComma, static_cast<long>(szStop - szComma));
    // The cursor stops on the word ACTION, not behind it, because iReadAction searches for that
    // word again.
    szSave = szAction ? szAction : szComma;
    return EVERYTHING_IS_OK;
}

int BaseControl::iReadAction(char *&szSave)
{
    if (!szSave)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: BaseControl::iReadAction-> !szSave -> return PRECONDITIONS_NOT_VALID");
    char *szEnd = LineEnd(szSave);
    char *szAction = FindInLine(szSave, "ACTION");
    // The cursor goes to the next line before any return, so a missing or faulty clause does not
    // hold up the reading of the script. The end of this line and the word must be found before
    // that.
    szSave = NextLine(szSave);
    if (!szAction)
        return EVERYTHING_IS_OK;
    char *szOpen = FindCharInLine(szAction, '(');
    if (!szOpen)
    {
        // An ACTION without parentheses counts as one with an empty list.
        m_csAction = " ()";
        return EVERYTHING_IS_OK;
    }
    if (!FindCharInLine(szOpen + 1, ')'))
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_PARENTHESIS, szEnd > szOpen ? szEnd - 1 : szOpen, NULL);
        return SYNTAX_ERROR;
    }
    m_csAction = " ";
    // Everything up to the line's end is taken, not just up to the first closing parenthesis,
    // which would cut "(f(1), 2)" after "(f(1)".
    m_csAction.Concat(szOpen, static_cast<long>(szEnd - szOpen));
    return EVERYTHING_IS_OK;
}

// The variant for "ACTION:", whose text is the raw rest of the line, without parentheses or an
// added blank. Without the word m_csAction is unchanged, but the cursor still moves to the next
// line.
int BaseControl::iAddSingleLineAction(char *&szSave)
{
    if (!szSave)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: BaseControl::iAddSingleLineAction-> !szSave -> return PRECONDITIONS_NOT_VALID");
    char *szEnd = LineEnd(szSave);
    char *szAction = FindInLine(szSave, "ACTION:");
    szSave = NextLine(szSave);
    if (szAction)
    {
        char *szText = szAction + strlen("ACTION:");
        m_csAction.Copy(szText, static_cast<long>(szEnd - szText));
    }
    return EVERYTHING_IS_OK;
}

// False means that the word is absent and crColor is untouched. True means that the word was
// found, even when a value was out of range.
bool BaseControl::bReadStyleColor(const char *szWord, COLORREF &crColor) const
{
    if (m_csStyle.Length() == 0)
        return false;
    const char *szFound = strstr(m_csStyle.Ptr(), szWord);
    if (!szFound)
        return false;
    const char *szEnd = LineEnd(szFound);
    const char *p = SkipBlanks(szFound + strlen(szWord), szEnd);
    int aiColor[3];
    bReadRgbTriple(p, szEnd, aiColor);
    for (int i = 0; i < 3; ++i)
    {
        // The message shows all three values, so one report is enough.
        if (aiColor[i] < 0 || aiColor[i] > 255)
        {
            iLogMessage("ERROR: color out of range : red=%d, green=%d, blue=%d", aiColor[0], aiColor[1],
                        aiColor[2]);
            break;
        }
    }
    // Out-of-range values are cut to their low 8 bits: 300 becomes 44 and -1 becomes 255.
    crColor = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
    return true;
}

// Builds window style, brush and text colour anew from m_csStyle, so it can run again after the
// style text has changed. Derived classes replace it with their own word table.
int BaseControl::iProcessStyle(char *&szSave)
{
    static const StyleWord<BaseControl> s_aWords[] = {
        {"BACKGROUND", STYLE_KEPT, 0,
         [](BaseControl &control, char *&) {
             // Black is the brush colour when bReadStyleColor leaves the variable alone.
             COLORREF crBackground = 0;
             control.bReadStyleColor("BACKGROUND", crBackground);
             control.m_hBackgroundBrush = CreateSolidBrush(crBackground);
         }},
        {"TEXT_COLOR", STYLE_KEPT, 0,
         [](BaseControl &control, char *&) { control.bReadStyleColor("TEXT_COLOR", control.m_crTextColor); }},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
    // The control owns its brush, so the old one is deleted before its handle is overwritten.
    if (m_hBackgroundBrush)
        DeleteObject(m_hBackgroundBrush);
    m_hBackgroundBrush = NULL;
    m_crTextColor = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int BaseControl::iReadLayoutStyle()
{
    if (m_csStyle.Length() == 0)
        return EVERYTHING_IS_OK;
    // Later words override earlier ones.
    static const struct { const char *szWord; unsigned short usAnchor; } aAnchors[] = {
        {"ALIGN_RIGHT", ANCHOR_RIGHT},
        {"ALIGN_LEFT", ANCHOR_LEFT},
        {"ALIGN_TOP", ANCHOR_TOP},
        {"ALIGN_BOTTOM", ANCHOR_BOTTOM},
    };
    // The order of the table decides, not that of the style text: with ALIGN_BOTTOM and ALIGN_LEFT
    // both present, ALIGN_BOTTOM wins wherever it stands.
    for (const auto &anchor : aAnchors)
    {
        if (m_csStyle.Has(anchor.szWord))
            m_usAnchor = anchor.usAnchor;
    }

    const char *szStyle = m_csStyle.Ptr();
    const char *szEnd = szStyle + m_csStyle.Length();
    // The number in parentheses after a word, 0 without it or without the word.
    auto iMargin = [szStyle, szEnd](const char *szWord, bool &bFound) {
        const char *szFound = strstr(szStyle, szWord);
        bFound = szFound != NULL;
        if (!szFound)
            return 0;
        const char *szOpen = strchr(szFound, '(');
        return szOpen ? iReadParenthesisedInt(szOpen, szEnd) : 0;
    };
    bool bFound = false;
    // The longer form is tested first, since a search for MARGIN would also hit MARGIN_LEFT.
    if (m_csStyle.Has("MARGIN_"))
    {
        // One side word is enough to set the sides not named to 0.
        m_sLeftMargin = m_sHorMargins = m_sTopMargin = m_sVerMargins = 0;
        int iValue = iMargin("MARGIN_LEFT", bFound);
        // m_sHorMargins is the sum of left and right: MARGIN_LEFT(5) sets 5 and MARGIN_RIGHT(3)
        // then makes it 8. The left side must come first because it assigns, while the right side
        // adds. Top and bottom work alike.
        if (bFound)
            m_sLeftMargin = m_sHorMargins = static_cast<short>(iValue);
        iValue = iMargin("MARGIN_RIGHT", bFound);
        if (bFound)
            m_sHorMargins = static_cast<short>(m_sHorMargins + iValue);
        iValue = iMargin("MARGIN_TOP", bFound);
        if (bFound)
            m_sTopMargin = m_sVerMargins = static_cast<short>(iValue);
        iValue = iMargin("MARGIN_BOTTOM", bFound);
        if (bFound)
            m_sVerMargins = static_cast<short>(m_sVerMargins + iValue);
    }
    else
    {
        int iValue = iMargin("MARGIN", bFound);
        if (bFound)
        {
            // MARGIN(4) gives 4 at the left and top and sums of 8. Without any margin word the old
            // margins stay.
            m_sLeftMargin = m_sTopMargin = static_cast<short>(iValue);
            m_sHorMargins = m_sVerMargins = static_cast<short>(2 * iValue);
        }
    }
    return EVERYTHING_IS_OK;
}
