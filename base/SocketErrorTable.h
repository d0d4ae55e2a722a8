// The published Windows Sockets error codes with their symbolic names and
// standard descriptions, one row per code in ascending order.
#pragma once

struct SocketError
{
    unsigned long dwCode;
    const char *szName;
    const char *szDescription;
};

extern const SocketError g_aSocketErrors[];
extern const int g_nSocketErrors;
