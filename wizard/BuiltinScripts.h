// The wizard scripts built into the program.
#pragma once

// The bootstrap dialog shown while the payload is expanded; its after-drawing
// block starts the expansion.
extern const char g_szBootstrapScript[];
// The confirmation asked when the installation is to be left.
extern const char g_szExitSetupScript[];
