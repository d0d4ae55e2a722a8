/*
 * Converts between the quoted texts on a script line and item lists. ReadItemStrings does all the
 * scanning and advances the caller's cursor; ReadItemTexts runs it and keeps just the texts, while
 * WriteItemStrings produces the form that it reads back.
 */
#include "controls/ItemStrings.h"

#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"

std::vector<ItemString> ReadItemStrings(char *szLine, char *&szSave, bool bImageNumbers)
{
    std::vector<ItemString> items;
    char *szEnd = LineEnd(szSave);
    char *p = szSave;
    // Without a name the cursor still stands on the keyword.
    if (p == szLine)
        while (p < szEnd && !IsBlank(*p))
            ++p;
    // With image numbers on, the text "Red" '2' "Blue" gives Red with image 2, then Blue with -1,
    // since no apostrophe follows it.
    for (;;)
    {
        char *szOpen = SkipBlanks(p, szEnd);
        if (szOpen >= szEnd || *szOpen != '"')
            break;
        char *szClose = FindCharInLine(szOpen + 1, '"');
        if (!szClose)
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_QUOTE, szOpen, NULL);
            // The step past the unmatched quote keeps the caller's next read from meeting it
            // again.
            p = szOpen + 1;
            break;
        }
        items.push_back({std::string(szOpen + 1, szClose), -1});
        p = szClose + 1;
        if (!bImageNumbers)
            continue;
        char *szApostrophe = SkipBlanks(p, szEnd);
        // The cursor stays right behind the closing quote here; the next round skips the blanks
        // itself.
        if (szApostrophe >= szEnd || *szApostrophe != '\'')
            continue;
        char *szImageEnd = FindCharInLine(szApostrophe + 1, '\'');
        if (!szImageEnd)
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, szApostrophe + 1, NULL);
            p = szApostrophe + 1;
            break;
        }
        const char *szNumber = szApostrophe + 1;
        int iImage = -1;
        // An unreadable number leaves the item at -1. Characters between the digits and the
        // closing apostrophe are ignored, so '3x' gives 3.
        if (bReadLineInt(szNumber, szImageEnd, iImage))
            items.back().iImage = iImage;
        p = szImageEnd + 1;
    }
    szSave = p;
    return items;
}

void WriteItemStrings(CNString &csScript, const CNArray<CNString> &arItems)
{
    for (int i = 0; i < arItems.GetSize(); ++i)
    {
        csScript.Concat(" \"");
        // A null text is written as an empty pair of quotes, which reads back as an empty item, so
        // later items keep their positions.
        csScript.Concat(arItems[i]->Ptr() ? arItems[i]->Ptr() : "");
        csScript.Concat("\"");
    }
}

void ReadItemTexts(char *szLine, char *&szSave, CNArray<CNString> &arItems)
{
    for (const ItemString &item : ReadItemStrings(szLine, szSave, false))
        arItems.Add(new CNString(item.text.c_str()));
}

void CopyItems(const CNArray<CNString> &arFrom, CNArray<CNString> &arTo)
{
    // The target is emptied before the copy, so the two lists must be different objects.
    arTo.RemoveAll();
    for (int i = 0; i < arFrom.GetSize(); ++i)
        arTo.Add(new CNString(*arFrom[i]));
}
