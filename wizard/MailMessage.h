// A mail that the link_mail_ex command hands to the mail worker.
#pragma once

#include "base/CNString.h"
#include "base/CNStringArray.h"

// More attachments than this are refused.
const int MAX_MAIL_ATTACHMENTS = 15;

struct MailMessage
{
    CNString m_csRecipient;
    CNString m_csSubject;
    CNString m_csBody;
    CNStringArray m_arAttachments;   // file paths
};
