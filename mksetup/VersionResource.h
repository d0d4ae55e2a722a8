// The version resource of an executable: its fixed part, which holds the
// file and product version as four 16-bit numbers, and its texts (product
// name, company and the like) in one US-English Unicode table. Written by
// mksetup for a branded launcher and read back by its listing and tests.
#pragma once

#include "mksetup/ResourceBytes.h"

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

// The language and code page of the texts mksetup writes: US English, Unicode.
const uint16_t VERSION_LANGUAGE = 0x0409;
const uint16_t VERSION_CODE_PAGE = 1200;

struct VersionInfo
{
    uint16_t numbers[4] = {0, 0, 0, 0};  // major, minor, build, revision
    std::vector<std::pair<std::string, std::string>> texts;  // UTF-8 names and values
    // The text of the name; "" when there is none.
    std::string Text(const std::string &name) const;
};

class VersionResource
{
public:
    // The numbers at the start of a version text such as "2.1.7 beta": one to
    // four numbers up to 65535 separated by points; the ones left out are 0.
    // False when the text does not start with a number or a number is too
    // large.
    static bool bParseNumbers(const std::string &text, uint16_t numbers[4]);
    // The resource's bytes: the fixed part with the numbers as file and
    // product version, the texts, and the translation entry.
    static ByteVector Build(const VersionInfo &info);
    // Reads the numbers of the fixed part and the texts of the first table.
    static bool bRead(const ByteVector &data, VersionInfo *pInfo, std::string *pError);
};
