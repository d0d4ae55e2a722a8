// The progress of the archive's check and extraction shown in the wizard's
// controls: a progress bar's position and a text field's text, each control
// found by its script name in the shown dialog. Safe from a worker thread:
// the messages are sent to the windows' own thread.
#pragma once

#include "install/CNArchive.h"

class CQuelmWizard;

class ControlProgress final : public CNArchiveProgress
{
public:
    explicit ControlProgress(CQuelmWizard &wizard) : m_wizard(wizard) {}

    void SetPosition(const char *szControl, int iPercent) override;
    void SetText(const char *szControl, const char *szText) override;

private:
    CQuelmWizard &m_wizard;
};
