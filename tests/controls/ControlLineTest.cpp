/*
 * Checks how a line or block of script text becomes a control, and how the control writes itself
 * back as text. ReadControl picks the reader by keyword and runs it on a writable copy of the
 * text; ModelOf and ItemsOf then flatten the control into plain values that the tests can compare
 * and print. The table g_aLines feeds both the reading test and the round-trip test. Syntax errors
 * are observed as message boxes recorded by boxanswers, and refused arguments as lines in
 * execution.log, so tests that count either one clear the record first.
 */
#include "controls/CNAnimation.h"
#include "controls/CNBitmap.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNCombo.h"
#include "controls/CNEdit.h"
#include "controls/CNGroupBox.h"
#include "controls/CNImage.h"
#include "controls/CNListBox.h"
#include "controls/CNListView.h"
#include "controls/CNMessageBox.h"
#include "controls/CNProgressBar.h"
#include "controls/CNProperty.h"
#include "controls/CNSimulatedListBox.h"
#include "controls/CNStatic.h"
#include "controls/CNTab.h"
#include "controls/CNTreeView.h"

#include "base/CNSystem.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "tests/controls/FakeControlHost.h"
#include "tests/controls/TestCanvas.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A null Ptr() is turned into an empty string, since std::string cannot take a null pointer. The
// comparisons below therefore do not tell an element that is absent from one that is empty.
std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

// Runs the reader of the control class on a writable copy of the line.
template <class T>
std::unique_ptr<T> ReadAs(const std::string &line, int *piResult = NULL)
{
    // iReadScript takes a char pointer to text it may change, so it gets a vector and not the
    // string itself. The vector is freed on return, which means that whatever the tests later read
    // from the control has to be the control's own copy.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    std::unique_ptr<T> pControl(new T());
    int iResult = pControl->iReadScript(buffer.data());
    if (piResult)
        *piResult = iResult;
    return pControl;
}

// Runs the reader of a block control on a writable copy of its text: the
// first line cut at its line break, the rest as the lines that follow.
template <class T>
std::unique_ptr<T> ReadBlockAs(const std::string &text, std::string *pRest = NULL)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    char *szBreak = strchr(buffer.data(), '\n');
    // Without a line break szNext points at the terminating zero, so the reader meets an empty
    // rest and not a null pointer, which it would refuse.
    char *szNext = szBreak ? szBreak + 1 : buffer.data() + buffer.size() - 1;
    if (szBreak)
        *szBreak = '\0';
    std::unique_ptr<T> pControl(new T());
    pControl->iReadScript(buffer.data(), szNext);
    // The reader moves szNext behind the part it has consumed. The rest must be copied out here,
    // as it points into the buffer that dies on return.
    if (pRest)
        *pRest = szNext;
    return pControl;
}

// Runs the reader of a container block (a tab control, a property sheet),
// whose pages are read with a stand-in engine.
template <class T>
std::unique_ptr<T> ReadContainerAs(const std::string &text)
{
    // Being static, the engine outlives the controls that are returned to the tests.
    static FakeControlHost engine;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    char *szBreak = strchr(buffer.data(), '\n');
    char *szNext = szBreak ? szBreak + 1 : buffer.data() + buffer.size() - 1;
    if (szBreak)
        *szBreak = '\0';
    // The id counter and the group flag start afresh on each call, so one container's numbering
    // does not depend on those read before it.
    int iNewIDNum = FIRST_CONTROL_ID;
    int bGroupCheck = 0;
    std::unique_ptr<T> pControl(new T());
    pControl->iReadScript(buffer.data(), szNext, &iNewIDNum, &bGroupCheck, &engine);
    return pControl;
}

// The control of the line's keyword, read from the line.
std::unique_ptr<BaseControl> ReadControl(const std::string &line)
{
    // The lambdas capture nothing and so convert to plain function pointers. Their explicit return
    // type is needed to turn the unique_ptr of the derived class into one of BaseControl; without
    // it the lambdas would have differing return types that do not fit pfnRead.
    const struct { const char *szKeyword; std::unique_ptr<BaseControl> (*pfnRead)(const std::string &); } readers[] = {
        {"BUTTON", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNButton>(s); }},
        {"TEXT_FIELD", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNStatic>(s); }},
        {"EDIT_FIELD", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNEdit>(s); }},
        {"CHECK_BOX", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNCheckBox>(s); }},
        {"IMAGE", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNImage>(s); }},
        {"PROGRESS_BAR", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNProgressBar>(s); }},
        {"GROUP_BOX", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNGroupBox>(s); }},
        {"ANIMATION", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNAnimation>(s); }},
        {"LIST_FIELD", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNListBox>(s); }},
        {"SIMULATED_LIST_FIELD",
         [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNSimulatedListBox>(s); }},
        {"COMBO_FIELD", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadAs<CNCombo>(s); }},
        {"LISTVIEW", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadBlockAs<CNListView>(s); }},
        {"TREE_VIEW", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadBlockAs<CNTreeView>(s); }},
        {"TAB_CONTROL", [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadContainerAs<CNTab>(s); }},
        {"PROPERTY_SHEET",
         [](const std::string &s) -> std::unique_ptr<BaseControl> { return ReadContainerAs<CNProperty>(s); }},
    };
    for (const auto &reader : readers)
    {
        // The keyword is compared at the very start of the line, so an indented line finds no
        // reader, and SIMULATED_LIST_FIELD is not taken for LIST_FIELD. No keyword in the table is
        // the beginning of another, which makes the order of the entries irrelevant; adding one
        // that is would change that.
        if (line.compare(0, strlen(reader.szKeyword), reader.szKeyword) == 0)
            return reader.pfnRead(line);
    }
    // An unknown keyword gives a null pointer, so a caller that is not sure of its line has to
    // test the result before using it.
    return nullptr;
}

// What a control line gives, as the tests compare it.
struct Model
{
    int iKind;
    std::string name, caption, toolTip;
    // Left empty when the line has no size, so that a missing size differs from one of four zeros.
    std::vector<int> geometry;
    // Both are the raw text of the line, with the leading comma of the style list and the blanks
    // around ACTION kept.
    std::string style, action;
    DWORD dwStyle, dwExStyle;
    // 0 for a line without an ID word.
    UINT uId;

    // EXPECT_EQ compares two models with this. A field added to Model has to be added here as
    // well, or a difference in it goes unnoticed. The items of list controls are not part of the
    // model and are compared through ItemsOf.
    bool operator==(const Model &o) const
    {
        return iKind == o.iKind && name == o.name && caption == o.caption && toolTip == o.toolTip &&
               geometry == o.geometry && style == o.style && action == o.action && dwStyle == o.dwStyle &&
               dwExStyle == o.dwExStyle && uId == o.uId;
    }
};

// googletest prints a model through this operator when a comparison fails. The two style words are
// written in hex, because their flags are easier to tell apart that way, and the stream is set
// back to decimal for the id that follows.
std::ostream &operator<<(std::ostream &os, const Model &m)
{
    os << "kind " << m.iKind << " '" << m.name << "' \"" << m.caption << "\" tip '" << m.toolTip << "' [";
    for (int i : m.geometry)
        os << " " << i;
    return os << " ] style '" << m.style << "' action '" << m.action << "' ws 0x" << std::hex << m.dwStyle
              << " ex 0x" << m.dwExStyle << std::dec << " id " << m.uId;
}

Model ModelOf(const BaseControl &c)
{
    std::vector<int> geometry;
    // m_Size is optional: a line without numbers leaves it unset, and the geometry then stays
    // empty. Otherwise the four values are copied in the order of the line, such as 10, 20, 200,
    // 16.
    if (c.m_Size)
        geometry.assign(c.m_Size->aiValue, c.m_Size->aiValue + 4);
    // The values are matched to the fields of Model by position, so the two orders must be kept
    // the same.
    return {c.m_iKind, Text(c.m_csName), Text(c.m_csCaption), Text(c.m_csToolTip), geometry,
            Text(c.m_csStyle), Text(c.m_csAction), c.m_dwStyle, c.m_dwExStyle, c.m_uId};
}

// The common part of the buttons, check boxes, edits, lists and combos. Texts, pictures, progress
// bars and the like have no WS_TABSTOP, so their table entries spell out their styles in full.
const DWORD WS_BASE = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
// ES_WANTRETURN belongs to the default; the ",H_SCROLL" case in the table expects it to be taken
// away again.
const DWORD WS_EDIT = WS_BASE | ES_WANTRETURN | ES_NOHIDESEL;
const DWORD WS_LIST = WS_BASE | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL;
const DWORD WS_COMBO = WS_BASE | WS_VSCROLL;

// The items of a list control, an image number in apostrophes after its
// item's text; nothing for the other controls.
std::vector<std::string> ItemsOf(const BaseControl &c)
{
    std::vector<std::string> items;
    // Stays NULL for a control that is no list, and the loop below then does not run.
    const CNArray<CNString> *pItems = NULL;
    if (const CNListBox *pList = dynamic_cast<const CNListBox *>(&c))
        pItems = &pList->m_arItems;
    if (const CNSimulatedListBox *pList = dynamic_cast<const CNSimulatedListBox *>(&c))
        pItems = &pList->m_arItems;
    for (int i = 0; pItems && i < pItems->GetSize(); ++i)
        items.push_back(Text(*(*pItems)[i]));
    if (const CNCombo *pCombo = dynamic_cast<const CNCombo *>(&c))
        for (int i = 0; i < pCombo->m_arItems.GetSize(); ++i)
        {
            const CNCombo::Item *pItem = pCombo->m_arItems[i];
            // Image 0 is a real image and -1 stands for none, hence the comparison with >= 0. For
            // example, \"A\"'0' becomes A'0', while \"C\" without a number stays C.
            items.push_back(Text(pItem->csText) + (pItem->iImage >= 0 ? "'" + std::to_string(pItem->iImage) + "'" : ""));
        }
    return items;
}

// One line of script and the control it has to give. A case added to the table is checked for
// reading and also for surviving a write and a second read.
struct LineCase
{
    const char *szLine;
    Model expected;
};

// Neither the first nor the last alignment word wins: ALEFT,ARIGHT gives SS_LEFT, whereas ARIGHT
// ACENTER gives SS_CENTER. FRAME goes before ACENTER. The style text runs up to ACTION, and
// everything behind ACTION belongs to the action, so in \"ACTION (check, twice) ,READ_ONLY\" the
// last word sets no style and the edit field stays writable. A bare ACTION is read as \" ()\".
// HIDE takes WS_VISIBLE away from a button, but the group box case keeps the flag.
const LineCase g_aLines[] = {
    {"TEXT_FIELD 't1' \"Hello \" \"world\" 10 20 200 16 ,ALEFT,BOLD",
     {KIND_STATIC, "t1", "Hello world", "", {10, 20, 200, 16}, ",ALEFT,BOLD", "",
      WS_CHILD | WS_CLIPSIBLINGS | SS_LEFT, 0, 0}},
    {"TEXT_FIELD 't2' \"x\" 1 2 3 4 ,ALEFT,ARIGHT",
     {KIND_STATIC, "t2", "x", "", {1, 2, 3, 4}, ",ALEFT,ARIGHT", "", WS_CHILD | WS_CLIPSIBLINGS | SS_LEFT, 0, 0}},
    {"TEXT_FIELD 't3' \"x\" 1 2 3 4 ,ARIGHT ACENTER",
     {KIND_STATIC, "t3", "x", "", {1, 2, 3, 4}, ",ARIGHT ACENTER", "", WS_CHILD | WS_CLIPSIBLINGS | SS_CENTER, 0, 0}},
    {"TEXT_FIELD 't4' 1 2 3 4 ,FRAME,ACENTER",
     {KIND_STATIC, "t4", "", "", {1, 2, 3, 4}, ",FRAME,ACENTER", "", WS_CHILD | WS_CLIPSIBLINGS | SS_BLACKFRAME,
      WS_EX_TRANSPARENT, 0}},
    {"TEXT_FIELD 'lnk' \"Visit us\" 1 2 3 4 ,LINK,ARIGHT ACTION (open)",
     {KIND_STATIC, "lnk", "Visit us", "", {1, 2, 3, 4}, ",LINK,ARIGHT ", " (open)",
      WS_CHILD | WS_CLIPSIBLINGS | SS_NOTIFY | SS_RIGHT, 0, 0}},
    {"BUTTON 'b_next' \"&Next >\" TOOLTIP'Go on' ID_NEXT 300 320 75 23 ,DEFAULT,FOCUS ACTION (x)",
     {KIND_BUTTON, "b_next", "&Next >", "Go on", {300, 320, 75, 23}, ",DEFAULT,FOCUS ", " (x)",
      WS_BASE | BS_DEFPUSHBUTTON, 0, 101}},
    {"BUTTON 'b_back' \"< &Back\" ID_BACK 1 2 3 4",
     {KIND_BUTTON, "b_back", "< &Back", "", {1, 2, 3, 4}, "", "", WS_BASE, 0, 102}},
    {"BUTTON 'b_cancel' \"Cancel\" ID_CANCEL 1 2 3 4 ,ACENTER",
     {KIND_BUTTON, "b_cancel", "Cancel", "", {1, 2, 3, 4}, ",ACENTER", "", WS_BASE | BS_VCENTER, 0, 103}},
    {"BUTTON 'b_exit' \"Finish\" ID_EXIT 1 2 3 4 ,HIDE,DISABLE,MULTILINE",
     {KIND_BUTTON, "b_exit", "Finish", "", {1, 2, 3, 4}, ",HIDE,DISABLE,MULTILINE", "",
      (WS_BASE & ~WS_VISIBLE) | WS_DISABLED | BS_MULTILINE, 0, 104}},
    {"BUTTON 'b' \"A\" 1 2 3 4 ,BACKGROUND(1,2,3),DEFAULT",
     {KIND_BUTTON, "b", "A", "", {1, 2, 3, 4}, ",BACKGROUND(1,2,3),DEFAULT", "", WS_BASE | BS_OWNERDRAW, 0, 0}},
    {"BUTTON 'b' \"A\" 1 2 3 4 ,TEXT_COLOR(255,0,0) ACTION (Choose directory:)",
     {KIND_BUTTON, "b", "A", "", {1, 2, 3, 4}, ",TEXT_COLOR(255,0,0) ", " (Choose directory:)",
      WS_BASE | BS_OWNERDRAW, 0, 0}},
    {"EDIT_FIELD 'default_path' \"C:\\Program Files\" TOOLTIP'Folder' 10 10 200 20 ,READ_ONLY ACTION (check)",
     {KIND_EDIT, "default_path", "C:\\Program Files", "Folder", {10, 10, 200, 20}, ",READ_ONLY ", " (check)",
      WS_EDIT | ES_READONLY, WS_EX_CLIENTEDGE, 0}},
    {"EDIT_FIELD 'e' 1 2 3 4 ,H_SCROLL",
     {KIND_EDIT, "e", "", "", {1, 2, 3, 4}, ",H_SCROLL", "",
      (WS_EDIT & ~ES_WANTRETURN) | WS_HSCROLL | ES_AUTOHSCROLL | ES_MULTILINE, WS_EX_CLIENTEDGE, 0}},
    {"EDIT_FIELD 'e' 1 2 3 4 ,V_SCROLL,FLAT,DISABLE,HIDE,CENTER",
     {KIND_EDIT, "e", "", "", {1, 2, 3, 4}, ",V_SCROLL,FLAT,DISABLE,HIDE,CENTER", "",
      (WS_EDIT & ~WS_VISIBLE) | WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | WS_DISABLED | ES_CENTER, 0, 0}},
    {"EDIT_FIELD 'e' 1 2 3 4 ,AUTOVSCROLL,AUTOHSCROLL",
     {KIND_EDIT, "e", "", "", {1, 2, 3, 4}, ",AUTOVSCROLL,AUTOHSCROLL", "",
      WS_EDIT | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_MULTILINE, WS_EX_CLIENTEDGE, 0}},
    {"EDIT_FIELD 'e' 1 2 3 4 ,MULTILINE",
     {KIND_EDIT, "e", "", "", {1, 2, 3, 4}, ",MULTILINE", "", WS_EDIT | ES_MULTILINE, WS_EX_CLIENTEDGE, 0}},
    {"CHECK_BOX 'desktop_shortcut' \"Create a desktop icon\" TOOLTIP'Icon' 10 10 200 16 ,BOLD ACTION (x)",
     {KIND_CHECKBOX, "desktop_shortcut", "Create a desktop icon", "Icon", {10, 10, 200, 16}, ",BOLD ", " (x)",
      WS_BASE | BS_AUTOCHECKBOX, 0, 0}},
    {"CHECK_BOX 'r1' \"One\" 1 2 3 4 ,RADIO_BUTTON,MULTILINE",
     {KIND_CHECKBOX, "r1", "One", "", {1, 2, 3, 4}, ",RADIO_BUTTON,MULTILINE", "",
      WS_BASE | BS_AUTORADIOBUTTON | BS_MULTILINE, 0, 0}},
    {"CHECK_BOX 'r2' \"Two\" 1 2 3 4 ,DISABLE,HIDE,RADIO_BUTTON",
     {KIND_CHECKBOX, "r2", "Two", "", {1, 2, 3, 4}, ",DISABLE,HIDE,RADIO_BUTTON", "",
      (WS_BASE & ~WS_VISIBLE) | WS_DISABLED | BS_AUTORADIOBUTTON, 0, 0}},
    {"IMAGE 'logo' \"IDB_LOGO\" 0 0 ,CUSTOM,TRANSPARENT(255,0,255) ACTION (show)",
     {KIND_IMAGE, "logo", "IDB_LOGO", "", {0, 0, 0, 0}, ",CUSTOM,TRANSPARENT(255,0,255) ", " (show)",
      WS_CHILD | WS_VISIBLE, 0, 0}},
    {"PROGRESS_BAR 'progress' TOOLTIP'Copying' 10 100 300 16 ,SMOOTH",
     {KIND_PROGRESSBAR, "progress", "", "Copying", {10, 100, 300, 16}, ",SMOOTH", "",
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | PBS_SMOOTH, 0, 0}},
    {"PROGRESS_BAR 'p' 1 2 3 4 ,VERTICAL,HIDE",
     {KIND_PROGRESSBAR, "p", "", "", {1, 2, 3, 4}, ",VERTICAL,HIDE", "",
      WS_CHILD | WS_CLIPSIBLINGS | PBS_VERTICAL, 0, 0}},
    {"GROUP_BOX 'g' \"Options\" 5 5 200 100 ,BOLD,HIDE",
     {KIND_GROUPBOX, "g", "Options", "", {5, 5, 200, 100}, ",BOLD,HIDE", "", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
      0, 0}},
    {"ANIMATION 'a' \"IDA_COPY_FILE\" TOOLTIP't' 1 2 3 4 ,CONTINUOUS,TRANSPARENT,BORDER",
     {KIND_ANIMATION, "a", "IDA_COPY_FILE", "t", {1, 2, 3, 4}, ",CONTINUOUS,TRANSPARENT,BORDER", "",
      WS_CHILD | WS_VISIBLE | ACS_TRANSPARENT | WS_BORDER, 0, 0}},
    {"ANIMATION 'a' 1 2 3 4 ,HIDE",
     {KIND_ANIMATION, "a", "", "", {1, 2, 3, 4}, ",HIDE", "", WS_CHILD, 0, 0}},
    // A comma inside the action's parentheses or inside a quoted text does
    // not open the style list, with or without a style list before ACTION.
    {"BUTTON 'b1' \"Browse\" 10 10 80 24 ACTION (Choose directory, please)",
     {KIND_BUTTON, "b1", "Browse", "", {10, 10, 80, 24}, "", " (Choose directory, please)", WS_BASE, 0, 0}},
    {"BUTTON 'b1' \"Browse\" 10 10 80 24, DEFAULT ACTION (Choose directory, please)",
     {KIND_BUTTON, "b1", "Browse", "", {10, 10, 80, 24}, ", DEFAULT ", " (Choose directory, please)",
      WS_BASE | BS_DEFPUSHBUTTON, 0, 0}},
    {"BUTTON 'b' \"x\" 1 2 3 4 ACTION (a (b, c), d)",
     {KIND_BUTTON, "b", "x", "", {1, 2, 3, 4}, "", " (a (b, c), d)", WS_BASE, 0, 0}},
    {"BUTTON 'b' \"x\" 1 2 3 4 ACTION",
     {KIND_BUTTON, "b", "x", "", {1, 2, 3, 4}, "", " ()", WS_BASE, 0, 0}},
    {"TEXT_FIELD 'lnk' \"Visit us\" 1 2 3 4 ACTION (open, \"new, window\")",
     {KIND_STATIC, "lnk", "Visit us", "", {1, 2, 3, 4}, "", " (open, \"new, window\")", WS_CHILD | WS_CLIPSIBLINGS,
      0, 0}},
    {"CHECK_BOX 'c' \"One, two\" 1 2 3 4 ACTION (a, b)",
     {KIND_CHECKBOX, "c", "One, two", "", {1, 2, 3, 4}, "", " (a, b)", WS_BASE | BS_AUTOCHECKBOX, 0, 0}},
    {"CHECK_BOX 'c' \"One, two\" 1 2 3 4,BOLD ACTION (a, b)",
     {KIND_CHECKBOX, "c", "One, two", "", {1, 2, 3, 4}, ",BOLD ", " (a, b)", WS_BASE | BS_AUTOCHECKBOX, 0, 0}},
    {"EDIT_FIELD 'e' 1 2 3 4 ACTION (check)",
     {KIND_EDIT, "e", "", "", {1, 2, 3, 4}, "", " (check)", WS_EDIT, WS_EX_CLIENTEDGE, 0}},
    {"EDIT_FIELD 'e' 1 2 3 4 ACTION (check, twice) ,READ_ONLY",
     {KIND_EDIT, "e", "", "", {1, 2, 3, 4}, "", " (check, twice) ,READ_ONLY", WS_EDIT, WS_EX_CLIENTEDGE, 0}},
    {"LISTVIEW 'lv' \"Name\" '100' \"Size\" '60' TOOLTIP'Files' 10 10 300 150 ,REPORT,EDIT,GRID_LINES\n"
     "ROW \"b\" \"2\" <RGB(255,0,0),RGB(0,0,255)>\nROW \"A\" \"1\"\nROW \"c\" \"3\" <,RGB(1,2,3)>\nEND_LISTVIEW",
     {KIND_LISTVIEW, "lv", "", "Files", {10, 10, 300, 150}, ",REPORT,EDIT,GRID_LINES", "",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LVS_REPORT, WS_EX_CLIENTEDGE, 0}},
    {"LISTVIEW 'lv' \"P\" '50' 1 2 3 4 ,LIST,SINGLE_SEL,SHOW_ALWAYS,NOCOLUMNHEADER,PROGRESS,HIDE\nROW \"40\"\nEND_LISTVIEW",
     {KIND_LISTVIEW, "lv", "", "", {1, 2, 3, 4}, ",LIST,SINGLE_SEL,SHOW_ALWAYS,NOCOLUMNHEADER,PROGRESS,HIDE", "",
      WS_CHILD | WS_VSCROLL | WS_HSCROLL | LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER |
          LVS_OWNERDRAWFIXED,
      WS_EX_CLIENTEDGE, 0}},
    {"TREE_VIEW 'tv' '20,18' TOOLTIP'Tree' 5 5 200 200 ,ROOTL,EDITABLE,INFOTIP\n"
     "ITEM '1,0,1' \"Root\" <RGB(0,128,0),> :ShowControl (b)\nITEM '2,-1,0' \"Leaf\"\nITEM \"Plain\"\nEND_TREE_VIEW",
     {KIND_TREEVIEW, "tv", "", "Tree", {5, 5, 200, 200}, ",ROOTL,EDITABLE,INFOTIP", "",
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
          TVS_EDITLABELS | TVS_INFOTIP,
      WS_EX_CLIENTEDGE, 0}},
    {"TREE_VIEW 't' 1 2 3 4 ,HIDE\nEND_TREE_VIEW",
     {KIND_TREEVIEW, "t", "", "", {1, 2, 3, 4}, ",HIDE", "",
      WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL | TVS_HASBUTTONS | TVS_HASLINES, WS_EX_CLIENTEDGE, 0}},
    {"PROGRESS_BAR 'p' 10 100 300 16 \"Copying, please\" ,SMOOTH",
     {KIND_PROGRESSBAR, "p", "", "", {10, 100, 300, 16}, ",SMOOTH", "",
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | PBS_SMOOTH, 0, 0}},
    // The hidden shortcut list of the install script.
    {"LIST_FIELD 'program' \"desktop_shortcut\" \"<%program_folder%>\" \"Lumvane.exe\" \"Lumvane.lnk\" \"Location:\" "
     "0 0 0 0 ,HIDE",
     {KIND_LISTBOX, "program", "", "", {0, 0, 0, 0}, ",HIDE", "", (WS_LIST & ~WS_VISIBLE) | WS_VSCROLL | WS_HSCROLL,
      WS_EX_CLIENTEDGE, 0}},
    {"LIST_FIELD 'l' 10 10 100 80",
     {KIND_LISTBOX, "l", "", "", {10, 10, 100, 80}, "", "", WS_LIST | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 0}},
    {"LIST_FIELD 'l' 1 2 3 4 ,NO_VSCROLL",
     {KIND_LISTBOX, "l", "", "", {1, 2, 3, 4}, ",NO_VSCROLL", "", WS_LIST | WS_VSCROLL, WS_EX_CLIENTEDGE, 0}},
    {"LIST_FIELD 'l' 1 2 3 4 ,NO_HSCROLL",
     {KIND_LISTBOX, "l", "", "", {1, 2, 3, 4}, ",NO_HSCROLL", "", WS_LIST | WS_HSCROLL, WS_EX_CLIENTEDGE, 0}},
    {"LIST_FIELD 'l' 1 2 3 4 ,NO_VSCROLL,NO_HSCROLL",
     {KIND_LISTBOX, "l", "", "", {1, 2, 3, 4}, ",NO_VSCROLL,NO_HSCROLL", "", WS_LIST | WS_VSCROLL | WS_HSCROLL,
      WS_EX_CLIENTEDGE, 0}},
    {"LIST_FIELD 'langs' \"en\" \"de, at\" TOOLTIP'Pick' 1 2 3 4 ,SORT,MULTIPLE_SEL,KEYINPUT,NO_SCROLL,DRAG "
     "ACTION (pick, one)",
     {KIND_LISTBOX, "langs", "", "Pick", {1, 2, 3, 4}, ",SORT,MULTIPLE_SEL,KEYINPUT,NO_SCROLL,DRAG ", " (pick, one)",
      (WS_LIST & ~LBS_DISABLENOSCROLL) | LBS_SORT | LBS_MULTIPLESEL | LBS_WANTKEYBOARDINPUT, WS_EX_CLIENTEDGE, 0}},
    {"LIST_FIELD \"a\" 1 2 3 4",
     {KIND_LISTBOX, "", "", "", {1, 2, 3, 4}, "", "", WS_LIST | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 0}},
    {"SIMULATED_LIST_FIELD 's' \"x\" \"\" \"y z\" TOOLTIP't' 1 2 3 4 ,HIDE ACTION (a)",
     {KIND_BASE, "s", "", "t", {1, 2, 3, 4}, ",HIDE ", " (a)", 0, 0, 0}},
    {"COMBO_FIELD 'mru' \"A\" \"B\" \"C\" TOOLTIP'Recent' 10 10 100 20 ,EDIT,NO_REORDER_LIST ACTION (x)",
     {KIND_COMBO, "mru", "", "Recent", {10, 10, 100, 20}, ",EDIT,NO_REORDER_LIST ", " (x)", WS_COMBO | CBS_DROPDOWN,
      0, 0}},
    {"COMBO_FIELD 'c' \"A\"'0' \"B\" '12' \"C\" 1 2 3 4 ,OWNER_DRAWN,IMAGE_COMBO \"flags.bmp\",NO_VAR_SAVE",
     {KIND_COMBO, "c", "", "", {1, 2, 3, 4}, ",OWNER_DRAWN,IMAGE_COMBO \"flags.bmp\",NO_VAR_SAVE", "",
      WS_COMBO | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 0}},
    {"COMBO_FIELD 'c' 1 2 3 4 ,OWNER_DRAWN,HIDE",
     {KIND_COMBO, "c", "", "", {1, 2, 3, 4}, ",OWNER_DRAWN,HIDE", "",
      (WS_COMBO & ~WS_VISIBLE) | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 0}},
};

// The items that the lines of the list controls declare.
const struct { const char *szLine; std::vector<std::string> items; } g_aItemLines[] = {
    {"LIST_FIELD 'program' \"desktop_shortcut\" \"<%program_folder%>\" \"Lumvane.exe\" \"Lumvane.lnk\" \"Location:\" "
     "0 0 0 0 ,HIDE",
     {"desktop_shortcut", "<%program_folder%>", "Lumvane.exe", "Lumvane.lnk", "Location:"}},
    {"LIST_FIELD 'l' 10 10 100 80", {}},
    {"LIST_FIELD 'langs' \"en\" \"de, at\" TOOLTIP'Pick' 1 2 3 4 ,SORT ACTION (\"x\")", {"en", "de, at"}},
    {"LIST_FIELD \"a\" 1 2 3 4", {"a"}},
    {"SIMULATED_LIST_FIELD 's' \"x\" \"\" \"y z\" TOOLTIP't' 1 2 3 4 ,HIDE ACTION (a)", {"x", "", "y z"}},
    {"COMBO_FIELD 'c' \"A\"'0' \"B\" '12' \"C\" 1 2 3 4 ,OWNER_DRAWN,IMAGE_COMBO \"flags.bmp\",NO_VAR_SAVE",
     {"A'0'", "B'12'", "C"}},
};

TEST(ControlLineTest, ListControlsReadTheirItemStrings)
{
    // A comma inside quotes does not split an item, so \"de, at\" is one, and an empty string
    // between two others is kept as an item. In LIST_FIELD \"a\" the quoted text is an item
    // although the control has no name. The temporary control lives until the end of the full
    // expression, so it can be dereferenced in place.
    for (const auto &c : g_aItemLines)
        EXPECT_EQ(c.items, ItemsOf(*ReadControl(c.szLine))) << c.szLine;
    std::unique_ptr<CNCombo> pCombo =
        ReadAs<CNCombo>("COMBO_FIELD 'c' \"A\" 1 2 3 4 ,OWNER_DRAWN,IMAGE_COMBO \"flags.bmp\"");
    // The quoted file name behind IMAGE_COMBO sits in the style list. It is kept apart as the
    // image file and does not count as one more item.
    EXPECT_EQ("flags.bmp", Text(pCombo->m_csImageFile));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST(ControlLineTest, EachControlReadsItsElementsAndStyles)
{
    for (const LineCase &c : g_aLines)
    {
        std::unique_ptr<BaseControl> pControl = ReadControl(c.szLine);
        // Stops the test before the null pointer of an unknown keyword is dereferenced in the next
        // line.
        ASSERT_NE(nullptr, pControl) << c.szLine;
        EXPECT_EQ(c.expected, ModelOf(*pControl)) << c.szLine;
    }
    // Checked once for the whole table, as no line in it may raise a syntax error.
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST(ControlLineTest, WrittenLinesReadBackToTheSameControl)
{
    for (const LineCase &c : g_aLines)
    {
        // The control is read, written, and read again from what it wrote. The two controls are
        // compared instead of the two texts, because writing normalises the line: the blank before
        // the style list, for one, is dropped, so \"23 ,DEFAULT\" comes back as \"23,DEFAULT\".
        std::unique_ptr<BaseControl> pFirst = ReadControl(c.szLine);
        CNString csWritten;
        ASSERT_EQ(EVERYTHING_IS_OK, pFirst->iWriteScript(csWritten));
        std::unique_ptr<BaseControl> pSecond = ReadControl(Text(csWritten));
        ASSERT_NE(nullptr, pSecond) << Text(csWritten);
        EXPECT_EQ(ModelOf(*pFirst), ModelOf(*pSecond)) << c.szLine << "\nwritten: " << Text(csWritten);
        // ModelOf leaves the items out, so a list that lost one while writing would pass the
        // comparison above.
        EXPECT_EQ(ItemsOf(*pFirst), ItemsOf(*pSecond)) << c.szLine << "\nwritten: " << Text(csWritten);
        CNString csAgain;
        // After one round the text has to be stable: writing the second control gives exactly what
        // the first one wrote. Otherwise a script would change a little each time it is saved.
        pSecond->iWriteScript(csAgain);
        EXPECT_EQ(Text(csWritten), Text(csAgain));
    }
}

TEST(ControlLineTest, ScaledControlsRoundTripAtTheirWrittenSize)
{
    // The scale is shared by the controls and not kept in each of them, so it has to be set before
    // the line is read and put back at the end of the test.
    BaseControl::SetScale(1.25f);
    std::unique_ptr<BaseControl> pButton = ReadControl("BUTTON 'b' \"Next\" ID_NEXT 10 20 75 23 ,DEFAULT");
    CNString csWritten;
    pButton->iWriteScript(csWritten);
    // At scale 1.25 the size 75 by 23 comes back as 74 by 22, while the position 10, 20 is
    // unchanged. What counts is the next check: the written size must read back to the same scaled
    // control.
    EXPECT_EQ("BUTTON 'b' \"Next\" ID_NEXT 10 20 74 22,DEFAULT", Text(csWritten));
    std::unique_ptr<BaseControl> pAgain = ReadControl(Text(csWritten));
    EXPECT_EQ(ModelOf(*pButton), ModelOf(*pAgain));

    std::unique_ptr<BaseControl> pFixed = ReadControl("TEXT_FIELD 't' 10 20 75 23 ,NO_LOGPIXELS");
    // csWritten still holds the button's line. iWriteScript replaces the contents and does not
    // append to them, as the comparison with the whole text shows.
    pFixed->iWriteScript(csWritten);
    // NO_LOGPIXELS exempts the control from the scale, so its numbers come back exactly as they
    // were read.
    EXPECT_EQ("TEXT_FIELD 't' 10 20 75 23,NO_LOGPIXELS", Text(csWritten));
    // Later tests expect unscaled numbers. The checks above are EXPECTs, which do not leave the
    // test, so this line is reached after a failed one as well.
    BaseControl::SetScale(1.0f);
}

TEST(ControlLineTest, ReadersStopAtTheEndOfTheirLine)
{
    // ReadAs does not cut the text at the line break as the block readers do, so each reader has
    // to find the end of its line by itself. The second line offers one element of nearly each
    // kind: a caption, a tooltip, an ID word, numbers, styles, a background and an action. Picking
    // up a single one of them would show in the checks below.
    const char *szNext = "\nTEXT_FIELD 't' \"cap\" TOOLTIP'tip' ID_NEXT 1 2 3 4 ,BOLD,BACKGROUND(1,1,1) ACTION (x)";
    for (const char *szKeyword : {"BUTTON 'b'", "TEXT_FIELD 'b'", "EDIT_FIELD 'b'", "CHECK_BOX 'b'", "IMAGE 'b'",
                                  "PROGRESS_BAR 'b'", "GROUP_BOX 'b'", "ANIMATION 'b'", "LIST_FIELD 'b'",
                                  "SIMULATED_LIST_FIELD 'b'", "COMBO_FIELD 'b'"})
    {
        std::unique_ptr<BaseControl> pControl = ReadControl(std::string(szKeyword) + szNext);
        EXPECT_EQ("b", Text(pControl->m_csName)) << szKeyword;
        // Not even the numbers 1 2 3 4 of the next line may be taken for a size.
        EXPECT_FALSE(pControl->m_Size.has_value()) << szKeyword;
        EXPECT_EQ("", Text(pControl->m_csToolTip)) << szKeyword;
        EXPECT_EQ("", Text(pControl->m_csStyle)) << szKeyword;
        EXPECT_EQ("", Text(pControl->m_csAction)) << szKeyword;
        EXPECT_EQ(0u, pControl->m_uId) << szKeyword;
        EXPECT_EQ(nullptr, pControl->m_hBackgroundBrush) << szKeyword;
        EXPECT_TRUE(ItemsOf(*pControl).empty()) << szKeyword;
    }
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST(ControlLineTest, HostileLinesEndInSyntaxErrorsNotCrashes)
{
    // Pairs a broken line with the boxes it must raise, in order. The texts are Serbian: nedostaje
    // means \"is missing\", and what is missing is an apostrof (apostrophe), a navodnik (quotation
    // mark), a zagrada (parenthesis) or a zarez (comma); \"neocekivan kraj skripte\" is an
    // unexpected end of the script. An empty list means that the line is odd but must be read
    // without a box, such as BACKGROUND without its colour or a run of 10240 characters.
    const struct { std::string line; std::vector<std::string> messages; } cases[] = {
        {"BUTTON 'b \"x 10 20 30 40", {"nedostaje apostrof!", "nedostaje navodnik!"}},
        {"CHECK_BOX 'c' \"x\" TOOLTIP 'open 1 2 3 4", {"nedostaje apostrof!"}},
        {"TEXT_FIELD 't' \"a\\\"", {"nedostaje navodnik!"}},
        {"PROGRESS_BAR 'p' " + std::string(10240, 'x'), {}},
        {"EDIT_FIELD 'e' \"" + std::string(10240, 'y') + "\" 1 2 3 4,BACKGROUND", {}},
        {"BUTTON 'b' \"x\" 1 2 3 4 ,BACKGROUND", {}},
        {"TEXT_FIELD 't' \"x\" 1 2 3 4 ,TEXT_COLOR", {}},
        {"BUTTON 'b' \"x\" 1 2 3 4 ,BOLD ACTION (", {"nedostaje zagrada!"}},
        {"BUTTON 'b' \"x\" ID_", {"pogresan ID, ili verzija CNControls ne podrzava taj ID"}},
        {"BUTTON", {}}, {"TEXT_FIELD ", {}}, {"IMAGE '", {"nedostaje apostrof!"}},
        {"GROUP_BOX 'g' \"", {"nedostaje navodnik!"}}, {"ANIMATION 'a' \"\" -", {}},
        {"LIST_FIELD 'l' \"a\" \"b 1 2 3 4", {"nedostaje navodnik!"}},
        {"SIMULATED_LIST_FIELD 's' \"", {"nedostaje navodnik!"}},
        {"COMBO_FIELD 'c' \"a\"'1 2 3 4", {"nedostaje apostrof!"}},
        {"COMBO_FIELD 'c' 1 2 3 4 ,IMAGE_COMBO", {"nedostaje navodnik!"}},
        {"LIST_FIELD 'l' 1 2 3 4 ,OWNER_DRAWN(5 20,a.bmp,LEFT)", {"nedostaje zarez!"}},
        {"LIST_FIELD 'l' 1 2 3 4 ,OWNER_DRAWN(5,20 a.bmp LEFT)", {"nedostaje zarez!"}},
        {"LIST_FIELD 'l' 1 2 3 4 ,OWNER_DRAWN(5,20,a.bmp LEFT)", {"nedostaje zarez!"}},
        {"LIST_FIELD 'l' 1 2 3 4 ,OWNER_DRAWN", {"nedostaje zagrada!"}},
        {"LIST_FIELD 'l' \"" + std::string(10240, 'z'), {"nedostaje navodnik!"}},
        {"TAB_CONTROL 't' \"s.bmp\" '16 1 2 3 4\nEND_TAB_CONTROL", {"nedostaje apostrof!"}},
        {"TAB_CONTROL 't' \"s.bmp\" '16' '3 1 2 3 4\nEND_TAB_CONTROL", {"nedostaje apostrof!"}},
        {"TAB_CONTROL 't' \"\" 1 2 3 4\nTAB 'a' \"A\"\nEND_TAB", {"neocekivan kraj skripte!"}},
        {"TAB_CONTROL 't'", {"neocekivan kraj skripte!"}},
        {"TAB_CONTROL 't' \"\"\nTAB 'a' \"A\nEND_TAB\nEND_TAB_CONTROL", {"nedostaje navodnik!"}},
        {"TAB_CONTROL 't' \"\"\nTAB 'a \"A\"\nEND_TAB\nEND_TAB_CONTROL", {"nedostaje apostrof!"}},
        {"PROPERTY_SHEET 's' \"S\" 'icon.ico 1 2 3 4\nEND_PROPERTY_SHEET", {"nedostaje navodnik!"}},
        {"PROPERTY_SHEET 's' \"S\"\nSHEET \"p\"\nEND_SHEET", {"neocekivan kraj skripte!"}},
        {"PROPERTY_SHEET 's' \"S\"\nSHEET \"p\nEND_SHEET\nEND_PROPERTY_SHEET", {"nedostaje navodnik!"}},
    };
    for (const auto &c : cases)
    {
        // The record grows from case to case, and the number of boxes is compared exactly, so it
        // is emptied before each line is read.
        boxanswers::Clear();
        std::unique_ptr<BaseControl> pControl = ReadControl(c.line);
        ASSERT_NE(nullptr, pControl);
        // Taken after ReadControl has returned, when the boxes of the line have been recorded. The
        // first case raises two: the open apostrophe is reported before the open quotation mark.
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        // Some of the lines are over 10000 characters long, so a failure prints just the first 60.
        ASSERT_EQ(c.messages.size(), boxes.size()) << c.line.substr(0, 60);
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            EXPECT_EQ("syntax error", boxes[i].caption);
            EXPECT_NE(std::string::npos, boxes[i].text.find(c.messages[i])) << boxes[i].text;
        }
    }
}

TEST(ControlLineTest, ReadersWithoutTheirLineLogIt)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNStatic().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNButton().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNEdit().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNImage().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNProgressBar().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNGroupBox().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNAnimation().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNCombo().iReadScript(NULL));
    std::string log = ReadExecutionLog();
    // The wording differs from class to class, as in CNStatic::CNStatic or the !szLines of the
    // group box, and it is matched as it stands. A message changed in one of the readers has to be
    // changed here too.
    for (const char *szLine : {"] ERROR: CNStatic::CNStatic -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                               "] ERROR: CNButton -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                               "] ERROR: CNEdit -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                               "] ERROR: CNImage -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                               "] ERROR: CNProgressBar -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                               "] ERROR: CNGroupBox -> !szLines-> return PRECONDITIONS_NOT_VALID",
                               "] ERROR: CNAnimation -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                               "] ERROR: CNCombo -> !szClassLines -> return PRECONDITIONS_NOT_VALID"})
        EXPECT_NE(std::string::npos, log.find(szLine)) << szLine;

    // The simulated list shares the line of the list field.
    dir.Write("execution.log", "");
    // The log was emptied once more just before, so LoggedMessages holds the lines of these two
    // calls and nothing else. Both name CNListBox.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNListBox().iReadScript(NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSimulatedListBox().iReadScript(NULL));
    EXPECT_EQ((std::vector<std::string>{"ERROR: CNListBox -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
                                        "ERROR: CNListBox -> !szClassLines -> return PRECONDITIONS_NOT_VALID"}),
              LoggedMessages());

    // The check box has no log line of its own.
    std::string before = ReadExecutionLog();
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNCheckBox().iReadScript(NULL));
    // The refusal shows just in the return value, so the whole log is compared with its state
    // before the call.
    EXPECT_EQ(before, ReadExecutionLog());
}

// --- buttons ----------------------------------------------------------------------

TEST(ButtonLineTest, AnUnknownIdWordIsASyntaxErrorAndTheLineReadsOn)
{
    // ID_NEXTX begins with the valid word ID_NEXT and must still be refused, so the whole word
    // counts and not its beginning.
    for (const char *szLine : {"BUTTON 'b' \"OK\" ID_OK 1 2 3 4 ,BOLD", "BUTTON 'b' \"OK\" ID_NEXTX 1 2 3 4 ,BOLD"})
    {
        boxanswers::Clear();
        std::unique_ptr<CNButton> pButton = ReadAs<CNButton>(szLine);
        EXPECT_EQ(0u, pButton->m_uId) << szLine;
        // The numbers and the style behind the bad word are still read. The mistake costs the
        // button its id and nothing else on the line.
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), ModelOf(*pButton).geometry);
        EXPECT_EQ(",BOLD", Text(pButton->m_csStyle));
        ASSERT_EQ(1u, boxanswers::Shown().size());
        EXPECT_NE(std::string::npos,
                  boxanswers::Shown()[0].text.find("pogresan ID, ili verzija CNControls ne podrzava taj ID"));
    }
}

TEST(ButtonLineTest, TextColorMakesTheButtonOwnerDrawnInThatColour)
{
    std::unique_ptr<CNButton> pButton = ReadAs<CNButton>("BUTTON 'b' \"A\" 1 2 3 4 ,TEXT_COLOR(255,0,0)");
    EXPECT_EQ(RGB(255, 0, 0), pButton->m_crTextColor);
    // The button type is a number in the low bits and not a set of flags: BS_OWNERDRAW shares bits
    // with other types. The type has to be cut out with BS_TYPEMASK and compared as a whole;
    // testing the bits with & alone could match a different type.
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), pButton->m_dwStyle & BS_TYPEMASK);
}

TEST(ButtonLineTest, FocusMarksTheButtonThatTakesTheKeyboardFocus)
{
    // Model does not hold m_bFocus, so the FOCUS line in the table would not notice if the mark
    // were lost.
    EXPECT_EQ(1, ReadAs<CNButton>("BUTTON 'b' \"A\" 1 2 3 4 ,DEFAULT,FOCUS")->m_bFocus);
    EXPECT_EQ(0, ReadAs<CNButton>("BUTTON 'b' \"A\" 1 2 3 4 ,DEFAULT")->m_bFocus);
}

// A 1x1 24-bit picture.
std::string TinyBitmap()
{
    const unsigned char bytes[] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                     // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,  // info header
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 255, 0,                                                      // one red pixel, padded
    };
    // The length is given explicitly because the data contains zero bytes, at the first of which a
    // string built from the pointer alone would end.
    return std::string(reinterpret_cast<const char *>(bytes), sizeof(bytes));
}

TEST(ButtonLineTest, OwnerDrawnLoadsItsBitmapAndTransparentColour)
{
    TempDir dir(true);
    // The picture has to exist before the line is read, since the button loads it while reading
    // its style.
    dir.Write("pic.bmp", TinyBitmap());
    std::unique_ptr<CNButton> pButton =
        ReadAs<CNButton>("BUTTON 'b' \"A\" 1 2 3 4 ,OWNER_DRAWN(pic.bmp,RGB(255,0,255))");
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), pButton->m_dwStyle & BS_TYPEMASK);
    ASSERT_NE(nullptr, pButton->m_pBitmap);
    EXPECT_EQ(1, pButton->m_pBitmap->Width());
    EXPECT_EQ(RGB(255, 0, 255), pButton->m_crTransparent);

    std::unique_ptr<BaseControl> pCopy(pButton->Clone());
    CNButton *pCopied = static_cast<CNButton *>(pCopy.get());
    ASSERT_NE(nullptr, pCopied->m_pBitmap);
    // The copy has a bitmap object of its own, so it remains usable whichever of the two buttons
    // is destroyed first.
    EXPECT_NE(pButton->m_pBitmap, pCopied->m_pBitmap);
    EXPECT_EQ(RGB(255, 0, 255), pCopied->m_crTransparent);

    // A missing file gives no bitmap, a name without its comma keeps no colour.
    pButton = ReadAs<CNButton>("BUTTON 'b' \"A\" 1 2 3 4 ,OWNER_DRAWN(none.bmp) DEFAULT");
    // A picture that cannot be loaded is no syntax error: the button is left without a bitmap, and
    // no box appears.
    EXPECT_EQ(nullptr, pButton->m_pBitmap);
    EXPECT_EQ(NO_COLOR, pButton->m_crTransparent);
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST(ButtonLineTest, OwnerDrawnWithoutItsParenthesesIsASyntaxError)
{
    // The first line has no parentheses at all, the second opens one and does not close it. Both
    // have to end in the same single message and leave the button without a bitmap.
    for (const char *szLine : {"BUTTON 'b' 1 2 3 4 ,OWNER_DRAWN", "BUTTON 'b' 1 2 3 4 ,OWNER_DRAWN(pic.bmp"})
    {
        boxanswers::Clear();
        std::unique_ptr<CNButton> pButton = ReadAs<CNButton>(szLine);
        EXPECT_EQ(nullptr, pButton->m_pBitmap);
        ASSERT_EQ(1u, boxanswers::Shown().size()) << szLine;
        EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje zagrada!"));
    }
}

TEST(ButtonLineTest, GradientNeedsTopAndBottom)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    std::unique_ptr<CNButton> pButton = ReadAs<CNButton>("BUTTON 'b' 1 2 3 4 ,GRADIENT TOP(1,2,3) BOTTOM(4,5,6)");
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), pButton->m_dwStyle & BS_TYPEMASK);
    EXPECT_EQ(RGB(1, 2, 3), pButton->m_crGradientTop);
    EXPECT_EQ(RGB(4, 5, 6), pButton->m_crGradientBottom);
    // A complete gradient logs nothing, so a line in the log below comes from one of the
    // incomplete ones.
    EXPECT_EQ("", ReadExecutionLog());

    pButton = ReadAs<CNButton>("BUTTON 'b' 1 2 3 4 ,GRADIENT BOTTOM(4,5,6)");
    EXPECT_EQ(NO_COLOR, pButton->m_crGradientTop);
    // Without TOP the clause is given up, and the BOTTOM colour is dropped although the line gives
    // it.
    EXPECT_EQ(NO_COLOR, pButton->m_crGradientBottom);
    EXPECT_NE(std::string::npos, ReadExecutionLog().find("] ERROR: CNButton::iProcessStyle -> GRADIENT missing TOP "));

    pButton = ReadAs<CNButton>("BUTTON 'b' 1 2 3 4 ,GRADIENT TOP(1,2,3)");
    // In the opposite case TOP has already been stored when BOTTOM turns out to be missing, so the
    // top colour stays set. Code that uses the gradient therefore has to look at both colours.
    EXPECT_EQ(RGB(1, 2, 3), pButton->m_crGradientTop);
    EXPECT_EQ(NO_COLOR, pButton->m_crGradientBottom);
    EXPECT_NE(std::string::npos,
              ReadExecutionLog().find("] ERROR: CNButton::iProcessStyle -> GRADIENT missing BOTTOM "));
}

// --- the other controls -------------------------------------------------------------

TEST(ControlLineTest, PicturesAndClipsAreResolvedToFiles)
{
    TempDir dir(true);
    dir.Write("pic.bmp", TinyBitmap());
    std::unique_ptr<CNImage> pImage = ReadAs<CNImage>("IMAGE 'i' \"pic.bmp\" 1 2 ,HIDE");
    // The file exists under the name as given, so the caption keeps that name. The missing one
    // below is turned into a path through the pict folder instead.
    EXPECT_EQ("pic.bmp", Text(pImage->m_csCaption));
    EXPECT_EQ(0, pImage->m_bVisible);
    EXPECT_EQ(0u, pImage->m_dwStyle & WS_VISIBLE);

    pImage = ReadAs<CNImage>("IMAGE 'i' \"missing.bmp\" 1 2 ,TRANSPARENT(1,2,3)");
    EXPECT_TRUE(Text(pImage->m_csCaption).find("/../pict/missing.bmp") != std::string::npos)
        << Text(pImage->m_csCaption);
    EXPECT_EQ(RGB(1, 2, 3), pImage->m_crTransparent);
    EXPECT_EQ(1, pImage->m_bVisible);
    CNString csWritten;
    pImage->iWriteScript(csWritten);
    // Although the caption now holds a path, the name is written as it was read, so a script does
    // not take on the folders of the machine it was loaded on. The two zeros are the width and
    // height that the line did not give.
    EXPECT_EQ("IMAGE 'i' \"missing.bmp\" 1 2 0 0,TRANSPARENT(1,2,3)", Text(csWritten));

    CNString csFolder;
    ASSERT_EQ(EVERYTHING_IS_OK, CNSystem::GetCurrentDir(&csFolder));
    std::string folder = Text(csFolder);
    folder.pop_back();
    std::unique_ptr<CNAnimation> pClip = ReadAs<CNAnimation>("ANIMATION 'a' \"copy.avi\" 1 2 3 4 ,PLAY");
    // The test writes no copy.avi. The path of a clip is put together from the current folder
    // without asking for the file to be there.
    EXPECT_EQ(folder + "\\pict\\copy.avi", Text(pClip->m_csCaption));
    pClip->iWriteScript(csWritten);
    EXPECT_EQ("ANIMATION 'a' \"copy.avi\" 1 2 3 4,PLAY", Text(csWritten));
}

TEST(ControlLineTest, ValueControlsSaveTheirWindowIntoTheirVariable)
{
    // Names the two window classes that the test creates below.
    watchdog::AllowWindows allow({}, {"EDIT", "BUTTON"});
    // Declared before the controls, so that the variables are destroyed after them and m_pVarInfo
    // does not point at something already gone.
    VarInfo path, shortcut;
    std::unique_ptr<CNEdit> pEdit = ReadAs<CNEdit>("EDIT_FIELD 'default_path' 1 2 3 4");
    pEdit->m_pVarInfo = &path;
    pEdit->m_hWnd = CreateWindowExA(0, "EDIT", "C:\\Lumvane", 0, 0, 0, 50, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, pEdit->m_hWnd);
    // Save takes the text from the window and puts it into the variable. The line itself gave the
    // field no text, so the value can come from nowhere but the window.
    pEdit->Save();
    EXPECT_EQ("C:\\Lumvane", Text(path.csValue));
    DestroyWindow(pEdit->m_hWnd);

    std::unique_ptr<CNCheckBox> pCheck = ReadAs<CNCheckBox>("CHECK_BOX 'desktop_shortcut' \"x\" 1 2 3 4");
    pCheck->m_pVarInfo = &shortcut;
    pCheck->m_hWnd = CreateWindowExA(0, "BUTTON", "x", BS_AUTOCHECKBOX, 0, 0, 50, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, pCheck->m_hWnd);
    // A check box is saved as \"0\" or \"1\" according to the state of its window at the time of
    // the call, so Save has to be called again after the state has changed.
    pCheck->Save();
    EXPECT_EQ("0", Text(shortcut.csValue));
    SendMessage(pCheck->m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    pCheck->Save();
    EXPECT_EQ("1", Text(shortcut.csValue));
    DestroyWindow(pCheck->m_hWnd);
}

TEST(ControlLineTest, CloneKeepsTheRadioSiblingsWithoutOwningThem)
{
    CNCheckBox a, b;
    a.m_csName = "a";
    // b lives on the stack. If the copied array owned its entries, destroying the copy at the end
    // of this block would delete b, and a's own entry would be left pointing at it.
    a.m_aSiblings.Add(&b);
    {
        std::unique_ptr<BaseControl> pCopy(a.Clone());
        CNCheckBox *pCopied = static_cast<CNCheckBox *>(pCopy.get());
        EXPECT_EQ("a", Text(pCopied->m_csName));
        ASSERT_EQ(1, pCopied->m_aSiblings.GetSize());
        EXPECT_EQ(&b, pCopied->m_aSiblings[0]);
    }
    EXPECT_EQ(1, a.m_aSiblings.GetSize());
}

// --- message boxes ------------------------------------------------------------------

// A body in which the MESSAGE_BOX line has been cut off at its line break,
// as the body reader hands it over.
class MessageBoxTest : public ::testing::Test
{
protected:
    // Ends the error report that Read opened on m_body. googletest calls TearDown before the
    // fixture is destroyed, so the body still exists at this moment.
    void TearDown() override { DialogInfo::CloseErrorReport(); }

    // Copies the body into m_body, cuts off its first line and has m_box read the block. m_szNext
    // is left where the reader stopped. The copy is kept in a member because m_szNext and the
    // error report go on using it after Read has returned.
    int Read(const std::string &body)
    {
        m_body.assign(body.begin(), body.end());
        m_body.push_back('\0');
        // The error report is given the body before the first line break is overwritten with a
        // zero, while it still reads as one text.
        DialogInfo::SetupForErrorReport(m_body.data(), NULL);
        char *szLine = m_body.data();
        char *szBreak = strchr(szLine, '\n');
        // A body of a single line leaves m_szNext at the terminating zero, which is an empty rest
        // and not a null pointer.
        m_szNext = szBreak ? szBreak + 1 : szLine + strlen(szLine);
        if (szBreak)
            *szBreak = '\0';
        return m_box.iReadScript(szLine, m_szNext);
    }

    // May be called only after Read, as a std::string cannot be built from the initial NULL.
    std::string Rest() const { return m_szNext; }

    CNMessageBox m_box;
    std::vector<char> m_body;
    // Points into m_body, so a further Read makes an earlier value useless.
    char *m_szNext = NULL;
};

TEST_F(MessageBoxTest, TextLinesFollowTheirMarkersUpToTheEnd)
{
    EXPECT_EQ(EVERYTHING_IS_OK, Read("MESSAGE_BOX 'mb_active' \"Setup\"\n"
                                     "   >Please close <%software%> first.\n"
                                     "   >\n"
                                     "   >Then start <%software%> again. \n"
                                     "END_MESSAGE_BOX\n"
                                     "BUTTON 'b' \"x\"\n"));
    EXPECT_EQ("mb_active", Text(m_box.m_csName));
    EXPECT_EQ("Setup", Text(m_box.m_csCaption));
    // What stands before a marker is dropped and what follows it is kept to the last blank, as in
    // \"again. \". A marker on its own gives an empty line. The lines are joined by line breaks,
    // with none after the last.
    EXPECT_EQ("Please close <%software%> first.\n\nThen start <%software%> again. ", Text(m_box.m_csText));
    EXPECT_EQ("BUTTON 'b' \"x\"\n", Rest());
    EXPECT_EQ(KIND_MESSAGEBOX, m_box.m_iKind);
    EXPECT_TRUE(boxanswers::Shown().empty());

    CNString csWritten;
    m_box.iWriteScript(csWritten);
    EXPECT_EQ("MESSAGE_BOX 'mb_active' \"Setup\"\n>Please close <%software%> first.\n>\n"
              ">Then start <%software%> again. \nEND_MESSAGE_BOX",
              Text(csWritten));
    // A second box is read by hand, since the fixture's Read would overwrite m_box, which is
    // needed for the comparison.
    CNMessageBox again;
    std::string written = Text(csWritten);
    std::vector<char> copy(written.begin(), written.end());
    copy.push_back('\0');
    char *szBreak = strchr(copy.data(), '\n');
    *szBreak = '\0';
    char *szNext = szBreak + 1;
    EXPECT_EQ(EVERYTHING_IS_OK, again.iReadScript(copy.data(), szNext));
    EXPECT_EQ(Text(m_box.m_csText), Text(again.m_csText));
    EXPECT_EQ("", std::string(szNext));
}

TEST_F(MessageBoxTest, AnEmptyBoxIsWrittenSoThatItReadsBack)
{
    // Two boxes follow each other, and the first is empty. Its reader has to stop at the nearest
    // END_MESSAGE_BOX and must not take the text of the second.
    EXPECT_EQ(EVERYTHING_IS_OK, Read("MESSAGE_BOX 'm' \"c\"\nEND_MESSAGE_BOX\nMESSAGE_BOX 'n' \"d\"\n>x\nEND_MESSAGE_BOX"));
    EXPECT_EQ("", Text(m_box.m_csText));
    EXPECT_EQ("MESSAGE_BOX 'n' \"d\"\n>x\nEND_MESSAGE_BOX", Rest());
    CNString csWritten;
    m_box.iWriteScript(csWritten);
    // An empty text is written without a marker line. A lone marker would be a line of text, as
    // the test above shows.
    EXPECT_EQ("MESSAGE_BOX 'm' \"c\"\nEND_MESSAGE_BOX", Text(csWritten));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(MessageBoxTest, WithoutEndTheBoxHasNoText)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    EXPECT_EQ(FUNCTION_ERROR, Read("MESSAGE_BOX 'm' \"c\"\n>text\nBUTTON 'b'"));
    EXPECT_EQ("", Text(m_box.m_csText));
    // The rest still begins right behind the first line: without an end mark the reader consumes
    // nothing, so the lines that follow are left to be read as something else.
    EXPECT_EQ(">text\nBUTTON 'b'", Rest());
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje END_MESSAGE_BOX!"));
    EXPECT_NE(std::string::npos, ReadExecutionLog().find("] EXIT: CNMessageBox::iReadScript -> return FUNCTION_ERROR"));
}

TEST_F(MessageBoxTest, TheMarkerSearchNeverLeavesTheBlock)
{
    EXPECT_EQ(EVERYTHING_IS_OK, Read("MESSAGE_BOX 'm' \"c\"\n>one\ntwo\nEND_MESSAGE_BOX\nTEXT_FIELD 't' \"a > b\""));
    // The '>' inside \"a > b\" lies behind END_MESSAGE_BOX. A search that ran past the end of the
    // block would take \" b\\\"\" for a line of text.
    EXPECT_EQ("one", Text(m_box.m_csText));
    EXPECT_EQ("TEXT_FIELD 't' \"a > b\"", Rest());
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("u liniji 3,"));
    EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje '>'!"));

    // Lines without a marker are skipped when another marker follows.
    boxanswers::Clear();
    CNMessageBox second;
    std::vector<char> body;
    std::string text = "MESSAGE_BOX 'm'\nnote\n>a\n skipped\n >b\nEND_MESSAGE_BOX";
    body.assign(text.begin(), text.end());
    body.push_back('\0');
    char *szNext = strchr(body.data(), '\n') + 1;
    // szNext stands one behind the first line break, so index -1 is the break itself; the zero put
    // there ends the first line.
    szNext[-1] = '\0';
    second.iReadScript(body.data(), szNext);
    EXPECT_EQ("a\nb", Text(second.m_csText));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(MessageBoxTest, TheTextEndsAtItsLimit)
{
    // The first line alone goes over the limit, so the text is cut to exactly MAX_TEXT_LENGTH, and
    // the second marker can add nothing more.
    Read("MESSAGE_BOX 'm' \"c\"\n>" + std::string(5000, 'x') + "\n>more\nEND_MESSAGE_BOX");
    EXPECT_EQ(CNMessageBox::MAX_TEXT_LENGTH, m_box.m_csText.Length());
}

TEST_F(MessageBoxTest, ReaderWithoutItsLinesLogsIt)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    char *szNext = NULL;
    char szLine[] = "MESSAGE_BOX 'm'";
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_box.iReadScript(NULL, szNext));
    // szNext is still NULL. As the line is present this time, the reader gets past its first
    // check, and the second one has to refuse the call.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_box.iReadScript(szLine, szNext));
    std::string log = ReadExecutionLog();
    EXPECT_NE(std::string::npos, log.find("] ERROR: CNMessageBox -> !szClassLines -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_NE(std::string::npos, log.find("] ERROR: CNMessageBox -> !*szNextLine -> return PRECONDITIONS_NOT_VALID"));
}

// --- list fields ---------------------------------------------------------------------

TEST(ListFieldLineTest, OwnerDrawnReadsIndentHeightBitmapsSideAndColours)
{
    TempDir dir(true);
    // The two pictures differ in width, 16 and 8, so the checks below can tell which of them ended
    // up in which place.
    WriteBmp(dir / "pic.bmp", 16, 30, [](int, int) { return RGB(0, 255, 0); });
    WriteBmp(dir / "pic2.bmp", 8, 8, [](int, int) { return RGB(0, 0, 255); });
    // The clause holds the indent, the item height, the first picture with the second in angle
    // brackets, the side word and up to four colours. The ALIGN_LEFT behind the clause must not be
    // taken for the side, which stays RIGHT.
    std::unique_ptr<CNListBox> pList = ReadAs<CNListBox>(
        "LIST_FIELD 'l' \"a\" 1 2 3 4 ,OWNER_DRAWN(20,18,pic.bmp<pic2.bmp>,RIGHT RGB(1,2,3) RGB(4,5,6) RGB(7,8,9) "
        "RGB(10,11,12)),ALIGN_LEFT");
    EXPECT_EQ(static_cast<DWORD>(LBS_OWNERDRAWFIXED), pList->m_dwStyle & LBS_OWNERDRAWFIXED);
    EXPECT_EQ(20, pList->m_iIndent);
    EXPECT_EQ(18, pList->m_iItemHeight);
    EXPECT_EQ(CNListBox::BITMAP_RIGHT, pList->m_iBitmapSide);
    ASSERT_NE(nullptr, pList->m_pBitmap);
    EXPECT_EQ(16, pList->m_pBitmap->Width());
    ASSERT_NE(nullptr, pList->m_pSecondBitmap);
    EXPECT_EQ(8, pList->m_pSecondBitmap->Width());
    EXPECT_EQ(4, pList->m_iColorCount);
    EXPECT_EQ(RGB(1, 2, 3), pList->m_acrColors[0]);
    EXPECT_EQ(RGB(10, 11, 12), pList->m_acrColors[3]);
    ASSERT_NE(nullptr, pList->m_pBackBrush);
    ASSERT_NE(nullptr, pList->m_pSelectedBackBrush);
    // The item is as high as its tallest bitmap.
    MEASUREITEMSTRUCT measure = {};
    // Three heights compete: 13 already in the structure, 18 from the line and 30 from the first
    // picture. The largest, 30, has to come out, or the picture would be cut off.
    measure.itemHeight = 13;
    pList->MeasureItem(&measure);
    EXPECT_EQ(30u, measure.itemHeight);

    std::unique_ptr<BaseControl> pCopy(pList->Clone());
    CNListBox *pCopied = static_cast<CNListBox *>(pCopy.get());
    ASSERT_NE(nullptr, pCopied->m_pBitmap);
    // The copy gets its own pictures and brushes. Sharing them would leave one list with deleted
    // GDI objects once the other is destroyed.
    EXPECT_NE(pList->m_pBitmap.get(), pCopied->m_pBitmap.get());
    ASSERT_NE(nullptr, pCopied->m_pSelectedBackBrush);
    EXPECT_NE(pList->m_pSelectedBackBrush->Get(), pCopied->m_pSelectedBackBrush->Get());
    EXPECT_EQ((std::vector<std::string>{"a"}), ItemsOf(*pCopied));

    // "empty.bmp" is no bitmap; a word after the clause is no side word; the
    // colours not given are the system's.
    pList = ReadAs<CNListBox>("LIST_FIELD 'l' 1 2 3 4 ,OWNER_DRAWN(0,10,empty.bmp<pic2.bmp>,LEFT RGB(0,0,255)),ALIGN_RIGHT");
    EXPECT_EQ(nullptr, pList->m_pBitmap);
    ASSERT_NE(nullptr, pList->m_pSecondBitmap);
    EXPECT_EQ(CNListBox::BITMAP_LEFT, pList->m_iBitmapSide);
    EXPECT_EQ(1, pList->m_iColorCount);
    // One colour was given, and the background is not it, so no background brush is made. With
    // four colours above, both brushes exist.
    EXPECT_EQ(nullptr, pList->m_pBackBrush);
    EXPECT_TRUE(boxanswers::Shown().empty());

    // Without its commas the list is a plain one.
    int iResult = EVERYTHING_IS_OK;
    // iResult was set to EVERYTHING_IS_OK beforehand, so SYNTAX_ERROR can come from the reader
    // alone.
    pList = ReadAs<CNListBox>("LIST_FIELD 'l' 1 2 3 4 ,OWNER_DRAWN(5,20) ACTION (x)", &iResult);
    EXPECT_EQ(SYNTAX_ERROR, iResult);
    EXPECT_EQ(0u, pList->m_dwStyle & LBS_OWNERDRAWFIXED);
    // The broken clause does not end the reading: the action behind it is still taken.
    EXPECT_EQ(" (x)", Text(pList->m_csAction));
}

// The painting of an owner-drawn item, on a canvas: the colours of a
// selected and of a plain item, the indent, the bitmaps on their sides with
// red left out, the first one only for an item with item data.
TEST(ListFieldLineTest, OwnerDrawnItemsPaintTheirColoursTextAndBitmaps)
{
    watchdog::AllowWindows allow({}, {"LISTBOX"});
    TempDir dir(true);
    // A green square with a red corner pixel, and a blue one.
    WriteBmp(dir / "first.bmp", 10, 10, [](int x, int y) { return x == 0 && y == 0 ? RGB(255, 0, 0) : RGB(0, 255, 0); });
    WriteBmp(dir / "second.bmp", 10, 10, [](int, int) { return RGB(0, 0, 255); });
    // The order of the colours can be told from the pixels checked below: text, background,
    // selected text, selected background. A plain item is thus white on dark blue and a selected
    // one black on yellow.
    std::unique_ptr<CNListBox> pList = ReadAs<CNListBox>(
        "LIST_FIELD 'l' \"one\" \"two\" 1 2 3 4 ,OWNER_DRAWN(30,20,first.bmp<second.bmp>,LEFT RGB(255,255,255) "
        "RGB(0,0,128) RGB(0,0,0) RGB(255,255,0))");
    HWND hList = CreateWindowExA(0, "LISTBOX", "", LBS_HASSTRINGS, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hList);
    SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    // Room for two items of 20 pixels each. The grey is used by neither the items nor the
    // pictures, so a spot left unpainted would be noticed.
    TestCanvas canvas(100, 40, RGB(128, 128, 128));
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_LISTBOX;
    item.hwndItem = hList;
    item.hDC = canvas.DC();
    item.itemAction = ODA_DRAWENTIRE;
    // Item 0 selected and carrying data, item 1 plain.
    item.itemID = 0;
    item.itemState = ODS_SELECTED;
    item.itemData = 1;
    item.rcItem = RECT{0, 0, 100, 20};
    pList->DrawItem(&item);
    // The same structure is used again for the second item. The state and the data have to be
    // reset, or item 1 would be drawn as selected and with the first picture.
    item.itemID = 1;
    item.itemState = 0;
    item.itemData = 0;
    item.rcItem = RECT{0, 20, 100, 40};
    pList->DrawItem(&item);
    DestroyWindow(hList);

    EXPECT_PIXEL(canvas, 60, 2, RGB(255, 255, 0));   // selected background
    EXPECT_PIXEL(canvas, 60, 22, RGB(0, 0, 128));    // plain background
    EXPECT_PIXEL(canvas, 5, 10, RGB(0, 255, 0));     // the first bitmap, left
    // The 10-pixel picture is centred in the 20-pixel item, so it starts at y = (20 - 10) / 2 = 5
    // and its corner lies at (0, 5). There the selected background has to show and not the red.
    EXPECT_PIXEL(canvas, 0, 5, RGB(255, 255, 0));    // its red corner left out
    EXPECT_PIXEL(canvas, 5, 30, RGB(0, 0, 128));     // no first bitmap without data
    EXPECT_PIXEL(canvas, 95, 10, RGB(0, 0, 255));    // the second bitmap, right
    // Item 1 has no data, but the second picture is drawn all the same; the data decides about the
    // first picture alone.
    EXPECT_PIXEL(canvas, 95, 30, RGB(0, 0, 255));
    // Text begins after the indent: black on the selected item, white on the
    // other; nothing between the bitmap and the indent.
    auto HasInk = [&](int iTop, COLORREF crInk, int iFrom, int iTo) {
        // Looks through the 20 rows of one item, with iTo not included. One pixel in exactly the
        // ink colour is enough, since the shape of the letters depends on the system's font.
        for (int y = iTop; y < iTop + 20; ++y)
            for (int x = iFrom; x < iTo; ++x)
                if (canvas.At(x, y) == crInk)
                    return true;
        return false;
    };
    EXPECT_TRUE(HasInk(0, RGB(0, 0, 0), 30, 80));
    EXPECT_TRUE(HasInk(20, RGB(255, 255, 255), 30, 80));
    // The first picture covers x = 0 to 9 and the text begins at the indent of 30, so black ink in
    // between would mean that the indent was ignored.
    EXPECT_FALSE(HasInk(0, RGB(0, 0, 0), 11, 30));
}

TEST(ListFieldLineTest, ItemsAreReadByCheckedIndex)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    std::unique_ptr<CNListBox> pList = ReadAs<CNListBox>("LIST_FIELD 'p' \"a\" \"b\" 0 0 0 0 ,HIDE");
    std::unique_ptr<CNSimulatedListBox> pSimulated = ReadAs<CNSimulatedListBox>("SIMULATED_LIST_FIELD 's' \"x\"");
    // Starts with a text of its own, so the checks show whether a call replaced it, emptied it or
    // left it alone.
    CNString csItem("old");
    EXPECT_EQ(EVERYTHING_IS_OK, pList->GetText(1, &csItem));
    EXPECT_EQ("b", Text(csItem));
    // No window is created for the list, so text and count come from the items that the line
    // declared.
    EXPECT_EQ(2, pList->GetCount());
    EXPECT_EQ(FUNCTION_ERROR, pList->GetText(2, &csItem));
    // An index behind the end empties the string, while a negative index is refused before the
    // string is touched. A caller therefore cannot rely on the old text after a failure.
    EXPECT_EQ("", Text(csItem));
    csItem = "kept";
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, pList->GetText(-1, &csItem));
    EXPECT_EQ("kept", Text(csItem));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, pList->GetText(0, NULL));
    EXPECT_EQ(EVERYTHING_IS_OK, pSimulated->GetText(0, &csItem));
    EXPECT_EQ("x", Text(csItem));
    EXPECT_EQ(FUNCTION_ERROR, pSimulated->GetText(1, &csItem));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, pSimulated->GetText(-5, &csItem));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, pSimulated->GetText(0, NULL));
    // The log is compared whole and in the order of the calls: six refusals give six lines, and
    // the successful calls give none. Running off the end is logged as EXIT, a bad argument as
    // ERROR.
    EXPECT_EQ((std::vector<std::string>{
                  "EXIT: CNListBox::GetText LB_ERR == iLen -> return FUNCTION_ERROR",
                  "ERROR: CNListBox::GetText -> index<0 -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CNListBox::GetText -> !pString -> return PRECONDITIONS_NOT_VALID",
                  "EXIT: CNSimulatedListBox::GetText -> index>=m_arItems.GetSize() -> return FUNCTION_ERROR",
                  "ERROR: CNSimulatedListBox::GetText -> index<0 -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CNSimulatedListBox::GetText -> !pString -> return PRECONDITIONS_NOT_VALID"}),
              LoggedMessages());
}

// --- list views and tree views ------------------------------------------------------

std::vector<std::string> Cells(const ListViewRow &row)
{
    std::vector<std::string> cells;
    // Takes as many cells as the row really holds, so a row that was not filled up to the number
    // of columns would show as a shorter list.
    for (int i = 0; i < row.arCells.GetSize(); ++i)
        cells.push_back(Text(row.arCells[i]->csText));
    return cells;
}

TEST(ListViewLineTest, RowsHoldOneCellPerColumnAndTheirColours)
{
    std::string rest;
    // Covers a complete row, one with too few cells, one with too many and one whose quotation
    // mark is not closed. The text behind END_LISTVIEW checks where the reader stops.
    std::unique_ptr<CNListView> pList = ReadBlockAs<CNListView>(
        "LISTVIEW 'lv' \"Name\" '100' \"Size\" '60' 1 2 3 4 ,REPORT,EDIT\n"
        "  ROW \"a\" \"1\" <RGB(255,0,0),RGB(0,0,255)>\n"
        "  ROW \"only\"\n"
        "  ROW \"x\" \"y\" \"extra\" <RGB(1,2,3),>\n"
        "  ROW \"open\n"
        "END_LISTVIEW\nBUTTON 'b'",
        &rest);
    EXPECT_EQ("BUTTON 'b'", rest);
    ASSERT_EQ(2, pList->m_arColumns.GetSize());
    EXPECT_EQ("Size", Text(pList->m_arColumns[1]->csHeader));
    EXPECT_EQ(60, pList->m_arColumns[1]->iWidth);
    ASSERT_EQ(4, pList->m_arRows.GetSize());
    EXPECT_EQ((std::vector<std::string>{"a", "1"}), Cells(*pList->m_arRows[0]));
    EXPECT_EQ(RGB(255, 0, 0), pList->m_arRows[0]->crText);
    EXPECT_EQ(RGB(0, 0, 255), pList->m_arRows[0]->crBack);
    // A row with fewer cells gets empty ones; cells beyond the columns and
    // a quote that is not closed on its line are left out.
    EXPECT_EQ((std::vector<std::string>{"only", ""}), Cells(*pList->m_arRows[1]));
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), Cells(*pList->m_arRows[2]));
    EXPECT_EQ(RGB(1, 2, 3), pList->m_arRows[2]->crText);
    // The second colour is left out after the comma, and the field stays 0.
    EXPECT_EQ(0u, pList->m_arRows[2]->crBack);
    // The unclosed text is dropped, but the row itself remains, filled with an empty cell for each
    // column. No syntax error is raised for it.
    EXPECT_EQ((std::vector<std::string>{"", ""}), Cells(*pList->m_arRows[3]));
    // The second cell of this row was not in the script. It was added to fill the row, and EDIT
    // applies to it just as to the cells that were read.
    EXPECT_EQ(1, pList->m_arRows[1]->arCells[1]->bEditable);
    EXPECT_TRUE(boxanswers::Shown().empty());

    std::unique_ptr<BaseControl> pCopy(pList->Clone());
    CNListView *pCopied = static_cast<CNListView *>(pCopy.get());
    ASSERT_EQ(4, pCopied->m_arRows.GetSize());
    // The rows are copied one by one. If only the pointers were copied, both lists would refer to
    // the same rows.
    EXPECT_NE(pList->m_arRows[0], pCopied->m_arRows[0]);
    EXPECT_EQ((std::vector<std::string>{"a", "1"}), Cells(*pCopied->m_arRows[0]));

    // Without EDIT no cell is editable; without columns the rows are passed over.
    pList = ReadBlockAs<CNListView>("LISTVIEW 'lv' \"N\" '10' 1 2 3 4\nROW \"a\"\nEND_LISTVIEW");
    EXPECT_EQ(0, pList->m_arRows[0]->arCells[0]->bEditable);
    pList = ReadBlockAs<CNListView>("LISTVIEW 'lv' 1 2 3 4 ,REPORT\nROW \"a\"\nEND_LISTVIEW\nEND", &rest);
    EXPECT_EQ(0, pList->m_arRows.GetSize());
    // The rows have no column to go into and are dropped, yet the block is still consumed up to
    // its end line. The next control would otherwise start at a ROW line.
    EXPECT_EQ("END", rest);
}

TEST(ListViewLineTest, WithoutItsEndLineNoRowIsRead)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    std::string rest;
    // The number of boxes is checked exactly, so the record is emptied before each of the two
    // blocks.
    boxanswers::Clear();
    std::unique_ptr<CNListView> pList = ReadBlockAs<CNListView>("LISTVIEW 'lv' \"N\" '10'\nROW \"a\"\n", &rest);
    EXPECT_EQ(0, pList->m_arRows.GetSize());
    // The block is not consumed when its end line is missing, just as with the message box: the
    // ROW line is still there for whoever reads on.
    EXPECT_EQ("ROW \"a\"\n", rest);
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje END_LISTVIEW!"));

    boxanswers::Clear();
    std::unique_ptr<CNTreeView> pTree = ReadBlockAs<CNTreeView>("TREE_VIEW 'tv'\nITEM \"a\"\n", &rest);
    EXPECT_EQ(0, pTree->m_arItems.GetSize());
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje END_TREE_VIEW!"));

    char szLine[] = "LISTVIEW 'lv'";
    char *szNext = NULL;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNListView().iReadScript(NULL, szNext));
    // The line is given this time, so the check of the line passes and that of the missing rest
    // has to refuse the call.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNListView().iReadScript(szLine, szNext));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNTreeView().iReadScript(NULL, szNext));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNTreeView().iReadScript(szLine, szNext));
    std::string log = ReadExecutionLog();
    // The wording is matched exactly, including the missing blank before the arrow in one of the
    // tree view's lines.
    for (const char *szExpected : {
             "] ERROR: CNListView::iReadScript -> !szClassLines -> return PRECONDITIONS_NOT_VALID",
             "] ERROR: CNListView::iReadScript -> !szNextLine -> return PRECONDITIONS_NOT_VALID",
             "] ERROR: CNTreeView::iReadScript -> !szClassLines-> return PRECONDITIONS_NOT_VALID",
             "] ERROR: CNTreeView::iReadScript -> !szNextLine -> return PRECONDITIONS_NOT_VALID"})
        EXPECT_NE(std::string::npos, log.find(szExpected)) << szExpected;
}

TEST(TreeViewLineTest, ItemsReadTheirLevelImagesColoursAndCommand)
{
    std::string rest;
    // The numbers in apostrophes are the level, the image and the image of a selected item. The
    // items also cover the shortened forms: a level alone, no numbers at all, and an apostrophe
    // that is not closed.
    std::unique_ptr<CNTreeView> pTree = ReadBlockAs<CNTreeView>(
        "TREE_VIEW 'tv' '20,18' 1 2 3 4\n"
        "  ITEM '1,3,0' \"Root\" <RGB(1,2,3),RGB(4,5,6)> : ShowControl (b)\n"
        "  ITEM '2' \"Leaf: no command\"\n"
        "  ITEM \"Plain\" :Next (x)\n"
        "  note without the word\n"
        "  ITEM 'x \"lost\"\n"
        "END_TREE_VIEW\nEND",
        &rest);
    EXPECT_EQ("END", rest);
    EXPECT_EQ(20, pTree->m_iImageWidth);
    EXPECT_EQ(18, pTree->m_iImageHeight);
    // Five lines stand in the block, but three items result: the note is passed over without a
    // message, and the item with the open apostrophe is dropped with one.
    ASSERT_EQ(3, pTree->m_arItems.GetSize());
    const TreeViewItem &root = *pTree->m_arItems[0];
    EXPECT_EQ("Root", Text(root.csText));
    EXPECT_EQ(1, root.iLevel);
    EXPECT_EQ(3, root.iImage);
    EXPECT_EQ(0, root.iSelectedImage);
    EXPECT_EQ(RGB(1, 2, 3), root.crText);
    EXPECT_EQ(RGB(4, 5, 6), root.crBack);
    // The command begins behind the colon with leading blanks removed, so \": ShowControl\" and
    // \":Next\" are read alike.
    EXPECT_EQ("ShowControl (b)", Text(root.csCommand));
    const TreeViewItem &leaf = *pTree->m_arItems[1];
    // A colon inside the quotes belongs to the text. Taking the first colon of the line would have
    // made \" no command\" a command.
    EXPECT_EQ("Leaf: no command", Text(leaf.csText));
    EXPECT_EQ(2, leaf.iLevel);
    // '2' gives a level and nothing more, so the image becomes -1, which sets it apart from image
    // 0.
    EXPECT_EQ(-1, leaf.iImage);
    EXPECT_EQ("", Text(leaf.csCommand));
    const TreeViewItem &plain = *pTree->m_arItems[2];
    // Without numbers the item goes to level 1. Its id is 2, the same as its index in m_arItems.
    EXPECT_EQ(1, plain.iLevel);
    EXPECT_EQ(2, plain.iId);
    EXPECT_EQ("Next (x)", Text(plain.csCommand));
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje apostrof!"));
}
}
