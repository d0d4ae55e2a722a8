// Sizes of table rows and columns: reading, writing and sharing the space.
#include "controls/CNTableNode.h"

#include "controls/TableCursor.h"

#include <string.h>

bool CNTableNode::bOpenBlock(TableCursor &cursor, int iKeyword, const char *szSizeWord)
{
    cursor.MoveTo(cursor.Pos() + iKeyword);
    const char *szOpen = cursor.FindChar('{');
    ReadAttributes(cursor.Pos(), szOpen ? szOpen : cursor.End(), szSizeWord);
    cursor.MoveTo(szOpen ? szOpen + 1 : cursor.End());
    return szOpen != nullptr;
}

void CNTableNode::ReadAttributes(const char *szFrom, const char *szTo, const char *szSizeWord)
{
    const char *szSize = TableCursor::FindIn(szFrom, szTo, szSizeWord);
    if (!szSize)
        return;
    const char *p = szSize + strlen(szSizeWord);
    if ((p < szTo && *p == '*') || (p + 1 < szTo && p[1] == '*'))
        m_iSize = REST;
    else
    {
        const char *szAfter = p;
        m_iSize = TableCursor::iReadNumber(p, szTo, szAfter);
        m_bPixel = szAfter < szTo && *szAfter == 'p';
    }
    const char *szClose = TableCursor::FindIn(p, szTo, ')');
    const char *szHide = TableCursor::FindIn(p, szClose ? szClose : szTo, "hide=");
    if (szHide)
    {
        const char *szAfter = szHide;
        m_bVisible = TableCursor::iReadNumber(szHide + 5, szClose ? szClose : szTo, szAfter) == 0;
    }
}

void CNTableNode::WriteSize(CNString &csText) const
{
    if (m_iSize == REST)
        csText.Concat("*");
    else
    {
        CNString csNumber;
        csNumber.Printf("CNTableNode::WriteSize", "csNumber", "%d%s", m_iSize, m_bPixel ? "p" : "%");
        csText.Concat(csNumber.Ptr());
    }
    csText.Concat(m_bVisible ? ")\n" : " hide=1)\n");
}

int CNTableNode::iPixels(float fScale) const
{
    return iClamp(static_cast<long long>(static_cast<double>(m_iSize) * fScale));
}

int CNTableNode::iClamp(long long llValue)
{
    const long long llLimit = 1LL << 30;
    return static_cast<int>(llValue < -llLimit ? -llLimit : llValue > llLimit ? llLimit : llValue);
}

int CNTableNode::iDivideRounded(long long llValue, long long llDivisor)
{
    // floor((2v + d - 1) / 2d): the nearest integer, halves going down.
    long long llNumerator = 2 * llValue + llDivisor - 1;
    long long llDenominator = 2 * llDivisor;
    long long llQuotient = llNumerator / llDenominator;
    if (llNumerator % llDenominator != 0 && llNumerator < 0)
        --llQuotient;
    return iClamp(llQuotient);
}

int CNTableNode::iRestPercent(const std::vector<CNTableNode *> &arNodes)
{
    long long llUsed = 0;
    for (const CNTableNode *pNode : arNodes)
        if (pNode->m_bVisible && !pNode->m_bPixel && pNode->m_iSize != REST)
            llUsed += pNode->m_iSize;
    return iClamp(100 - llUsed);
}

void CNTableNode::Distribute(const std::vector<CNTableNode *> &arNodes, int iStart, int iLength, float fScale)
{
    long long llSpace = iLength;
    for (const CNTableNode *pNode : arNodes)
        if (pNode->m_bPixel)
            llSpace -= pNode->iPixels(fScale);
    int iRest = iRestPercent(arNodes);
    long long llPosition = iStart;
    for (CNTableNode *pNode : arNodes)
    {
        long long llLength = 0;
        if (!pNode->m_bVisible)
            llLength = 0;
        else if (pNode->m_bPixel)
            llLength = pNode->iPixels(fScale);
        else
            llLength = iDivideRounded(static_cast<long long>(pNode->iPercent(iRest)) * iClamp(llSpace), 100);
        pNode->m_iPosition = iClamp(llPosition);
        pNode->m_iLength = iClamp(llLength);
        llPosition += llLength;
    }
}

void CNTableNode::Indent(CNString &csText, int iLevel)
{
    for (int i = 0; i < iLevel; ++i)
        csText.Concat("\t");
}
