// Real keyboard input for the wizard tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <windows.h>

// Presses the keys in order and releases them in the reverse order.
inline void Chord(const std::vector<WORD> &keys)
{
    std::vector<INPUT> inputs;
    for (WORD wKey : keys)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = wKey;
        inputs.push_back(input);
    }
    for (size_t i = keys.size(); i-- > 0;)
    {
        INPUT input = inputs[i];
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    EXPECT_EQ(inputs.size(), SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)));
}
