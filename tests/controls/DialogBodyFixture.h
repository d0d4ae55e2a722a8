// A dialog body parsed into a fresh dialog with a stand-in engine, the text
// registered for syntax-error reports as the loader registers a script.
#pragma once

#include "controls/DialogInfo.h"
#include "tests/controls/FakeControlHost.h"

#include <string>
#include <vector>

struct ParsedBody
{
    explicit ParsedBody(const std::string &body, const char *szFileName = nullptr)
        : text(body.begin(), body.end())
    {
        text.push_back('\0');
        DialogInfo::SetupForErrorReport(text.data(), szFileName);
        iResult = dialog.iReadBody(text.data(), &engine, iNewIDNum, bGroupCheck);
    }
    ~ParsedBody() { DialogInfo::CloseErrorReport(); }

    // The names of a list's controls, in order.
    template <class List>
    static std::vector<std::string> Names(const List &arList)
    {
        std::vector<std::string> names;
        for (int i = 0; i < arList.GetSize(); ++i)
            names.push_back(arList[i]->m_csName.Ptr() ? arList[i]->m_csName.Ptr() : "(null)");
        return names;
    }

    FakeControlHost engine;
    DialogInfo dialog;
    std::vector<char> text;
    int iNewIDNum = FIRST_CONTROL_ID;
    int bGroupCheck = 0;
    int iResult = -1;
};
