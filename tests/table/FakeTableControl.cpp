#include "tests/table/FakeTableControl.h"

#include <string.h>

namespace
{
class FakeView : public ITableControl
{
public:
    explicit FakeView(FakeTableControl &control) : m_control(control) {}
    const void *Control() const override { return &m_control; }
    bool bHasWindow() const override { return m_control.window; }
    bool bHasStyleText() const override { return !m_control.style.empty(); }
    bool bHasStyle(const char *szWord) const override { return m_control.style.find(szWord) != std::string::npos; }
    TableRect ScriptRect() const override { return m_control.script; }
    int Anchor() const override { return m_control.anchor; }
    int LeftMargin() const override { return m_control.leftMargin; }
    int TopMargin() const override { return m_control.topMargin; }
    int HorizontalMargins() const override { return m_control.horMargins; }
    int VerticalMargins() const override { return m_control.verMargins; }
    void Place(const TableRect &rect) override { m_control.placed = rect; }
    void WriteLine(CNString &csLine) override { csLine = ("BUTTON '" + m_control.name + "'").c_str(); }

private:
    FakeTableControl &m_control;
};
}

FakeTableControl &FakeTableDialog::Add(const std::string &name, const std::string &style, TableRect script)
{
    std::unique_ptr<FakeTableControl> pControl(new FakeTableControl());
    pControl->name = name;
    pControl->style = style;
    pControl->script = script;
    FakeTableControl &control = *pControl;
    m_controls[name] = std::move(pControl);
    return control;
}

TableControlFinder FakeTableDialog::Finder()
{
    return [this](const char *szName) -> std::unique_ptr<ITableControl> {
        auto found = m_controls.find(szName);
        if (found == m_controls.end())
            return nullptr;
        return std::unique_ptr<ITableControl>(new FakeView(*found->second));
    };
}
