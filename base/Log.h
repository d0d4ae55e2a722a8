// The execution log: a trace of failures written only when "execution.log"
// exists in the current folder.
#pragma once

#include <stdarg.h>

#if defined(__GNUC__)
#define LOG_FORMAT(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define LOG_FORMAT(fmt, first)
#endif

// Writes one entry: "\n[thread id, date] " followed by the formatted message.
// Always returns 0; a missing log file drops the entry silently.
int iLogMessage(const char *szFormat, ...) LOG_FORMAT(1, 2);
int iLogMessageV(const char *szFormat, va_list args);

// Writes a failure's log line exactly as given and returns the result the
// failing operation hands back:
//     return LogReturn(PRECONDITIONS_NOT_VALID,
//         "ERROR: CNSystem::GetSize-> (!szPath) -> return PRECONDITIONS_NOT_VALID");
// The line is a printf format so that context fields can be filled in.
template <typename T>
T LogReturn(T result, const char *szFormat, ...) LOG_FORMAT(2, 3);

template <typename T>
T LogReturn(T result, const char *szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    iLogMessageV(szFormat, args);
    va_end(args);
    return result;
}

// Size of the buffer a message is formatted into; longer messages are cut.
const int LOG_MESSAGE_BUFFER_SIZE = 500000;

// Name of the log file, relative to the current folder.
extern const char *const LOG_FILE_NAME;
