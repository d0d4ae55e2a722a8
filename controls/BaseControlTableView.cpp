#include "controls/BaseControlTableView.h"

TableRect BaseControlTableView::ScriptRect() const
{
    return {m_control.Geometry(ControlGeometry::X), m_control.Geometry(ControlGeometry::Y),
            m_control.Geometry(ControlGeometry::WIDTH), m_control.Geometry(ControlGeometry::HEIGHT)};
}

void BaseControlTableView::Place(const TableRect &rect)
{
    // A cell smaller than the margins gives no negative size.
    MoveWindow(m_control.m_hWnd, rect.iLeft, rect.iTop, rect.iWidth > 0 ? rect.iWidth : 0,
               rect.iHeight > 0 ? rect.iHeight : 0, TRUE);
}
