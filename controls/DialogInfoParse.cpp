// The body loop and the keyword table: every body line is classified by its
// first characters and handed to the reader of its keyword.
#include "controls/DialogInfoParse.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNAnimation.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNCombo.h"
#include "controls/CNCursor.h"
#include "controls/CNDateTime.h"
#include "controls/CNEdit.h"
#include "controls/CNHeader.h"
#include "controls/CNHotKey.h"
#include "controls/CNIPAddress.h"
#include "controls/CNImage.h"
#include "controls/CNListBox.h"
#include "controls/CNMessageBox.h"
#include "controls/CNMonthCalendar.h"
#include "controls/CNPager.h"
#include "controls/CNProgressBar.h"
#include "controls/CNProperty.h"
#include "controls/CNRtf.h"
#include "controls/CNSimulatedListBox.h"
#include "controls/CNSplitter.h"
#include "controls/CNStatusBar.h"
#include "controls/CNStatic.h"
#include "controls/CNTab.h"
#include "controls/CNTrackBar.h"
#include "controls/CNUpDown.h"
#include "controls/CNWave.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"
#include "controls/ScriptLine.h"

#include <string.h>

namespace
{
// Gives the control appended last to the list, if the adder appended one, the
// next value of the parse-time id counter, unless it has a fixed id already.
template <class T>
void NumberNewest(const CNArray<T> &arList, int iSizeBefore, int *piNewIDNum)
{
    if (arList.GetSize() <= iSizeBefore)
        return;
    T *pControl = arList[arList.GetSize() - 1];
    if (!pControl->m_uId)
        pControl->m_uId = static_cast<UINT>((*piNewIDNum)++);
}

// Runs an adder and numbers the control it appended.
template <class T, class Adder>
int AddNumbered(const BodyLine &line, CNArray<T> &arList, Adder add)
{
    int iBefore = arList.GetSize();
    int iResult = add();
    NumberNewest(arList, iBefore, line.piNewIDNum);
    return iResult;
}

int ReadButton(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arButtons, [&] { return pDialog->AddButton(line.szLine); });
}

int ReadStatic(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arStatics, [&] { return pDialog->AddStatic(line.szLine); });
}

int ReadProgress(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arProgressBars, [&] { return pDialog->AddProgress(line.szLine); });
}

// While a GROUP is open, every check box read also joins the radio group.
int ReadCheckBox(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    CNArray<CNCheckBox> &arCheckBoxes = pDialog->m_arCheckBoxes;
    int iBefore = arCheckBoxes.GetSize();
    int iResult = AddNumbered(line, arCheckBoxes,
                              [&] { return pDialog->AddChecBox(line.szLine, line.pEngine); });
    if (*line.pbGroupCheck && arCheckBoxes.GetSize() > iBefore)
        CurrentRadioGroup().Add(arCheckBoxes[arCheckBoxes.GetSize() - 1]);
    return iResult;
}

int ReadEdit(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arEdits, [&] { return pDialog->AddEdit(line.szLine, line.pEngine); });
}

int ReadListBox(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arListBoxes,
                       [&] { return pDialog->AddListBox(line.szLine, line.pEngine); });
}

// A simulated list never has a window and takes no id.
int ReadSimulatedList(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddListBoxSim(line.szLine, line.pEngine);
}

int ReadCombo(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arCombos, [&] { return pDialog->AddCombo(line.szLine, line.pEngine); });
}

int ReadRtf(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arRtfs, [&] { return pDialog->AddRtf(line.szLine, line.pEngine); });
}

int ReadTrackbar(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arTrackBars, [&] { return pDialog->AddTrackbar(line.szLine); });
}

int ReadUpDown(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arUpDowns, [&] { return pDialog->AddUpDown(line.szLine); });
}

// A cursor and a wave have no window and take no id.
int ReadCursor(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddCursor(line.szLine);
}

int ReadWave(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddWave(line.szLine);
}

int ReadIPAddress(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arIPAddresses, [&] { return pDialog->AddIPAddress(line.szLine); });
}

int ReadMonthCalendar(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arMonthCalendars, [&] { return pDialog->AddMonthCalendar(line.szLine); });
}

int ReadDateTimePicker(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arDateTimes, [&] { return pDialog->AddDateTimePicker(line.szLine); });
}

int ReadHotkey(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arHotKeys, [&] { return pDialog->AddHotkey(line.szLine); });
}

int ReadHeader(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arHeaders, [&] { return pDialog->AddHeader(line.szLine); });
}

// Menus and accelerator tables take their ids when they are created.
int ReadMenu(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddMenu(line.szLine, line.pszNextLine);
}

int ReadRightMenu(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddRightMenu(line.szLine, line.pszNextLine);
}

int ReadAccelerator(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddAccelerator(line.szLine);
}

// Without an engine that keeps a dialog of global controls the line is
// passed over.
int ReadGlobalAccelerator(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pGlobal = line.pEngine ? line.pEngine->GetGlobalDialog() : NULL;
    return pGlobal ? pGlobal->AddGlobalAccelerator(line.szLine) : EVERYTHING_IS_OK;
}

// A CUSTOM image is painted by the dialog: no window, so no id.
int ReadImage(const BodyLine &line, const BodyKeyword &)
{
    CNArray<CNImage> &arImages = line.pDialog->m_arImages;
    int iBefore = arImages.GetSize();
    int iResult = line.pDialog->AddBitmap(line.szLine);
    if (arImages.GetSize() > iBefore && !arImages[arImages.GetSize() - 1]->HasStyle("CUSTOM"))
        NumberNewest(arImages, iBefore, line.piNewIDNum);
    return iResult;
}

int ReadAnimation(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arAnimations, [&] { return pDialog->AddAnimation(line.szLine); });
}

int ReadListView(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddListView(line.szLine, line.pszNextLine, line.pEngine);
}

int ReadTreeView(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddTreeView(line.szLine, line.pszNextLine, line.pEngine);
}

// A declared message box never has a window and takes no id.
int ReadMessageBox(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddMsgbox(line.szLine, line.pszNextLine, line.pEngine);
}

int ReadGroupBox(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddGroupBox(line.szLine, line.pszNextLine, line.piNewIDNum,
                                     line.pbGroupCheck, line.pEngine);
}

int ReadFrame(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddFrame(line.szLine, line.pszNextLine, line.piNewIDNum,
                                  line.pbGroupCheck, line.pEngine);
}

int ReadGroupStart(const BodyLine &line, const BodyKeyword &)
{
    *line.pbGroupCheck = 1;
    line.pDialog->m_bGroupCheck = 1;
    return EVERYTHING_IS_OK;
}

bool bSameName(const CNString &csA, const CNString &csB)
{
    const char *szA = csA.Ptr() ? csA.Ptr() : "";
    const char *szB = csB.Ptr() ? csB.Ptr() : "";
    return strcmp(szA, szB) == 0;
}

// Every member of the group learns the members whose names differ from its
// own; then the group is emptied for the next GROUP.
int ReadGroupEnd(const BodyLine &line, const BodyKeyword &)
{
    *line.pbGroupCheck = 0;
    CNRefArray<CNCheckBox> &arGroup = CurrentRadioGroup();
    for (int i = 0; i < arGroup.GetSize(); ++i)
    {
        CNCheckBox *pMember = arGroup[i];
        pMember->m_aSiblings.RemoveAll();
        for (int j = 0; j < arGroup.GetSize(); ++j)
            if (!bSameName(arGroup[j]->m_csName, pMember->m_csName))
                pMember->m_aSiblings.Add(arGroup[j]);
    }
    arGroup.RemoveAll();
    return EVERYTHING_IS_OK;
}

// The table text runs from TABLE_START to the end of the body, so the line
// break that the body loop turned into the line's terminating zero is put
// back for the copy.
int ReadTableStart(const BodyLine &line, const BodyKeyword &)
{
    char *szCut = line.szLine + strlen(line.szLine);
    bool bLineBreak = szCut + 1 == *line.pszNextLine;
    if (bLineBreak)
        *szCut = '\n';
    int iResult = line.pDialog->iSaveTableBuffer(line.szLine);
    if (bLineBreak)
        *szCut = 0;
    return iResult;
}

int ReadSplitter(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arSplitters, [&] { return pDialog->AddSplitt(line.szLine); });
}

int ReadStatusBar(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arStatusBars, [&] { return pDialog->AddStatusBar(line.szLine); });
}

int ReadBeforeDrawing(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddBeforeDrawingAction(line.szLine, line.pszNextLine);
}

int ReadAfterDrawing(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddExecuteAction(line.szLine, line.pszNextLine);
}

// TAB_CONTROL and PROPERTY_SHEET read their blocks, pages included, and
// take the next parse-time id.
int ReadTab(const BodyLine &line, const BodyKeyword &)
{
    CNTab *pTab = new CNTab();
    line.pDialog->m_arTabs.Add(pTab);
    pTab->m_uId = static_cast<UINT>((*line.piNewIDNum)++);
    return pTab->iReadScript(line.szLine, *line.pszNextLine, line.piNewIDNum, line.pbGroupCheck, line.pEngine);
}

int ReadProperty(const BodyLine &line, const BodyKeyword &)
{
    CNProperty *pSheet = new CNProperty();
    line.pDialog->m_arProperties.Add(pSheet);
    pSheet->m_uId = static_cast<UINT>((*line.piNewIDNum)++);
    return pSheet->iReadScript(line.szLine, *line.pszNextLine, line.piNewIDNum, line.pbGroupCheck, line.pEngine);
}

// The rebar and its toolbars take their ids when they are created.
int ReadRebar(const BodyLine &line, const BodyKeyword &)
{
    return line.pDialog->AddRebar(line.szLine, line.pszNextLine, line.pEngine);
}

// A PAGER declares its child on the next line, which belongs to the pager.
int ReadPager(const BodyLine &line, const BodyKeyword &)
{
    DialogInfo *pDialog = line.pDialog;
    return AddNumbered(line, pDialog->m_arPagers, [&] { return pDialog->AddPager(line.szLine, line.pszNextLine); });
}

// The keyword table, tried from the top; the first row whose compared
// characters match wins, so GROUP_BOX comes before GROUP and any line that
// begins with "PROGRE" is a progress bar.
// Rows with a Skip reader: controls not read yet, whose lines are only passed over for now.
const BodyKeyword g_aBodyKeywords[] = {
    {"PROPERTY_SHEET", 14, KIND_PROPERTY, "END_PROPERTY_SHEET", ReadProperty},
    {"TAB_CONTROL", 11, KIND_TAB, "END_TAB_CONTROL", ReadTab},
    {"BUTTON", 6, KIND_BUTTON, NULL, ReadButton},
    {"TEXT_FIELD", 10, KIND_STATIC, NULL, ReadStatic},
    {"PROGRESS_BAR", 6, KIND_PROGRESSBAR, NULL, ReadProgress},
    {"CHECK_BOX", 9, KIND_CHECKBOX, NULL, ReadCheckBox},
    {"EDIT_FIELD", 10, KIND_EDIT, NULL, ReadEdit},
    {"RICH_EDIT", 9, KIND_RTF, NULL, ReadRtf},
    {"LIST_FIELD", 10, KIND_LISTBOX, NULL, ReadListBox},
    {"SIMULATED_LIST_FIELD", 20, KIND_BASE, NULL, ReadSimulatedList},
    {"COMBO_FIELD", 11, KIND_COMBO, NULL, ReadCombo},
    {"MESSAGE_BOX", 11, KIND_MESSAGEBOX, "END_MESSAGE_BOX", ReadMessageBox},
    {"MENU_BAR", 8, KIND_MENU, "END_MENUBAR", ReadMenu},
    {"RIGHT_CLICK_MENU", 16, KIND_RIGHTMENU, "END_RIGHT_CLICK_MENU", ReadRightMenu},
    {"GROUP_BOX", 9, KIND_GROUPBOX, "END_GROUP_BOX", ReadGroupBox},
    {"FRAME", 5, KIND_FRAME, "END_FRAME", ReadFrame},
    {"TRACKBAR", 8, KIND_TRACKBAR, NULL, ReadTrackbar},
    {"LISTVIEW", 8, KIND_LISTVIEW, "END_LISTVIEW", ReadListView},
    {"REBAR", 5, KIND_REBAR, "END_REBAR", ReadRebar},
    {"UP_DOWN", 7, KIND_UPDOWN, NULL, ReadUpDown},
    {"GROUP", 5, -1, NULL, ReadGroupStart},
    {"END_GROUP", 9, -1, NULL, ReadGroupEnd},
    {"ACCELERATOR", 11, KIND_ACCELERATORS, NULL, ReadAccelerator},
    {"GLOBAL_ACCELERATOR", 18, KIND_ACCELERATORS, NULL, ReadGlobalAccelerator},
    {"CURSOR", 6, KIND_CURSOR, NULL, ReadCursor},
    {"SPLITTER", 8, KIND_SPLITTER, NULL, ReadSplitter},
    {"WAVE", 4, KIND_WAVE, NULL, ReadWave},
    {"TREE_VIEW", 9, KIND_TREEVIEW, "END_TREE_VIEW", ReadTreeView},
    {"IMAGE", 5, KIND_IMAGE, NULL, ReadImage},
    {"IPADDRESS", 9, KIND_IPADDRESS, NULL, ReadIPAddress},
    {"MONTHCALENDAR", 13, KIND_MONTHCALENDAR, NULL, ReadMonthCalendar},
    {"ANIMATION", 9, KIND_ANIMATION, NULL, ReadAnimation},
    {"DATE_PICKER", 11, KIND_DATETIME, NULL, ReadDateTimePicker},
    {"HOTKEY", 6, KIND_HOTKEY, NULL, ReadHotkey},
    {"HEADER", 6, KIND_HEADER, NULL, ReadHeader},
    {"PAGER", 5, KIND_PAGER, NULL, ReadPager},
    {"STATUS_BAR", 10, KIND_STATUSBAR, NULL, ReadStatusBar},
    {"TABLE_START", 11, -1, "}", ReadTableStart},
    {"START_BEFORE_DRAWING", 18, -1, "FINISH_ACTION", ReadBeforeDrawing},
    {"START_AFTER_DRAWING", 18, -1, "FINISH_ACTION", ReadAfterDrawing},
};
const int g_nBodyKeywords = sizeof(g_aBodyKeywords) / sizeof(g_aBodyKeywords[0]);

// Lines that match no keyword but belong to a block another reader reads:
// the closing lines of blocks, the braces and the rows and columns of a
// table. The body loop passes them over as it passes over unknown lines.
const char *const g_aszBlockLines[] = {"END_", "{", "}", "TABLE_ROW", "TABLE_COLUMN"};

bool bBlockLine(const char *szLine)
{
    for (const char *szWord : g_aszBlockLines)
        if (strncmp(szLine, szWord, strlen(szWord)) == 0)
            return true;
    return false;
}
}

const BodyKeyword *FindBodyKeyword(const char *szLine)
{
    for (int i = 0; i < g_nBodyKeywords; ++i)
    {
        const BodyKeyword &keyword = g_aBodyKeywords[i];
        if (strncmp(szLine, keyword.szKeyword, static_cast<size_t>(keyword.iCompared)) == 0)
            return &keyword;
    }
    return NULL;
}

int DialogInfo::iReadBody(char *szBody, IControlHost *pEngine, int &iNewIDNum, int &bGroupCheck)
{
    if (!szBody)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::iReadBody -> !szBody -> return PRECONDITIONS_NOT_VALID");
    char *szNext = szBody;
    bReadLines(szNext, szBody + strlen(szBody), NULL, NULL, this, pEngine, &iNewIDNum, &bGroupCheck);
    return EVERYTHING_IS_OK;
}

bool DialogInfo::bReadLines(char *&szNext, char *szEnd, const char *szStopWord,
                            const char *szStopAfter, DialogInfo *pPanel, IControlHost *pEngine,
                            int *piNewIDNum, int *pbGroupCheck)
{
    static int s_iDepth = 0;
    if (s_iDepth >= MAX_PANEL_DEPTH)
        return false;
    ++s_iDepth;
    size_t nStopWord = szStopWord ? strlen(szStopWord) : 0;
    while (szNext < szEnd && !(szStopAfter && szNext > szStopAfter))
    {
        // A zero inside the text is a line end that a reader cut already.
        char *szLine = szNext;
        char *szBreak = szLine;
        while (szBreak < szEnd && *szBreak && *szBreak != '\n')
            ++szBreak;
        *szBreak = 0;
        szNext = szBreak < szEnd ? szBreak + 1 : szEnd;
        while (*szLine == ' ')
            ++szLine;
        bool bLast = szStopWord && strncmp(szLine, szStopWord, nStopWord) == 0;
        // The cursor may only move forward, and never past the text.
        char *szLineNext = szNext;
        iAddControls(&szNext, szLine, piNewIDNum, pbGroupCheck, pPanel, pEngine);
        if (szNext < szLineNext || szNext > szEnd)
            szNext = szLineNext;
        if (bLast)
            break;
    }
    --s_iDepth;
    // The panel's lines are read: its table can be read now.
    pPanel->iParseTable();
    return true;
}

int DialogInfo::iAddControls(char **szDialog, char *ptrFind, int *iNewIDNum, int *bGroupCheck,
                             DialogInfo *Dialog, IControlHost *pEngine)
{
    if (!szDialog || !*szDialog)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::iAddControls -> !szDialog -> return PRECONDITIONS_NOT_VALID");
    if (!ptrFind)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::iAddControls -> !ptrFind -> return PRECONDITIONS_NOT_VALID");
    if (!iNewIDNum)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::iAddControls -> !iNewIDNum -> return PRECONDITIONS_NOT_VALID");
    if (!bGroupCheck)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::iAddControls -> !bGroupCheck -> return PRECONDITIONS_NOT_VALID");
    if (!Dialog)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::iAddControls -> !Dialog -> return PRECONDITIONS_NOT_VALID");
    if (!*ptrFind)
        return EVERYTHING_IS_OK;
    const BodyKeyword *pKeyword = FindBodyKeyword(ptrFind);
    if (!pKeyword)
    {
        // A line no control knows is passed over; a checker hears of it.
        if (!bBlockLine(ptrFind))
            ReportUnknownLine(ptrFind);
        return EVERYTHING_IS_OK;
    }
    BodyLine line = {ptrFind, szDialog, iNewIDNum, bGroupCheck, Dialog, pEngine};
    pKeyword->pfnReader(line, *pKeyword);
    return EVERYTHING_IS_OK;
}
