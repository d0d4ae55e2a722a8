// The slide show beside the extraction: the controls that the variable
// commercial names take turns, one slide period each, while the wizard is
// busy. The script shows the first slide and hides the others.
#include "install/CNInstallWizard.h"

#include "controls/BaseControl.h"

void CNInstallWizard::ReadSlides()
{
    m_Slides.clear();
    CNString csNames;
    iGetVariableText("commercial", csNames);
    std::string names = csNames.Ptr() ? csNames.Ptr() : "";
    for (size_t nStart = 0; nStart < names.size();)
    {
        size_t nEnd = names.find(';', nStart);
        if (nEnd == std::string::npos)
            nEnd = names.size();
        if (nEnd > nStart)
            m_Slides.push_back(names.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    m_iSlideCount = static_cast<int>(m_Slides.size());
    m_iSlideShowTotalMs = m_iSlideCount * m_iSlidePeriodMs;
    if (m_Slides.empty())
        m_iSlideShowComplete = 1;
}

unsigned __stdcall CNInstallWizard::SlideShowThread(void *pParam)
{
    static_cast<CNInstallWizard *>(pParam)->RunSlideShow();
    return 0;
}

void CNInstallWizard::RunSlideShow()
{
    size_t nCurrent = 0;
    while (m_iBusy)
    {
        if (!bSleepUnlessStopping(static_cast<DWORD>(m_iSlidePeriodMs)) || !m_iBusy)
            return;
        if (!m_pCurrentDialog)
            return;
        // A name without a control is passed over.
        BaseControl *pControl = GetBaseControl(m_Slides[nCurrent].c_str());
        if (pControl)
            pControl->Hide();
        if (++nCurrent == m_Slides.size())
        {
            m_iSlideShowComplete = 1;
            nCurrent = 0;
        }
        pControl = GetBaseControl(m_Slides[nCurrent].c_str());
        if (pControl)
            pControl->Show();
    }
}
