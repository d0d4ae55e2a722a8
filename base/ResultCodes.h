// Result codes returned by the operations of the system, and the command
// outcomes that commands hand back to the wizard engine.
#pragma once

// Result codes. The names appear verbatim at the end of log lines.
enum
{
    EVERYTHING_IS_OK = 0,
    PRECONDITIONS_NOT_VALID = 1,
    POSTCONDITIONS_NOT_VALID = 2,
    FILE_COULD_NOT_BE_OPENED = 7,
    FUNCTION_ERROR = 9,
    SYNTAX_ERROR = 46,
    REG_KEY_ERROR = 48
};

// Command outcomes: what the engine does after a command has run.
enum
{
    ACTION_NONE = 0,           // nothing to do; in an expression also "false"
    ACTION_EXIT = 2,           // leave the wizard, as for ID_EXIT
    ACTION_NEXT = 5,           // save the values and go to the next dialog
    ACTION_BACK = 7,           // go back to the previous dialog
    ACTION_FAILED = 9,         // the command failed or is unknown: cancel
    ACTION_CONTINUE = 1001,    // the flow interpreter's form of ACTION_NEXT
    ACTION_ASSIGNED = 1002,    // a variable assignment was performed
    ACTION_BREAK = 1004,       // stop the current statement list
    ACTION_GOTO_DIALOG = 1005  // the target dialog is set by name
};
