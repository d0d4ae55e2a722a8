/*
 * Provides an IP address control read from a script line and written back to one. Most of the work
 * is done by the shared line and window helpers; what is particular here is the default size,
 * which is filled in just before the window is created.
 */
#include "controls/CNIPAddress.h"

#include "base/ResultCodes.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

namespace
{
// The size of an address control declared without one.
const int DEFAULT_WIDTH = 140;
const int DEFAULT_HEIGHT = 25;
}

CNIPAddress::CNIPAddress()
{
    m_iKind = KIND_IPADDRESS;
}

int CNIPAddress::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNIPAddress", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

int CNIPAddress::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNIPAddress> s_aWords[] = {
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNIPAddress::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "IPADDRESS", LINE_NAME | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNIPAddress::Clone()
{
    return NewCopy<CNIPAddress>();
}

int CNIPAddress::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    // Without a parent nothing is created, and the geometry stays as read.
    if (hParent)
    {
        // A line without geometry has no m_Size yet, so one is made to hold the defaults.
        if (!m_Size)
            m_Size.emplace();
        int *aiValue = m_Size->aiValue;
        // Width and height are completed separately: 200 by 0 becomes 200 by 25. The values stay
        // in m_Size after creation.
        if (aiValue[ControlGeometry::WIDTH] == 0)
            aiValue[ControlGeometry::WIDTH] = DEFAULT_WIDTH;
        if (aiValue[ControlGeometry::HEIGHT] == 0)
            aiValue[ControlGeometry::HEIGHT] = DEFAULT_HEIGHT;
    }
    // This runs without a parent too, and its result is returned in either case.
    return iCreateWindow("CNIPAddress", WC_IPADDRESSA, "", iNewIDNum, hParent, hToolTip, pFont);
}
