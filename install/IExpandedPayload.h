// The temporary file that holds the container's expanded payload, the
// installation archive. The program's start-up implements it with its
// payload holder and hands it to the install wizard.
#pragma once

class IExpandedPayload
{
public:
    // The file's full path; empty when no expanded file exists.
    virtual const char *GetExpandedFilePath() const = 0;

protected:
    ~IExpandedPayload() = default;
};
