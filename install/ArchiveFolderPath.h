// The path on which the extraction makes a file's folders, in the form the
// folders are made from: every backslash a slash, a leading "../" or "/../"
// removed as often as it stands there, every "/../" removed together with
// the component before it, and every run of slashes one slash.
#pragma once

#include "base/CNString.h"

// Normalises the path in place; a null string stays null.
void ArchiveNormaliseFolderPath(CNString &csPath);

// The offset of the first character that may end a folder to make: after
// the drive prefix (letter, colon, slash) when the second character is a
// colon, else 0.
long ArchiveFolderPathStart(const CNString &csPath);
