/*
 * Runs a rich edit control from script line to window and saves its text to a variable. Creation
 * either takes over the window kept by a global entry of the same name or makes a new one and
 * fills it from a file or the variable. Both ways end in ApplyState, which sets the state from the
 * style text. File loading and variable values share iSetText for plain text, while RTF files are
 * streamed through a callback.
 */
#include "controls/CNRtf.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "base/SystemLibrary.h"
#include "controls/CNFont.h"
#include "controls/CNMessageBox.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"
#include "controls/StyleWord.h"

#include <objbase.h>
#include <richedit.h>

#include <vector>

namespace
{
const char *const RICH_EDIT_CLASS = "RichEdit20A";
// The largest file LOAD_TEXT reads into memory.
const DWORD MAX_TEXT_FILE = 64 * 1024 * 1024;

// Hands the rich edit the next bytes of the file whose handle is the cookie.
DWORD CALLBACK ReadFileCallback(DWORD_PTR dwCookie, LPBYTE pBuffer, LONG lWanted, LONG *plRead)
{
    // A nonzero return stops the stream and ends up in its dwError, which the loader checks. At
    // the end of the file ReadFile succeeds with 0 bytes, and that count tells the control that
    // the stream is complete.
    DWORD dwRead = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(dwCookie), pBuffer, static_cast<DWORD>(lWanted), &dwRead, NULL))
        return 1;
    *plRead = static_cast<LONG>(dwRead);
    return 0;
}

// The whole file as a terminated text; false when it cannot be read.
bool bReadWholeFile(HANDLE hFile, std::vector<char> &aText)
{
    DWORD dwSize = GetFileSize(hFile, NULL);
    if (dwSize == INVALID_FILE_SIZE || dwSize > MAX_TEXT_FILE)
        return false;
    // One byte more than the file leaves room for the terminator; the limit above keeps this sum
    // from overflowing.
    aText.assign(dwSize + 1, '\0');
    DWORD dwRead = 0;
    // An empty file skips the read and gives an empty text, not a failure.
    if (dwSize && !ReadFile(hFile, aText.data(), dwSize, &dwRead, NULL))
        return false;
    // The text ends where the read ended, even if fewer bytes came than the size promised.
    aText[dwRead] = '\0';
    return true;
}
}

CNRtf::CNRtf() : m_pVarInfo(NULL), m_crGray(RGB(192, 192, 192)), m_pEngine(NULL)
{
    m_iKind = KIND_RTF;
}

int CNRtf::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNRtf", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddControlCaption(szSave);
    iAddToolTip(szSave);
    int iResult = iReadLineEnd(szSave);
    // The caption, without the blanks around it, names a file when it ends
    // with ".rtf".
    const char *szCaption = m_csCaption.Ptr() ? m_csCaption.Ptr() : "";
    // Only the copy is trimmed; the caption keeps its blanks for writing the script. For "
    // notes.rtf " the start moves to 2 and the stop from 12 to 11, which leaves 9 characters. A
    // caption of blanks alone ends as an empty copy, because the second loop stops at the start.
    const char *szStart = szCaption;
    while (*szStart == ' ')
        ++szStart;
    const char *szStop = szCaption + m_csCaption.Length();
    while (szStop > szStart && szStop[-1] == ' ')
        --szStop;
    CNString csTrimmed;
    csTrimmed.Copy(szStart, static_cast<long>(szStop - szStart));
    if (csTrimmed.EndsWith(".rtf"))
        m_csFile = csTrimmed;
    return iResult;
}

int CNRtf::iProcessStyle(char *&szSave)
{
    // Both scroll words bring ES_MULTILINE with them, so a script need not name MULTILINE as well.
    static const StyleWord<CNRtf> s_aWords[] = {
        {"V_SCROLL", STYLE_SET, WS_VSCROLL | ES_MULTILINE},
        {"H_SCROLL", STYLE_SET, WS_HSCROLL | ES_MULTILINE},
        {"CENTER", STYLE_SET, ES_CENTER},
        {"AUTOVSCROLL", STYLE_SET, ES_AUTOVSCROLL},
        {"AUTOHSCROLL", STYLE_SET, ES_AUTOHSCROLL},
        {"MULTILINE", STYLE_SET, ES_MULTILINE},
        {"FLAT", EX_STYLE_CLEAR, WS_EX_CLIENTEDGE},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_WANTRETURN | ES_NOHIDESEL;
    m_dwExStyle = WS_EX_CLIENTEDGE;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNRtf::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "RICH_EDIT",
                      LINE_NAME | LINE_CAPTION | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNRtf::Clone()
{
    CNRtf *pCopy = NewCopy<CNRtf>();
    // The copy shares the variable record and the engine with this control; neither is duplicated.
    pCopy->m_pVarInfo = m_pVarInfo;
    pCopy->m_csFile = m_csFile;
    pCopy->m_crGray = m_crGray;
    pCopy->m_pEngine = m_pEngine;
    return pCopy;
}

CNRtf *CNRtf::FindGlobalEntry(IControlHost *pEngine) const
{
    // A control that is not global has no entry, and iCreate then makes a window of its own.
    if (!DialogInfo::bIsGlobal(this, pEngine))
        return NULL;
    CNRefArray<CNRtf> &arGlobal = pEngine->GetGlobalDialog()->m_arGlobalRtfs;
    for (int i = 0; i < arGlobal.GetSize(); ++i)
        if (arGlobal[i]->m_csName == m_csName.Ptr())
            return arGlobal[i];
    return NULL;
}

bool CNRtf::bCreateWindow(const char *szText, HWND hParent, DWORD dwStyle, DWORD dwExStyle, const RECT &rc,
                          UINT uId)
{
    // Loading the library registers the RICH_EDIT_CLASS window class, so creation would fail
    // without it.
    if (!bLoadSystemLibrary(SYSTEM_LIBRARY_RICHED20))
        return false;
    // A thread that already has COM in the same mode gets S_FALSE, which also counts as success
    // and needs its own CoUninitialize.
    HRESULT hrCom = CoInitialize(NULL);
    HWND hWnd = CreateWindowExA(dwExStyle, RICH_EDIT_CLASS, szText ? szText : "", dwStyle, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, hParent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uId)), GetModuleHandleA(NULL), NULL);
    // Only a call that initialised COM is balanced.
    if (SUCCEEDED(hrCom))
        CoUninitialize();
    if (!hWnd)
        return false;
    BindWindow(hWnd);
    return true;
}

int CNRtf::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNRtf::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    // A null engine leaves the one from an earlier call or from Clone in place.
    if (pEngine)
        m_pEngine = pEngine;
    m_uId = static_cast<UINT>(iNewIDNum++);
    CNRtf *pEntry = FindGlobalEntry(pEngine);
    if (bTakeOverWindow(pEntry, hParent))
    {
        // The kept window still carries the id it had before, and its notifications would reach
        // the new dialog under that old number. Its text is left alone on this path: neither the
        // file nor the variable is read again.
        SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(m_uId));
        ApplyState();
        AddToolTip(hToolTip);
        return EVERYTHING_IS_OK;
    }
    // The script gives a width and a height, the rectangle wants edges: X 10 and WIDTH 200 give a
    // right edge of 210, and bCreateWindow subtracts them back to 200.
    RECT rc = {Geometry(ControlGeometry::X), Geometry(ControlGeometry::Y),
               Geometry(ControlGeometry::X) + Geometry(ControlGeometry::WIDTH),
               Geometry(ControlGeometry::Y) + Geometry(ControlGeometry::HEIGHT)};
    if (!bCreateWindow(m_csCaption.Ptr(), hParent, m_dwStyle, m_dwExStyle, rc, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNRtf::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    // The global entry records the new window here, so that a later dialog can find it there and
    // take it over.
    if (pEntry)
        pEntry->m_hWnd = m_hWnd;
    if (pFont)
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    // A file named by the caption wins over the variable, which is then not read at all.
    if (m_csFile.Length() > 0)
    {
        if (iLoadToREFromFile(m_csFile.Ptr(), FILE_ATTRIBUTE_NORMAL, LOAD_RTF, CODE_PAGE) != EVERYTHING_IS_OK)
        {
            // The window was created with the caption as its text, so without this the file name
            // would stay in the control after a failed load.
            iSetText("", CODE_PAGE);
            CNString csText;
            csText.Printf("CNRtf::iCreate", "csText",
                          "File '%s' could not be opened! Make sure file is not opened with other application.",
                          m_csFile.Ptr());
            CNMessageBox().Create(NULL, csText.Ptr(), "File could not be opened!", BOX_OK);
        }
    }
    else if (m_pVarInfo && m_pVarInfo->csName.Length() > 0 && m_pEngine)
    {
        CNString csValue;
        m_pEngine->iGetVariableText(m_pVarInfo->csName.Ptr(), csValue);
        // An empty value leaves the caption standing as the initial text.
        if (csValue.Length() > 0)
            iSetText(csValue.Ptr(), CODE_PAGE);
    }
    ApplyState();
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}

// The caller supplies the id and the styles here, so no counter moves, and no style words, font,
// tooltip or variable are applied.
int CNRtf::iCreate(HWND hParent, DWORD dwStyle, DWORD dwExStyle, const RECT &rc, UINT uId)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNRtf::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = uId;
    m_dwStyle = dwStyle;
    m_dwExStyle = dwExStyle;
    if (!bCreateWindow("", hParent, dwStyle, dwExStyle, rc, uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNRtf::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

void CNRtf::ApplyState()
{
    // A window taken over still has the state its last user gave it. Everything is first set back
    // to the default and then changed by the words, so a control without READ_ONLY can be edited
    // even if the one before it could not.
    SendMessageA(m_hWnd, EM_SETREADONLY, FALSE, 0);
    SendMessageA(m_hWnd, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_WINDOW)));
    EnableWindow(m_hWnd, TRUE);
    ShowWindow(m_hWnd, SW_SHOW);
    if (HasStyle("READ_ONLY"))
        SendMessageA(m_hWnd, EM_SETREADONLY, TRUE, 0);
    if (HasStyle("GRAY"))
        SendMessageA(m_hWnd, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(m_crGray));
    if (HasStyle("DISABLE"))
        EnableWindow(m_hWnd, FALSE);
    // This repeats the HIDE of iProcessStyle because the reset above has just shown the window.
    if (HasStyle("HIDE"))
        ShowWindow(m_hWnd, SW_HIDE);
}

int CNRtf::iLoadToREFromFile(const char *szFileName, DWORD dwFileFlags, int iType, UINT uCodePage)
{
    if (!szFileName || !*szFileName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNRtf::iLoadToREFromFile -> !*szFileName || !szFileName -> return PRECONDITIONS_NOT_VALID");
    if (iType < 0)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNRtf::iLoadToREFromFile -> iType<0 -> return PRECONDITIONS_NOT_VALID");
    if (iType != LOAD_TEXT && iType != LOAD_RTF)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNRtf::iLoadToREFromFile -> iType!=1 && iType!=2 -> return PRECONDITIONS_NOT_VALID");
    if (!m_hWnd)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNRtf::iLoadToREFromFile -> !m_hWnd -> return PRECONDITIONS_NOT_VALID");
    // FILE_SHARE_READ lets others read the file meanwhile, but the open fails while another
    // program has it open for writing.
    CNScopedHandle file(CreateFileA(szFileName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, dwFileFlags, NULL));
    if (!file.Ok())
        return LogReturn(FILE_COULD_NOT_BE_OPENED,
            "ERROR: CNRtf::iLoadToREFromFile -> !hFile -> return FILE_COULD_NOT_BE_OPENED");
    if (iType == LOAD_TEXT)
    {
        std::vector<char> aText;
        if (!bReadWholeFile(file.Get(), aText))
            return LogReturn(FUNCTION_ERROR, "ERROR: CNRtf::iLoadToREFromFile -> ReadFile -> return FUNCTION_ERROR");
        iSetText(aText.data(), uCodePage);
    }
    else
    {
        EDITSTREAM stream;
        ZeroMemory(&stream, sizeof(stream));
        stream.dwCookie = reinterpret_cast<DWORD_PTR>(file.Get());
        stream.pfnCallback = ReadFileCallback;
        // The code page goes into the high word and counts only with SF_USECODEPAGE: 1250 is
        // 0x4E2, which gives 0x04E20022 with the two flags.
        WPARAM wFormat = (static_cast<WPARAM>(uCodePage) << 16) | SF_USECODEPAGE | SF_RTF;
        // The message returns only when the stream has ended, so the file handle and the structure
        // on the stack live long enough for the callback.
        SendMessageA(m_hWnd, EM_STREAMIN, wFormat, reinterpret_cast<LPARAM>(&stream));
        if (stream.dwError)
            return LogReturn(FUNCTION_ERROR,
                "ERROR: CNRtf::iLoadToREFromFile -> EM_STREAMIN -> return FUNCTION_ERROR");
    }
    file.bClose();
    SetFocus(m_hWnd);
    return EVERYTHING_IS_OK;
}

int CNRtf::iSetText(const char *ptrText, UINT uCodePage)
{
    if (!ptrText)
        return LogReturn(FUNCTION_ERROR, "EXIT: CNRtf::iSetText -> !ptrText -> return FUNCTION_ERROR");
    SETTEXTEX settings = {ST_DEFAULT, uCodePage};
    // The message replaces the whole content. A text that starts with an RTF header such as
    // "{\rtf" is read as RTF and not shown literally, so this also holds for plain files and
    // variable values.
    SendMessageA(m_hWnd, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&settings), reinterpret_cast<LPARAM>(ptrText));
    SendMessageA(m_hWnd, EM_SETSEL, 0, 0);
    return EVERYTHING_IS_OK;
}

CNString CNRtf::GetText(UINT uCodePage) const
{
    CNString csText("");
    if (!m_hWnd || !IsWindow(m_hWnd))
        return csText;
    // Line ends are counted as CR LF here and must be fetched the same way below, or the buffer
    // would not fit. Two one-letter lines take 4 bytes, and the buffer gets 5 with the terminator.
    GETTEXTLENGTHEX length = {GTL_USECRLF | GTL_PRECISE | GTL_NUMBYTES, uCodePage};
    LRESULT lBytes = SendMessageA(m_hWnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    if (lBytes <= 0)
        return csText;
    std::vector<char> aText(static_cast<size_t>(lBytes) + 1, '\0');
    GETTEXTEX request;
    // Zeroing also leaves the default character pointers null, so the system's substitute stands
    // for characters the code page lacks.
    ZeroMemory(&request, sizeof(request));
    request.cb = static_cast<DWORD>(aText.size());
    request.flags = GT_USECRLF;
    request.codepage = uCodePage;
    LRESULT lCopied = SendMessageA(m_hWnd, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                                   reinterpret_cast<LPARAM>(aText.data()));
    if (lCopied > 0)
        csText.Copy(aText.data(), static_cast<long>(lCopied));
    return csText;
}

void CNRtf::Save()
{
    // A window that is gone would read as an empty text.
    if (!m_pVarInfo || !HasStyle("REMEMBER") || !m_hWnd || !IsWindow(m_hWnd))
        return;
    // Only plain text is stored; fonts, colours and other formatting do not reach the variable.
    m_pVarInfo->csValue = GetText(CODE_PAGE);
}
