// The table re-divided by a splitter: the boundary between the splitter's
// percentage-sized neighbours moves to where its drag bar was dropped.
#include "controls/CNTable.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNTableColumn.h"

#include <algorithm>

namespace
{
// The nodes a splitter divides (its row's siblings, or its column's) and
// the index of the splitter's own node among them.
struct SplitterSite
{
    std::vector<CNTableNode *> arNodes;
    long lIndex = 0;
};

bool bFindSite(const std::vector<std::unique_ptr<CNTableRow>> &arRows, const void *pSplitter, bool bHorizontal,
               SplitterSite &site)
{
    for (size_t i = 0; i < arRows.size(); ++i)
    {
        CNTableRow &row = *arRows[i];
        for (size_t j = 0; j < row.m_arColumns.size(); ++j)
        {
            CNTableColumn &column = *row.m_arColumns[j];
            if (column.bHoldsControl(pSplitter))
            {
                site.arNodes = bHorizontal ? CNTableRow::Nodes(arRows) : row.Columns();
                site.lIndex = static_cast<long>(bHorizontal ? i : j);
                return true;
            }
            if (bFindSite(column.m_arRows, pSplitter, bHorizontal, site))
                return true;
        }
    }
    return false;
}

// The first visible percentage-sized node from lFrom on in steps of lStep;
// the visible pixel-sized nodes passed add their lengths to llFixed.
CNTableNode *Neighbour(const std::vector<CNTableNode *> &arNodes, long lFrom, long lStep, long long &llFixed)
{
    for (long i = lFrom; i >= 0 && i < static_cast<long>(arNodes.size()); i += lStep)
    {
        CNTableNode *pNode = arNodes[static_cast<size_t>(i)];
        if (!pNode->m_bVisible)
            continue;
        if (pNode->m_bPixel)
        {
            llFixed += pNode->m_iLength;
            continue;
        }
        return pNode;
    }
    return nullptr;
}
}

int CNTable::iResizeBySplitter(const void *pSplitter, bool bHorizontal, const TableRect &bar)
{
    SplitterSite site;
    if (!bFindSite(m_arRows, pSplitter, bHorizontal, site))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNTable::iResizeBySplitter -> !pColumn -> return FUNCTION_ERROR");
    long long llFixedBefore = 0;
    long long llFixedAfter = 0;
    CNTableNode *pUpper = Neighbour(site.arNodes, site.lIndex - 1, -1, llFixedBefore);
    CNTableNode *pLower = Neighbour(site.arNodes, site.lIndex + 1, 1, llFixedAfter);
    if (!pUpper || !pLower)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNTable::iResizeBySplitter -> !pUpper || !pLower -> return FUNCTION_ERROR");
    int iRest = CNTableNode::iRestPercent(site.arNodes);
    int iUpperPercent = pUpper->iPercent(iRest);
    int iLowerPercent = pLower->iPercent(iRest);
    if (iUpperPercent <= 0 || iLowerPercent <= 0)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNTable::iResizeBySplitter -> iPercent <= 0 -> return FUNCTION_ERROR");
    long long llSummed = 0;
    for (const CNTableNode *pNode : site.arNodes)
        if (pNode->m_bVisible && pNode->bPercentSized())
            llSummed += pNode->m_iLength;
    if (llSummed <= 0)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNTable::iResizeBySplitter -> iSummedLength <= 0 -> return FUNCTION_ERROR");

    // One percent of a neighbour, in pixels.
    int iUpperOne = CNTableNode::iDivideRounded(pUpper->m_iLength, iUpperPercent);
    int iLowerOne = CNTableNode::iDivideRounded(pLower->m_iLength, iLowerPercent);
    long long llBar = bHorizontal ? bar.iTop : bar.iLeft;
    long long llBarLength = bHorizontal ? bar.iHeight : bar.iWidth;
    if (pUpper->m_iSize == CNTableNode::REST)
    {
        llBar = std::max(llBar, pUpper->m_iPosition + llFixedBefore + iLowerOne);
        long long llLength = static_cast<long long>(pLower->m_iPosition) + pLower->m_iLength - llFixedAfter -
                             llBarLength - llBar;
        pLower->m_iSize = llLength > iLowerOne ? CNTableNode::iDivideRounded(llLength * 100, llSummed) : 1;
        return EVERYTHING_IS_OK;
    }
    long long llLength = llBar - pUpper->m_iPosition - llFixedBefore;
    llLength = std::min(llLength, static_cast<long long>(pUpper->m_iLength) + pLower->m_iLength - iUpperOne);
    llLength = std::max(llLength, 0LL);
    int iPercent = std::max(1, CNTableNode::iDivideRounded(llLength * 100, llSummed));
    if (pLower->m_iSize != CNTableNode::REST)
        pLower->m_iSize = CNTableNode::iClamp(static_cast<long long>(pLower->m_iSize) + iUpperPercent - iPercent);
    pUpper->m_iSize = iPercent;
    return EVERYTHING_IS_OK;
}
