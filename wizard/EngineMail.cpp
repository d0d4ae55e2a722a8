// The link_mail_ex command: a mail composed from script variables, sent on a
// worker thread through the system's simple mail interface, which shows it in
// the user's mail program, or, without that interface, opened as a "mailto:"
// address.
#include "wizard/CQuelmWizard.h"

#include "base/CNSystem.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "wizard/ExternalEffects.h"
#include "wizard/MailMessage.h"

#include <atomic>
#include <objbase.h>
#include <string.h>

#include <string>
#include <vector>

namespace
{
// Both are 1 while no mail is being sent: the first lets a click start a
// mail, the second tells that no mail worker runs. A click that starts a
// mail clears both; the worker sets both again when it ends.
std::atomic<int> g_iMailClickAllowed(1);
std::atomic<int> g_iMailWorkerIdle(1);

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Everything but the unreserved characters is written as %XX, so that no
// text can end its field and add others ("&", "?"), a fragment ("#") or an
// escape of its own ("%") to the address.
void AppendEncoded(std::string &address, const char *szText)
{
    static const char HEX[] = "0123456789ABCDEF";
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(szText ? szText : ""); *p; ++p)
    {
        if (IsUnreserved(*p))
            address += static_cast<char>(*p);
        else
        {
            address += '%';
            address += HEX[*p >> 4];
            address += HEX[*p & 0x0F];
        }
    }
}

// "mailto:" recipient "?subject=" subject, and "&body=" body when there is one.
std::string MailtoAddress(const MailMessage &mail)
{
    std::string address = "mailto:";
    AppendEncoded(address, mail.m_csRecipient.Ptr());
    address += "?subject=";
    AppendEncoded(address, mail.m_csSubject.Ptr());
    if (mail.m_csBody.Length())
    {
        address += "&body=";
        AppendEncoded(address, mail.m_csBody.Ptr());
    }
    return address;
}

char *FileNameOf(char *szPath)
{
    char *szBackslash = strrchr(szPath, '\\');
    return szBackslash ? szBackslash + 1 : szPath;
}

std::string Trimmed(const char *szText)
{
    std::string text = szText ? szText : "";
    size_t nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return "";
    return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

unsigned __stdcall MailWorker(void *pParam)
{
    MailMessage *pMail = static_cast<MailMessage *>(pParam);
    // The mail interface and the shell both want COM on their thread.
    HRESULT hr = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    CQuelmWizard::iSendMail(*pMail);
    if (SUCCEEDED(hr))
        CoUninitialize();
    delete pMail;
    g_iMailWorkerIdle = 1;
    g_iMailClickAllowed = 1;
    return 0;
}
}

bool CQuelmWizard::bMailIdle()
{
    return g_iMailClickAllowed == 1 && g_iMailWorkerIdle == 1;
}

int CQuelmWizard::iStartMail(const char *szParam)
{
    int iExpected = 1;
    if (g_iMailWorkerIdle != 1 || !g_iMailClickAllowed.compare_exchange_strong(iExpected, 0))
        return EVERYTHING_IS_OK;
    g_iMailWorkerIdle = 0;

    // The worker gets a mail of its own, so that it never touches the wizard,
    // which may be gone before the user's mail program returns.
    MailMessage *pMail = new MailMessage;
    CNString *apcsFields[] = {&pMail->m_csRecipient, &pMail->m_csSubject, &pMail->m_csBody};
    CNString csNames(szParam ? szParam : "");
    CNStringArray arNames;
    arNames.Set(csNames.Ptr(), ';');
    CNString csAttachments("");
    for (int i = 0; i < 4; ++i)
    {
        CNString *pcsValue = i < 3 ? apcsFields[i] : &csAttachments;
        *pcsValue = "";
        std::string name = i < arNames.GetSize() ? Trimmed(arNames[i]->Ptr()) : "";
        if (!name.empty())
            iGetVariableText(name.c_str(), *pcsValue);
    }
    // Empty pieces name no file.
    CNStringArray arPieces;
    arPieces.Set(csAttachments.Ptr(), ';');
    for (int i = 0; i < arPieces.GetSize(); ++i)
        if (arPieces[i]->Length())
            pMail->m_arAttachments.Add(*arPieces[i]);

    if (!bStartWorker(MailWorker, pMail))
    {
        delete pMail;
        g_iMailWorkerIdle = 1;
        g_iMailClickAllowed = 1;
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iStartMail -> _beginthreadex -> return FUNCTION_ERROR");
    }
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iSendMail(MailMessage &mail)
{
    if (mail.m_arAttachments.GetSize() > MAX_MAIL_ATTACHMENTS)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iSendMail -> m_arAttachments.Size()>15 -> return PRECONDITIONS_NOT_VALID");

    // Only files that exist are attached: position -1, the path, and the
    // name after the last backslash.
    std::vector<MapiFileDesc> files;
    for (int i = 0; i < mail.m_arAttachments.GetSize(); ++i)
    {
        char *szPath = mail.m_arAttachments[i]->Ptr();
        if (!szPath || !CNSystem::bExistFile(szPath))
            continue;
        MapiFileDesc file = {};
        file.nPosition = static_cast<ULONG>(-1);
        file.lpszPathName = szPath;
        file.lpszFileName = FileNameOf(szPath);
        files.push_back(file);
    }
    MapiRecipDesc recipient = {};
    recipient.ulRecipClass = MAPI_TO;
    recipient.lpszName = mail.m_csRecipient.Ptr();
    MapiMessage message = {};
    message.lpszSubject = mail.m_csSubject.Ptr();
    message.lpszNoteText = mail.m_csBody.Ptr();
    // Without a recipient the user names one in the mail program's dialog;
    // an empty one would only be refused as unknown.
    if (mail.m_csRecipient.Length())
    {
        message.nRecipCount = 1;
        message.lpRecips = &recipient;
    }
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.empty() ? NULL : files.data();

    ULONG ulResult = SUCCESS_SUCCESS;
    if (bSystemSendMail(&message, MAPI_DIALOG, ulResult))
    {
        // The user may close the mail program's dialog without sending.
        if (ulResult != SUCCESS_SUCCESS && ulResult != MAPI_USER_ABORT)
            return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iSendMail -> MAPISendMail -> return FUNCTION_ERROR");
        return EVERYTHING_IS_OK;
    }
    ShellOpen(NULL, MailtoAddress(mail).c_str());
    return EVERYTHING_IS_OK;
}
