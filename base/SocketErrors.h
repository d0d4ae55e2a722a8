// Readable text for the calling thread's last Windows Sockets error, for the
// log lines of failures.
#pragma once

// Writes "NAME: description." for a Windows Sockets error code, or "unknown
// error (code)" for any other code, cut to the buffer and zero-terminated.
// Returns EVERYTHING_IS_OK, PRECONDITIONS_NOT_VALID for a missing buffer, or
// POSTCONDITIONS_NOT_VALID when no text fits.
int WSAGetLastErrorString(char *szErrorString, int iMaxErrorStringLength);
