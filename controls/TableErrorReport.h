// Where the table reader sends a syntax error of its text: szPosition is the
// place in the text it read, szEnglish says what is wrong, szBoxText is the
// box the engine shows for it. The dialog that owns the table passes the
// error on to the script's error report, which knows the script's lines.
#pragma once

#include <functional>

using TableErrorReport =
    std::function<void(const char *szPosition, const char *szEnglish, const char *szBoxText)>;
