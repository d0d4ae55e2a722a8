// What the Windows tests look at on the machine: whether a file or folder
// exists, and the Windows folder.
#pragma once

#include <string>

bool bExists(const std::string &path);
std::string WindowsFolder();
