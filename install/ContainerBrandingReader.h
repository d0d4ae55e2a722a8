// The publisher's branding of the container that setup.exe was started
// for, read from the branding block in the container's launcher.
#pragma once

#include "app/ContainerBranding.h"

// Reads the block of the container file, its texts converted to the system's
// ANSI code page; false, with the branding empty, when the container has no
// block or cannot be read.
bool bReadContainerBranding(const char *szContainer, ContainerBranding *pBranding);
