/*
 * Turns the records of an installation into the text of the record file and back. Text writes a
 * header, the program name and one line per record, with Escaped protecting names and paths from
 * the tabs and line ends that carry the structure. bLoad reads the bytes and hands them to bParse,
 * which splits each line before unescaping its fields and lets bParseRecord judge it. A wrong
 * header fails the whole text, while a bad later line costs just that line.
 */
#include "install/InstallRecordFile.h"

#include "base/ScopeHolders.h"

#include <stdio.h>

namespace
{
const char MAGIC[] = "QuelmInstallRecords";

// The record kinds by their words, in the order of InstallRecord::Kind, with
// the number of fields a line of the kind has after its word.
struct KindRow
{
    const char *szWord;
    // Counts the state as well: a value has state, root, key and name, hence 4.
    size_t nFields;
};
// The row number is the enum value: Text indexes this table with the kind and bParseRecord casts
// the row back, so a new kind needs its row at the same position.
const KindRow KINDS[] = {
    {"file", 2},
    {"folder", 2},
    {"key", 3},
    {"value", 4},
};

std::string Escaped(const std::string &field)
{
    std::string out;
    // The byte must be unsigned: as a signed char, bytes from 0x80 up would be negative and count
    // as control characters. A name "a<TAB>b%" comes out as "a%09b%25".
    for (unsigned char c : field)
        if (c < 0x20 || c == 0x7f || c == '%')
        {
            char szHex[4];
            snprintf(szHex, sizeof(szHex), "%%%02X", c);
            out += szHex;
        }
        else
            out += static_cast<char>(c);
    return out;
}

// Accepts upper case digits only, the form Escaped writes.
int iHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes Escaped; false for a raw control character or a broken escape.
bool bUnescaped(const std::string &field, std::string *pOut)
{
    pOut->clear();
    for (size_t i = 0; i < field.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || c == 0x7f)
            return false;
        if (c != '%')
        {
            *pOut += field[i];
            continue;
        }
        // Checks that two characters follow before reading them; a missing or bad first digit
        // leaves iLow at -1 too, so one test below covers both. "%25" gives 2 * 16 + 5 = 37, the
        // "%" itself, and "%2" at the end is refused.
        int iHigh = i + 2 < field.size() ? iHexDigit(field[i + 1]) : -1;
        int iLow = iHigh >= 0 ? iHexDigit(field[i + 2]) : -1;
        if (iLow < 0)
            return false;
        *pOut += static_cast<char>(iHigh * 16 + iLow);
        // Skips the two digits; the loop steps over the "%".
        i += 2;
    }
    return true;
}

// Keeps empty fields and returns at least one, so fields[0] exists even for an empty line, and the
// empty name of a default value survives as the text after the last tab.
std::vector<std::string> Split(const std::string &line)
{
    std::vector<std::string> fields;
    size_t nStart = 0;
    for (;;)
    {
        size_t nTab = line.find('\t', nStart);
        fields.push_back(line.substr(nStart, nTab == std::string::npos ? std::string::npos : nTab - nStart));
        if (nTab == std::string::npos)
            return fields;
        nStart = nTab + 1;
    }
}

bool bParseRecord(const std::vector<std::string> &fields, InstallRecord *pRecord)
{
    size_t nKind = 0;
    while (nKind < sizeof(KINDS) / sizeof(KINDS[0]) && fields[0] != KINDS[nKind].szWord)
        ++nKind;
    // The exact count is what makes the fixed indexes below valid; with at least two fields after
    // the word, fields.size() - 2 cannot wrap round.
    if (nKind == sizeof(KINDS) / sizeof(KINDS[0]) || fields.size() != KINDS[nKind].nFields + 1)
        return false;
    pRecord->kind = static_cast<InstallRecord::Kind>(nKind);
    if (fields[1] != "created" && fields[1] != "existed")
        return false;
    pRecord->bExisted = fields[1] == "existed";
    // Only files and values can have been there before: a folder or key
    // that existed is never recorded.
    if (pRecord->bExisted && (pRecord->kind == InstallRecord::FOLDER || pRecord->kind == InstallRecord::KEY))
        return false;
    // Unescaping comes after the split, so a "%09" in a path turns into a tab without being taken
    // for a separator.
    std::vector<std::string> values(fields.size() - 2);
    for (size_t i = 2; i < fields.size(); ++i)
        if (!bUnescaped(fields[i], &values[i - 2]))
            return false;
    if (pRecord->kind == InstallRecord::FILE_ENTRY || pRecord->kind == InstallRecord::FOLDER)
    {
        pRecord->path = values[0];
        return !pRecord->path.empty();
    }
    pRecord->root = values[0];
    pRecord->path = values[1];
    if (pRecord->kind == InstallRecord::VALUE)
        pRecord->name = values[2];
    // The value name may be empty, the key may not.
    return (pRecord->root == "HKLM" || pRecord->root == "HKCU" || pRecord->root == "HKCR") && !pRecord->path.empty();
}
}

const char *const InstallRecordFile::FILE_NAME = "Uninstall.dat";

std::string InstallRecordFile::Text() const
{
    std::string text = std::string(MAGIC) + "\t" + std::to_string(VERSION) + "\r\n";
    text += "program\t" + Escaped(m_programName) + "\r\n";
    for (const InstallRecord &record : m_records)
    {
        text += std::string(KINDS[record.kind].szWord) + "\t" + (record.bExisted ? "existed" : "created");
        if (record.kind == InstallRecord::KEY || record.kind == InstallRecord::VALUE)
            text += "\t" + record.root;
        text += "\t" + Escaped(record.path);
        if (record.kind == InstallRecord::VALUE)
            text += "\t" + Escaped(record.name);
        text += "\r\n";
    }
    return text;
}

bool InstallRecordFile::bParse(const std::string &text, std::vector<std::string> *pRefused)
{
    // Cleared first, so a text that is turned down leaves no records of an earlier parse behind.
    m_programName.clear();
    m_records.clear();
    size_t nLine = 0, nStart = 0;
    while (nStart < text.size())
    {
        size_t nEnd = text.find('\n', nStart);
        std::string line = text.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
        nStart = nEnd == std::string::npos ? text.size() : nEnd + 1;
        // Lines may end in CR LF or LF alone; a CR left in place would make bUnescaped refuse the
        // last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are counted before they are skipped, so "line N" matches the line in the
        // file.
        ++nLine;
        std::vector<std::string> fields = Split(line);
        if (nLine == 1)
        {
            if (fields.size() != 2 || fields[0] != MAGIC || fields[1] != std::to_string(VERSION))
                return false;
            continue;
        }
        if (line.empty())
            continue;
        InstallRecord record;
        std::string name;
        // A program line with a broken escape falls through to bParseRecord, which knows no such
        // word, and so ends up among the refused.
        if (fields[0] == "program" && fields.size() == 2 && bUnescaped(fields[1], &name))
            m_programName = name;
        else if (bParseRecord(fields, &record))
            m_records.push_back(record);
        else if (pRefused)
            pRefused->push_back("line " + std::to_string(nLine));
    }
    // An empty text has no header line and fails here.
    return nLine > 0;
}

bool InstallRecordFile::bLoad(const std::string &path, std::vector<std::string> *pRefused)
{
    std::string text;
    CNScopedFile file(fopen(path.c_str(), "rb"));
    if (!file.Get())
        return false;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), file.Get())) > 0;)
        text.append(buffer, n);
    // fread returns 0 at the end and on an error alike; ferror tells them apart, so a half-read
    // file is not parsed as a shorter one.
    return !ferror(file.Get()) && bParse(text, pRefused);
}
