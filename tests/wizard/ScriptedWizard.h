// A wizard for tests of the flow interpreter: its command hook records every
// call and answers the commands it was given with scripted outcomes, result
// codes and text results; other commands get the engine's own answer.
#pragma once

#include "base/ResultCodes.h"
#include "tests/support/TempDir.h"
#include "wizard/CQuelmWizard.h"

#include <map>
#include <string>
#include <vector>

struct RecordedCall
{
    std::string name;
    std::string param;
    BaseControl *pControl;
    bool bResultBuffer;
    std::string result;  // what the hook left in the result buffer
};

class ScriptedWizard : public CQuelmWizard
{
public:
    void Answer(const std::string &name, int iAction, int iResult = EVERYTHING_IS_OK, const std::string &text = "")
    {
        m_answers[name] = {iAction, iResult, text};
    }

    int iExecuteFunction(const char *szFunction, const char *szParam, BaseControl *pControl, int &iAction,
                         char *szResult) override
    {
        iAction = ACTION_FAILED;
        RecordedCall call = {szFunction ? szFunction : "", szParam ? szParam : "", pControl, szResult != NULL, ""};
        int iResult;
        auto it = m_answers.find(call.name);
        if (it == m_answers.end())
            iResult = CQuelmWizard::iExecuteFunction(szFunction, szParam, pControl, iAction, szResult);
        else
        {
            CopyFunctionResult(szResult, it->second.text.c_str());
            iAction = it->second.iAction;
            iResult = it->second.iResult;
        }
        if (szResult)
            call.result = szResult;
        m_calls.push_back(call);
        return iResult;
    }

    std::string Get(const char *szVar)
    {
        CNString csValue;
        iGetVariableText(szVar, csValue);
        return csValue.Ptr() ? csValue.Ptr() : "";
    }

    // Names of the calls made so far, in order.
    std::vector<std::string> CallNames() const
    {
        std::vector<std::string> names;
        for (const RecordedCall &call : m_calls)
            names.push_back(call.name);
        return names;
    }

    std::vector<RecordedCall> m_calls;

private:
    struct Scripted
    {
        int iAction;
        int iResult;
        std::string text;
    };
    std::map<std::string, Scripted> m_answers;
};

// The messages of the execution log, one per entry, without their headers.
inline std::vector<std::string> LogLines()
{
    std::vector<std::string> lines;
    std::string log = ReadExecutionLog();
    for (size_t pos = log.find("] "); pos != std::string::npos; pos = log.find("\n[", pos))
    {
        size_t start = log.find("] ", pos) + 2;
        size_t end = log.find("\n[", start);
        std::string line = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        lines.push_back(line);
        pos = start;
    }
    return lines;
}

inline bool LogHas(const std::string &line)
{
    for (const std::string &entry : LogLines())
        if (entry == line)
            return true;
    return false;
}
