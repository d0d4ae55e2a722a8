// What rows and columns of a table layout share: the size from the script
// ("N%", "Np" or "*"), the visible flag, and the place the last layout gave
// the node along its axis (a row's top and height, a column's left and
// width).
#pragma once

#include "base/CNString.h"

#include <vector>

class TableCursor;

class CNTableNode
{
public:
    // The size of a "*" node.
    static constexpr int REST = -1;

    virtual ~CNTableNode() = default;

    // Reads the attribute list that follows the node's keyword up to szOpen
    // (its "{", or the end): the size after szSizeWord ("height=" or
    // "width=") and a "hide=" with a non-zero number before the closing ")".
    // Without the size word the node takes 0 %.
    void ReadAttributes(const char *szFrom, const char *szTo, const char *szSizeWord);
    // Moves past the node's keyword (iKeyword characters, found wholly
    // inside the text) and its attributes into its block. False, with the
    // cursor at the end, when no "{" follows.
    bool bOpenBlock(TableCursor &cursor, int iKeyword, const char *szSizeWord);
    // Appends "*", or the number followed by "p" or "%", then ")\n" or
    // " hide=1)\n". Pixel sizes are written as read, so that a table read
    // back is the same table on any screen.
    void WriteSize(CNString &csText) const;

    // The node's pixels on a screen of that scale, truncated.
    int iPixels(float fScale) const;
    // The percentage of the node: its own, or for "*" the rest that the
    // visible percentage-sized siblings leave.
    int iPercent(int iRest) const { return m_iSize == REST ? iRest : m_iSize; }
    bool bPercentSized() const { return !m_bPixel; }

    // Shares iLength from iStart among the nodes in their order: pixel nodes
    // their pixels, percentage nodes their share of what the pixel nodes
    // (visible or not) leave, invisible nodes nothing.
    static void Distribute(const std::vector<CNTableNode *> &arNodes, int iStart, int iLength, float fScale);
    // 100 less the percentages of the visible, percentage-sized nodes that
    // are not "*".
    static int iRestPercent(const std::vector<CNTableNode *> &arNodes);
    // iValue / iDivisor (iDivisor > 0) rounded to the nearest integer, an
    // exact half rounded down.
    static int iDivideRounded(long long llValue, long long llDivisor);

    // The value kept within +-2^30, so that sums of sizes and positions of a
    // hostile table stay far from overflowing.
    static int iClamp(long long llValue);
    // Writes one tab per level.
    static void Indent(CNString &csText, int iLevel);

    bool m_bPixel = false;
    bool m_bVisible = true;
    int m_iSize = 0;       // N of "N%" or "Np", or REST
    int m_iPosition = 0;   // from the last layout: top of a row, left of a column
    int m_iLength = 0;     // from the last layout: height of a row, width of a column
};
