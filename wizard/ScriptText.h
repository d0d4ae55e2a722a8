// Preparation of a wizard script's text before it is parsed.
#pragma once

// In place: every tab outside a double-quoted text becomes a blank (a double
// quote preceded by a backslash neither opens nor closes a quoted text), and
// every carriage return is removed, so that lines end with a single line feed.
void PrepareScriptText(char *szText);
