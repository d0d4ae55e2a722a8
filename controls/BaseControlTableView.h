// A control of a dialog as its table layout sees it; placing it moves and
// repaints its window.
#pragma once

#include "controls/BaseControl.h"
#include "controls/ITableControl.h"

class BaseControlTableView : public ITableControl
{
public:
    explicit BaseControlTableView(BaseControl &control) : m_control(control) {}

    const void *Control() const override { return &m_control; }
    bool bHasWindow() const override { return m_control.m_hWnd != NULL; }
    bool bHasStyleText() const override { return m_control.m_csStyle.Length() > 0; }
    bool bHasStyle(const char *szWord) const override { return m_control.HasStyle(szWord); }
    TableRect ScriptRect() const override;
    int Anchor() const override { return m_control.m_usAnchor; }
    int LeftMargin() const override { return m_control.m_sLeftMargin; }
    int TopMargin() const override { return m_control.m_sTopMargin; }
    int HorizontalMargins() const override { return m_control.m_sHorMargins; }
    int VerticalMargins() const override { return m_control.m_sVerMargins; }
    void Place(const TableRect &rect) override;
    void WriteLine(CNString &csLine) override { m_control.iWriteScript(csLine); }

private:
    BaseControl &m_control;
};
