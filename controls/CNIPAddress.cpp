#include "controls/CNIPAddress.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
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
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNIPAddress -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    int iResult = iReadAction(szSave);
    iProcessStyle(szSave);
    return iResult;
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
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNIPAddress::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!m_Size)
        m_Size.emplace();
    int *aiValue = m_Size->aiValue;
    if (aiValue[ControlGeometry::WIDTH] == 0)
        aiValue[ControlGeometry::WIDTH] = DEFAULT_WIDTH;
    if (aiValue[ControlGeometry::HEIGHT] == 0)
        aiValue[ControlGeometry::HEIGHT] = DEFAULT_HEIGHT;
    if (!CreateControlWindow(WC_IPADDRESSA, "", hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNIPAddress::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    if (pFont)
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}
