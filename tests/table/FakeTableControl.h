// A control of a table test: its script rectangle and style words as given,
// the anchor and margins as the style words would set them, and the last
// rectangle the table placed it at.
#pragma once

#include "controls/ITableControl.h"

#include <map>
#include <memory>
#include <string>

struct FakeTableControl
{
    std::string name;
    std::string style;
    TableRect script{0, 0, 0, 0};
    int anchor = 0;
    int leftMargin = 0, topMargin = 0, horMargins = 0, verMargins = 0;
    bool window = true;
    TableRect placed{-1, -1, -1, -1};
};

// The controls of a test dialog by name; the finder hands the table views
// of them.
class FakeTableDialog
{
public:
    FakeTableControl &Add(const std::string &name, const std::string &style = "", TableRect script = {0, 0, 0, 0});
    TableControlFinder Finder();
    FakeTableControl &operator[](const std::string &name) { return *m_controls.at(name); }

private:
    std::map<std::string, std::unique_ptr<FakeTableControl>> m_controls;
};
