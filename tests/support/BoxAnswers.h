// Answers every message box of a test program through the message-box route
// and keeps what was asked, so tests can check the boxes a code path showed.
#pragma once

#include <string>
#include <vector>

namespace boxanswers
{
struct Box
{
    std::string text;
    std::string caption;  // "(null)" for the system's default caption
    unsigned int uType;
};

// Installs the answerer; called by main. Each test starts with no boxes.
void Install();

// The boxes shown since the test started (or since Clear).
std::vector<Box> Shown();
void Clear();

// Answers the next box with this button id; without one a box gets OK (1).
void AnswerNext(int iButton);
}
