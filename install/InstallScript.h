// The installation script built into the program: the welcome, destination,
// program folder, extraction, handheld and completion dialogs of Lumvane.
#pragma once

extern const char g_szInstallScript[];
