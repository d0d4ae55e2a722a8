// Named text values in a small text file. Each operation opens the file, does
// its work and closes it again, so that no file stays open between calls and
// several objects may refer to one file.
//
// The file: line 1 holds the number of entries with at least three digits
// ("%.3d": 003); each further line holds one entry, the key, "=" and the
// value. The key is everything in front of the first "=", so values may hold
// "=" themselves; keys are compared exactly, case-sensitively. Lines end in
// CR LF, but for the last entry line. An empty file holds no entries.
//
// Lines are written with a line break after them only while their number is
// below the count read from line 1, so the count has to match the lines.
// Above 999 entries the count simply takes a fourth digit ("1000"): line 1 is
// always rebuilt whole from the count, never patched in its first three
// characters, so the count and the lines stay in step at any size.
//
// A file is never rewritten in place: the new content goes into a temporary
// file beside it, created exclusively under a name of its own, which is then
// renamed over the old one. A write that fails part-way (a full disk, a
// killed process) leaves the old file as it was; only a temporary file of a
// killed process may stay behind.
#pragma once

#include "CNString.h"

#include <stddef.h>

class CNFile;

// A key, "=" and its value take at most one line of the file as the streams
// read it, CR LF included; so a value is always shorter than this, and a
// buffer of CONFIG_VALUE_BUFFER_SIZE bytes receives any value read.
const long MAX_CONFIG_LINE_LENGTH = 4091;
const int CONFIG_VALUE_BUFFER_SIZE = 4096;

class CNConfigFile
{
public:
    // Stores the name (NULL or empty: "config.ini" in the current folder),
    // creates the file when it does not exist and reads the entry count.
    // Reports nothing.
    explicit CNConfigFile(const char *szFileName = NULL);

    // Sets the value of a key: replaces every line of that key, or appends a
    // new entry. Values that are empty, longer than 255 characters or look
    // like uninitialised memory are logged and still written. A key holding
    // "=" or a line break, a value holding a line break and an entry longer
    // than MAX_CONFIG_LINE_LENGTH are refused: they would break the lines.
    int iWriteConfigString(const char *szKeyName, const char *szKeyValue);
    // Copies the value of the first line of the key into szKeyValue, or ""
    // when the key is absent (still EVERYTHING_IS_OK).
    int iReadConfigString(const char *szKeyName, char *szKeyValue);
    // Removes every line of the key; an absent key rewrites the file as it was.
    int iRemoveConfigString(const char *szKeyName);

    const CNString &FileName() const { return m_csFileName; }
    int iEntries() const { return m_iEntries; }

    // Writes the whole new content into the temporary file; false when not
    // every byte was written. A replacement (NULL restores the plain write)
    // lets tests fail a write part-way; the previous one is returned.
    typedef bool (*PFN_WRITE_CONTENT)(CNFile &file, const char *szFunction, const CNString &csContent);
    static PFN_WRITE_CONTENT SetContentWriter(PFN_WRITE_CONTENT pfnWrite);

private:
    // Puts the content in the file's place through a temporary file beside it.
    int iReplaceFile(const char *szFunction, const CNString &csContent);
    // Creates the temporary file under a name nobody uses.
    bool bCreateTemporaryFile(const char *szFunction, CNFile &file, CNString &csTemporary);

    CNString m_csFileName;
    int m_iEntries;
};
