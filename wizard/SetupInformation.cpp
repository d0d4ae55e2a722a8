// Setup-information scripts: the text file in which another product's
// installation names itself (name, version, default folder) and the registry
// entries of its modules. Each section is read by the position of its lines;
// the key of a field line is not looked at.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

#include <memory>
#include <string.h>
#include <utility>

namespace
{
// Reads a script file line by line and fills the wizard's product fields and its list of registry
// items. iOpenScript must succeed first, since iCompileScript works on the shared m_fScriptFile
// and reads on from its current position; iCloseScript ends the work, as compiling leaves the file
// open. iCompileScript looks for section headers and hands over to iCompileInstallationInfo or
// iCompileRegistryItem, which take the following lines from the same file up to their "End". Each
// field line passes through iCompileSingelLine, which cuts it down to its value inside the
// caller's buffer. The first error ends the compilation, and registry items added before it stay
// in the list.
struct RootName
{
    const char *szName;
    HKEY hRoot;
};

// RootFromName compares whole names with case, so a short form such as "HKLM" matches no row and
// gives NULL.
const RootName ROOT_NAMES[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {"HKEY_USERS", HKEY_USERS},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

// Letters of the script's 8-bit text: A to Z, a to z, and every byte above
// 127, the letters of the product's code page.
bool bIsLetter(char c)
{
    // Where char is signed, the byte 0xE4 is -28 and would fail the test for values above 127; as
    // unsigned char it is 228 and passes.
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u > 127;
}

bool bIsDigit(char c) { return c >= '0' && c <= '9'; }

// The first character of the text that bIsWanted accepts, or a double quote,
// "%" or "<" in front of it; NULL when the text holds no wanted character.
char *FindValueStart(char *szText, bool (*bIsWanted)(char))
{
    // The mark is searched from the start of the text and counts only when it comes before the
    // wanted character. In "<winprogpath>" the first letter is the w, but the result is the "<" in
    // front of it, so the placeholder stays whole for ExpandDefaultPath.
    for (char *p = szText; *p; ++p)
        if (bIsWanted(*p))
        {
            char *pMark = strpbrk(szText, "\"%<");
            return pMark && pMark < p ? pMark : p;
        }
    return NULL;
}

// The line logged when "End" comes where a field of an installation section
// is due, by the field's position.
const char *const INSTALLATION_END_LOGS[] = {
    "ERROR: CQuelmWizard::iCompileInstallationInfo -> !ProductName/End -> return FUNCTION_ERROR",
    "ERROR: CQuelmWizard::iCompileInstallationInfo -> !ProductVersion/End -> return FUNCTION_ERROR",
    "ERROR: CQuelmWizard::iCompileInstallationInfo -> !DefaultDestPath/End -> return FUNCTION_ERROR",
};
const char *const INSTALLATION_EOF_LOG =
    "ERROR: CQuelmWizard::iCompileInstallationInfo -> EOF Script -> return FUNCTION_ERROR";
const char *const REGISTRY_ITEM_EOF_LOG =
    "ERROR: CQuelmWizard::iCompileRegistryItem -> EOF Script -> return FUNCTION_ERROR";

// The same for the fields of a registry item section.
const char *const REGISTRY_ITEM_END_LOGS[] = {
    "ERROR: CQuelmWizard::iCompileRegistryItem -> !ParentID/End -> return FUNCTION_ERROR",
    "ERROR: CQuelmWizard::iCompileRegistryItem -> !ModuleID/End -> return FUNCTION_ERROR",
    "ERROR: CQuelmWizard::iCompileRegistryItem -> !Subkey/End -> return FUNCTION_ERROR",
};
// Kept apart from the array because two reads use it: the line after the subkey, and the line
// after an optional value name.
const char *const REGISTRY_ITEM_VALUE_END_LOG =
    "ERROR: CQuelmWizard::iCompileRegistryItem -> !Value/End -> return FUNCTION_ERROR";

// The value of a field line of a registry item section, logged when the
// line cannot be read.
int iCompileItemField(char *szLine, CNString &csField)
{
    // szLine is overwritten with its own value here. On failure csField keeps what it held before.
    if (CQuelmWizard::iCompileSingelLine(szLine) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iCompileRegistryItem -> iCompileSingelLine -> return FUNCTION_ERROR");
    csField = szLine;
    return EVERYTHING_IS_OK;
}
}

int CQuelmWizard::iOpenScript(const char *szScriptName)
{
    if (!szScriptName || !*szScriptName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iOpenScript -> !szScriptName || !*szScriptName -> return PRECONDITIONS_NOT_VALID");
    // As text: the C library reads a CR LF line end as LF.
    m_fScriptFile.Reset(fopen(szScriptName, "r"));
    if (!m_fScriptFile.Get())
        return LogReturn(FILE_COULD_NOT_BE_OPENED,
                         "ERROR: CQuelmWizard::iOpenScript -> !fScriptFile (%s) -> return FILE_COULD_NOT_BE_OPENED",
                         szScriptName);
    return EVERYTHING_IS_OK;
}

// Closing without an open script is an error, so each successful iOpenScript allows one call.
int CQuelmWizard::iCloseScript()
{
    if (!m_fScriptFile.Get())
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iCloseScript -> !m_fScriptFile -> return PRECONDITIONS_NOT_VALID");
    m_fScriptFile.bClose();
    return EVERYTHING_IS_OK;
}

// szLine must have room for SCRIPT_LINE_SIZE + 1 bytes, the last one for the terminating zero. The
// line feed is consumed but not stored, so an empty line comes back as "" with SCRIPT_LINE.
CQuelmWizard::ScriptLine CQuelmWizard::ReadScriptLine(char *szLine)
{
    FILE *pFile = m_fScriptFile.Get();
    int c = getc(pFile);
    // Only an end of file before the first character is SCRIPT_END. A last line without a line
    // feed is still returned as a line, and the next call then reports the end.
    if (c == EOF)
        return SCRIPT_END;
    int iLength = 0;
    for (; c != EOF && c != '\n'; c = getc(pFile))
    {
        // Tested before storing: a line of exactly SCRIPT_LINE_SIZE bytes passes, one more byte
        // fails. The rest of a line that is too long stays unread, so the callers give up instead
        // of reading on.
        if (iLength == SCRIPT_LINE_SIZE)
            return LogReturn(SCRIPT_LINE_TOO_LONG,
                             "ERROR: CQuelmWizard::ReadScriptLine -> line longer than %d bytes -> return FUNCTION_ERROR",
                             SCRIPT_LINE_SIZE);
        szLine[iLength++] = static_cast<char>(c);
    }
    szLine[iLength] = 0;
    return SCRIPT_LINE;
}

// Reads a line that must exist inside a section. With szEndLog set, a line containing "End" is an
// error because a field is still due; with NULL the caller accepts "End" and tests for it itself.
int CQuelmWizard::iReadSectionLine(char *szLine, const char *szEofLog, const char *szEndLog)
{
    ScriptLine line = ReadScriptLine(szLine);
    if (line == SCRIPT_LINE_TOO_LONG)
        return FUNCTION_ERROR;
    if (line == SCRIPT_END)
        return LogReturn(FUNCTION_ERROR, "%s", szEofLog);
    if (szEndLog && strstr(szLine, "End"))
        return LogReturn(FUNCTION_ERROR, "%s", szEndLog);
    return EVERYTHING_IS_OK;
}

// Works in place: on success szLine holds only the value. For Name="Quelm 2"; the first letter is
// Q, the quote in front of it becomes the start and is skipped, and the quote before the semicolon
// is dropped, which leaves Quelm 2. On failure the line is unchanged, so the log shows it as read.
int CQuelmWizard::iCompileSingelLine(char *szLine)
{
    char *pEquals = strchr(szLine, '=');
    if (!pEquals)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iCompileSingelLine -> !Error in script (no '=') [%s] -> return FUNCTION_ERROR",
                         szLine);
    char *pStart = FindValueStart(pEquals + 1, bIsLetter);
    // Digits are tried only when no letter follows the equals sign, as in Version="1.0"; where the
    // 1 is found, then the quote in front of it, and the value is 1.0.
    if (!pStart)
        pStart = FindValueStart(pEquals + 1, bIsDigit);
    if (!pStart)
    {
        // Neither letter nor digit: the value is empty or made of other signs. It starts after the
        // first quote, or without a quote after the leading blanks and tabs.
        pStart = strchr(pEquals + 1, '"');
        pStart = pStart ? pStart + 1 : pEquals + 1 + strspn(pEquals + 1, " \t");
    }
    else if (*pStart == '"')
        ++pStart;
    // The search begins at the value, so the first semicolon from there ends it, and whatever
    // follows on the line is ignored.
    char *pEnd = strchr(pStart, ';');
    if (!pEnd)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iCompileSingelLine -> !Error in script (no ';') [%s] -> return FUNCTION_ERROR",
                         szLine);
    // The first condition keeps the length from going below zero. For Value=""; pStart is at the
    // second quote and pEnd one further, so stepping back gives length 0; if both already point to
    // the semicolon, no step is taken.
    if (pEnd > pStart && pEnd[-1] == '"')
        --pEnd;
    size_t nLength = pEnd - pStart;
    // Source and target lie in the same buffer and may overlap, which memcpy does not allow. The
    // value starts behind the equals sign, so it and its zero fit.
    memmove(szLine, pStart, nLength);
    szLine[nLength] = 0;
    return EVERYTHING_IS_OK;
}

// Copies szPath from left to right and swaps each placeholder for its text. Inserted text is not
// searched again, so a product name that contains a placeholder cannot start another replacement.
// With the Windows folder on drive D and the product Quelm, "<winprogpath>\%PRODUCTNAME" becomes
// "D:\Program Files\Quelm".
void CQuelmWizard::ExpandDefaultPath(const char *szPath, const char *szProductName, const char *szProductVersion,
                                     const char *szWindowsFolder, CNString &csPath)
{
    char szProgramFiles[] = "C:\\Program Files";
    // Only the drive letter is taken from the Windows folder. An empty folder name fails the first
    // test, the second character is not read, and the path stays on C.
    if (bIsLetter(szWindowsFolder[0]) && szWindowsFolder[1] == ':')
        szProgramFiles[0] = szWindowsFolder[0];
    const std::pair<const char *, const char *> replacements[] = {
        {"%PRODUCTNAME", szProductName}, {"%PRODUCTVERSION", szProductVersion}, {"<winprogpath>", szProgramFiles}};
    csPath = "";
    const char *p = szPath;
    while (*p)
    {
        bool bReplaced = false;
        for (const auto &replacement : replacements)
        {
            size_t nLength = strlen(replacement.first);
            if (strncmp(p, replacement.first, nLength) == 0)
            {
                csPath.Concat(replacement.second);
                p += nLength;
                bReplaced = true;
                break;
            }
        }
        // No placeholder starts here: one character is copied and the search goes on at the next.
        if (!bReplaced)
            csPath.Concat(p++, 1);
    }
}

HKEY CQuelmWizard::RootFromName(const char *szName)
{
    for (const RootName &root : ROOT_NAMES)
        if (strcmp(szName, root.szName) == 0)
            return root.hRoot;
    return NULL;
}

// Runs after the header line has been read. The three lines that follow must be the product name,
// the version and the default path, in this order; a blank line among them fails for want of an
// equals sign.
int CQuelmWizard::iCompileInstallationInfo()
{
    char szLine[SCRIPT_LINE_SIZE + 1];
    CNString acsFields[3];
    for (int i = 0; i < 3; ++i)
    {
        if (iReadSectionLine(szLine, INSTALLATION_EOF_LOG, INSTALLATION_END_LOGS[i]) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
        if (iCompileSingelLine(szLine) != EVERYTHING_IS_OK)
            return LogReturn(FUNCTION_ERROR,
                             "ERROR: CQuelmWizard::iCompileInstallationInfo -> iCompileSingelLine -> return FUNCTION_ERROR");
        acsFields[i] = szLine;
    }
    // Further lines are skipped up to "End". Reaching the end of the file first is an error.
    do
    {
        if (iReadSectionLine(szLine, INSTALLATION_EOF_LOG, NULL) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
    } while (!strstr(szLine, "End"));

    char szWindowsFolder[MAX_PATH] = "";
    UINT uLength = GetWindowsDirectoryA(szWindowsFolder, sizeof(szWindowsFolder));
    // A return value of 0 means failure, and one not below the buffer size is the size that would
    // be needed. In both cases the folder is set to empty, and ExpandDefaultPath keeps drive C.
    if (uLength == 0 || uLength >= sizeof(szWindowsFolder))
        szWindowsFolder[0] = 0;
    // The members are set only once the whole section has been read, so a failed section leaves
    // them as they were. A later installation section replaces the values of an earlier one.
    m_csProductName = acsFields[0];
    m_csProductVersion = acsFields[1];
    ExpandDefaultPath(acsFields[2].Ptr(), acsFields[0].Ptr(), acsFields[1].Ptr(), szWindowsFolder,
                      m_csDefaultDestPath);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iCompileRegistryItem()
{
    char szLine[SCRIPT_LINE_SIZE + 1];
    // The unique_ptr frees the half-filled item on every early return; release() gives it up only
    // when the section is complete.
    std::unique_ptr<RegistryItem> pItem(new RegistryItem);
    CNString *apFields[] = {&pItem->csParent, &pItem->csModuleId, &pItem->csSubkey};
    for (int i = 0; i < 3; ++i)
    {
        if (iReadSectionLine(szLine, REGISTRY_ITEM_EOF_LOG, REGISTRY_ITEM_END_LOGS[i]) != EVERYTHING_IS_OK ||
            iCompileItemField(szLine, *apFields[i]) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
    }
    // An unknown root name is no error here: hRoot is NULL then, and csParent keeps the name as
    // written.
    pItem->hRoot = RootFromName(pItem->csParent.Ptr());

    // The value, with the line of its name in front of it or not.
    if (iReadSectionLine(szLine, REGISTRY_ITEM_EOF_LOG, REGISTRY_ITEM_VALUE_END_LOG) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    pItem->csValueName = "";
    if (strstr(szLine, "Name"))
    {
        if (iCompileItemField(szLine, pItem->csValueName) != EVERYTHING_IS_OK ||
            iReadSectionLine(szLine, REGISTRY_ITEM_EOF_LOG, REGISTRY_ITEM_VALUE_END_LOG) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
    }
    if (iCompileItemField(szLine, pItem->csValue) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;

    // The styles, or none, and the section's end.
    if (iReadSectionLine(szLine, REGISTRY_ITEM_EOF_LOG, NULL) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    pItem->csStyles = "";
    if (strstr(szLine, "Styles"))
    {
        if (iCompileItemField(szLine, pItem->csStyles) != EVERYTHING_IS_OK ||
            iReadSectionLine(szLine, REGISTRY_ITEM_EOF_LOG, NULL) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
    }
    // Unlike an installation section, this one allows no extra lines: after the value, or after
    // the styles, "End" must follow.
    if (!strstr(szLine, "End"))
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iCompileRegistryItem -> !End -> return FUNCTION_ERROR");
    m_arRegistryItems.Add(pItem.release());
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iCompileScript()
{
    if (!m_fScriptFile.Get())
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iCompileScript -> !m_fScriptFile -> return PRECONDITIONS_NOT_VALID");
    char szLine[SCRIPT_LINE_SIZE + 1];
    // Counts sections of both kinds together, from 1, and serves only to name the failing one in
    // the log.
    int iSection = 0;
    for (;;)
    {
        ScriptLine line = ReadScriptLine(szLine);
        if (line == SCRIPT_LINE_TOO_LONG)
            return FUNCTION_ERROR;
        // The end of the file is as good an end as the marker line, so a script without
        // END_SETUP_INFORMATION also succeeds.
        if (line == SCRIPT_END || strstr(szLine, "END_SETUP_INFORMATION"))
            return EVERYTHING_IS_OK;
        // The blank after the word is part of the match. Lines that match neither header are
        // passed over, so blank lines and other text may stand between sections.
        if (strstr(szLine, "Installation "))
        {
            ++iSection;
            if (iCompileInstallationInfo() != EVERYTHING_IS_OK)
                return LogReturn(FUNCTION_ERROR,
                                 "ERROR: CQuelmWizard::iCompileScript -> iCompileInstallationInfo(%d) -> return FUNCTION_ERROR",
                                 iSection);
        }
        else if (strstr(szLine, "RegistryItem "))
        {
            ++iSection;
            if (iCompileRegistryItem() != EVERYTHING_IS_OK)
                return LogReturn(FUNCTION_ERROR,
                                 "ERROR: CQuelmWizard::iCompileScript -> iCompileRegistryItem(%d) -> return FUNCTION_ERROR",
                                 iSection);
        }
    }
}
