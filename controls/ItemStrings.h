// The item strings of the list controls' lines: the double-quoted texts that
// follow a control's name, each of a combo box optionally followed by its
// image number in apostrophes; and writing them back.
#pragma once

#include "base/CNArray.h"
#include "base/CNString.h"

#include <string>
#include <vector>

// One item as its line gives it; iImage is -1 without an image number.
struct ItemString
{
    std::string text;
    int iImage;
};

// Reads the items of the line szLine from the cursor szSave (which still
// stands on the keyword when the line has no name) and moves the cursor
// behind the last one. The items are the quoted texts that follow one
// another, separated by blanks; the first other character ends them (the
// tooltip or the geometry). An opening quote without its closing one on the
// line reports a missing quote and ends the items; with bImageNumbers an
// apostrophe after an item opens its image number, and a missing closing
// apostrophe reports a missing apostrophe and ends them too.
std::vector<ItemString> ReadItemStrings(char *szLine, char *&szSave, bool bImageNumbers);
// The same without image numbers, each item's text appended to arItems.
void ReadItemTexts(char *szLine, char *&szSave, CNArray<CNString> &arItems);

// Appends each item as a blank and the item in double quotes.
void WriteItemStrings(CNString &csScript, const CNArray<CNString> &arItems);

// Copies the list of item texts.
void CopyItems(const CNArray<CNString> &arFrom, CNArray<CNString> &arTo);
