// What a list view's window shows, read as its parent reads it, and the
// notifications the window sends its frame, sent as the window sends them.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace ListViewProbe
{
// The text of a cell: the text the window asks its parent for.
inline std::string CellText(HWND hList, int iRow, int iColumn)
{
    char szText[256] = "";
    LVITEMA item = {};
    item.iSubItem = iColumn;
    item.pszText = szText;
    item.cchTextMax = sizeof(szText);
    SendMessageA(hList, LVM_GETITEMTEXTA, iRow, reinterpret_cast<LPARAM>(&item));
    return szText;
}

// The texts of a column, row by row.
inline std::vector<std::string> Column(HWND hList, int iColumn)
{
    std::vector<std::string> texts;
    int nRows = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nRows; ++i)
        texts.push_back(CellText(hList, i, iColumn));
    return texts;
}

// A notification of the control hFrom, sent to the frame hFrame.
inline void Notify(HWND hFrame, HWND hFrom, NMHDR &header, UINT uCode)
{
    header.hwndFrom = hFrom;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hFrom));
    header.code = uCode;
    SendMessageA(hFrame, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// A click on the header of a column.
inline void ClickColumn(HWND hFrame, HWND hList, int iColumn)
{
    NMLISTVIEW view = {};
    view.iItem = -1;
    view.iSubItem = iColumn;
    Notify(hFrame, hList, view.hdr, LVN_COLUMNCLICK);
}
}
