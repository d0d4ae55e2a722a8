// The add operations of the body keywords: each creates its control, runs
// the control's reader and appends the control to the panel's lists. FRAME
// and GROUP_BOX read their inner lines here, the dialog-level blocks are kept
// as text.
#include "controls/DialogInfo.h"
#include "controls/DialogInfoParse.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/CNAnimation.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNCombo.h"
#include "controls/CNCursor.h"
#include "controls/CNDateTime.h"
#include "controls/CNEdit.h"
#include "controls/CNGroupBox.h"
#include "controls/CNHeader.h"
#include "controls/CNHotKey.h"
#include "controls/CNIPAddress.h"
#include "controls/CNImage.h"
#include "controls/CNKeyAccelerators.h"
#include "controls/CNListBox.h"
#include "controls/CNListView.h"
#include "controls/CNMenu.h"
#include "controls/CNMessageBox.h"
#include "controls/CNMonthCalendar.h"
#include "controls/CNProgressBar.h"
#include "controls/CNRightMenu.h"
#include "controls/CNRtf.h"
#include "controls/CNSimulatedListBox.h"
#include "controls/CNSplitter.h"
#include "controls/CNStatusBar.h"
#include "controls/CNStatic.h"
#include "controls/CNTrackBar.h"
#include "controls/CNTreeView.h"
#include "controls/CNUpDown.h"
#include "controls/CNWave.h"
#include "controls/IControlHost.h"
#include "controls/ScriptLine.h"
#include "controls/VarInfo.h"
#include "controls/WindowKind.h"

#include <string.h>

#include <memory>

// A value control is bound to the variable of its name: a new record of
// that name goes to the engine, which adopts it, or discards it and hands
// back the record of that name it holds already.
VarInfo *BindVariable(const BaseControl *pControl, IControlHost *pEngine)
{
    // The record is filled before the engine sees it, since the name is what the engine matches
    // on.
    VarInfo *pVarInfo = new VarInfo;
    pVarInfo->csName = "";
    pVarInfo->csValue = "";
    // A control without a name has a null pointer here, so its record keeps the blank name set
    // above.
    if (pControl->m_csName.Ptr())
        pVarInfo->csName = pControl->m_csName;
    bool bExisting = false;
    // The pointer may refer to another record after this call, so read it only afterwards and
    // don't delete the one allocated here: the engine has adopted or discarded it.
    pEngine->iSetVariable(pVarInfo, bExisting);
    return pVarInfo;
}

namespace
{
// The body the single-line add operations share: a new control of class T
// reads the line, prepare finishes it (binding, the testable list), and the
// control joins its list, which owns it. The reader's result is returned.
template <class T, class Prepare>
int iAddReadControl(char *szLine, CNArray<T> &arList, Prepare prepare)
{
    // T follows from the list that the caller passes, so the list argument alone decides which
    // class is created.
    T *pControl = new T();
    int iResult = pControl->iReadScript(szLine);
    // This step runs after the reader because the callers' lambdas use what the line supplied,
    // such as the name for BindVariable or the LINK style in AddStatic. It also runs when the
    // reader reports an error, so such a control is still prepared and added.
    prepare(pControl);
    arList.Add(pControl);
    return iResult;
}

// Overload for controls that need nothing between reading and joining their list; it hands an
// empty prepare step to the version above.
template <class T>
int iAddReadControl(char *szLine, CNArray<T> &arList)
{
    return iAddReadControl(szLine, arList, [](T *) {});
}
}

// Decides whether a control is also entered in the lists of the global dialog. A true result
// guarantees that the engine and its global dialog exist, so callers go through GetGlobalDialog()
// without testing again. The control itself must not be null.
bool DialogInfo::bIsGlobal(const BaseControl *pControl, const IControlHost *pEngine)
{
    if (!pEngine || !pEngine->GetGlobalDialog() || !pControl->m_csName.Ptr())
        return false;
    // A null or empty marker makes no control global; without that test an empty marker could
    // match every name.
    const char *szMarker = pEngine->GetGlobalMarker();
    return szMarker && *szMarker && pControl->m_csName.IHas(szMarker);
}

int DialogInfo::AddButton(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddButton -> !text -> return PRECONDITIONS_NOT_VALID");
    // The button is entered in two lists, but m_arButtons is the owner; the entry in m_arTestable
    // is the same object and must not outlive it.
    return iAddReadControl(szLine, m_arButtons, [this](CNButton *pButton) { m_arTestable.Add(pButton); });
}

// A text field is exercised by the random tester only when it is a LINK.
int DialogInfo::AddStatic(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddStatic -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arStatics, [this](CNStatic *pStatic) {
        // The styles are known only once the line has been read, which is why this test sits in
        // the prepare step and not before the call.
        if (pStatic->HasStyle("LINK"))
            m_arTestable.Add(pStatic);
    });
}

// Takes no engine, because no variable is bound; the result is simply what the control's reader
// returned.
int DialogInfo::AddProgress(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddProgress -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arProgressBars);
}

int DialogInfo::AddChecBox(char *szLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddChecBox -> !text -> return PRECONDITIONS_NOT_VALID");
    // The engine is required here because BindVariable calls it without a test of its own. The
    // check comes before the control is created, so a refused call leaves the list unchanged.
    if (!pEngine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddChecBox -> !pEngine -> return PRECONDITIONS_NOT_VALID");
    // A check box is bound to its variable but isn't entered in m_arTestable.
    return iAddReadControl(szLine, m_arCheckBoxes, [pEngine](CNCheckBox *pCheckBox) {
        pCheckBox->m_pVarInfo = BindVariable(pCheckBox, pEngine);
    });
}

int DialogInfo::AddEdit(char *szLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddEdit -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pEngine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddEdit -> !pEngine -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arEdits, [this, pEngine](CNEdit *pEdit) {
        // Besides its variable, the edit keeps the engine pointer after this call. It is set after
        // the line was read, so the reader runs without it.
        pEdit->m_pEngine = pEngine;
        pEdit->m_pVarInfo = BindVariable(pEdit, pEngine);
        m_arTestable.Add(pEdit);
    });
}

int DialogInfo::AddListBox(char *szLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddListBox -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pEngine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddListBox -> !pEngine -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arListBoxes, [this, pEngine](CNListBox *pList) {
        // The list box gets the record that BindVariable returns, which may be one the engine
        // already held; controls with equal names can therefore end up with the same record.
        pList->m_pVarInfo = BindVariable(pList, pEngine);
        m_arTestable.Add(pList);
    });
}

int DialogInfo::AddListBoxSim(char *szLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddListBoxSim -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pEngine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddListBoxSim -> !pEngine -> return PRECONDITIONS_NOT_VALID");
    // Unlike AddListBox, this one leaves the control out of m_arTestable; only the variable is
    // bound.
    return iAddReadControl(szLine, m_arSimulatedLists, [pEngine](CNSimulatedListBox *pList) {
        pList->m_pVarInfo = BindVariable(pList, pEngine);
    });
}

int DialogInfo::AddCombo(char *szLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddCombo -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pEngine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddCombo -> !pEngine -> return PRECONDITIONS_NOT_VALID");
    // The engine is captured for the binding only; the combo itself receives the variable record
    // and not the engine pointer.
    return iAddReadControl(szLine, m_arCombos, [this, pEngine](CNCombo *pCombo) {
        pCombo->m_pVarInfo = BindVariable(pCombo, pEngine);
        m_arTestable.Add(pCombo);
    });
}

int DialogInfo::AddRtf(char *szLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddRtf -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pEngine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddRtf -> !pEngine -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arRtfs, [this, pEngine](CNRtf *pRtf) {
        pRtf->m_pEngine = pEngine;
        pRtf->m_pVarInfo = BindVariable(pRtf, pEngine);
        m_arTestable.Add(pRtf);
        // A global control is listed twice: in this panel, which owns it, and in the global
        // dialog, which refers to the same object. The test must stay in front, as it is what
        // ensures that GetGlobalDialog() isn't null.
        if (bIsGlobal(pRtf, pEngine))
            pEngine->GetGlobalDialog()->m_arGlobalRtfs.Add(pRtf);
    });
}

// The keywords from here to AddHeader follow one pattern: a null line is refused with a log entry,
// otherwise the control is read and added even when its reader fails. None of them binds a
// variable or feeds the random tester.
int DialogInfo::AddTrackbar(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddTrackbar -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arTrackBars);
}

int DialogInfo::AddUpDown(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddUpDown -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arUpDowns);
}

int DialogInfo::AddSplitt(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddSplitt -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arSplitters);
}

int DialogInfo::AddStatusBar(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddStatusBar -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arStatusBars);
}

int DialogInfo::AddCursor(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddCursor -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arCursors);
}

int DialogInfo::AddWave(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddWave -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arWaves);
}

// Bitmap lines become CNImage objects and end up in m_arImages, so look there for them.
int DialogInfo::AddBitmap(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddBitmap -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arImages);
}

int DialogInfo::AddIPAddress(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddIPAddress -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arIPAddresses);
}

int DialogInfo::AddMonthCalendar(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddMonthCalendar -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arMonthCalendars);
}

int DialogInfo::AddAnimation(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddAnimation -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arAnimations);
}

int DialogInfo::AddDateTimePicker(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddDateTimePicker -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arDateTimes);
}

int DialogInfo::AddHotkey(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddHotkey -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arHotKeys);
}

int DialogInfo::AddHeader(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddHeader -> !text -> return PRECONDITIONS_NOT_VALID");
    return iAddReadControl(szLine, m_arHeaders);
}

// Reads a message box, which needs the text after its line as well as the line itself. Both
// pszNextLine and the position it holds must be non-null, while pEngine is not checked and is
// stored as given.
int DialogInfo::AddMsgbox(char *szLine, char **pszNextLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddMsgbox -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddMsgbox -> !end -> return PRECONDITIONS_NOT_VALID");
    CNMessageBox *pBox = new CNMessageBox();
    // Set before reading, unlike in AddEdit and AddRtf, so the engine pointer is already in place
    // while the reader runs.
    pBox->m_pEngine = pEngine;
    int iResult = pBox->iReadScript(szLine, *pszNextLine);
    // The box joins the list whatever the reader returned, so a caller that sees an error still
    // finds the box there.
    m_arMessageBoxes.Add(pBox);
    return iResult;
}

// The engine may be null here: it is used only for the global test, and bIsGlobal answers false
// for a null engine.
int DialogInfo::AddListView(char *szLine, char **pszNextLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddListView -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddListView -> !end -> return PRECONDITIONS_NOT_VALID");
    CNListView *pListView = new CNListView();
    // The result is held back until the list view has been entered in its lists, so a failed read
    // is reported but doesn't remove the control.
    int iResult = pListView->iReadScript(szLine, *pszNextLine);
    m_arListViews.Add(pListView);
    m_arTestable.Add(pListView);
    if (bIsGlobal(pListView, pEngine))
        pEngine->GetGlobalDialog()->m_arGlobalListViews.Add(pListView);
    return iResult;
}

// Works as AddListView does, with the tree view's own lists: the owning one, the testable one and,
// for a global name, the one of the global dialog.
int DialogInfo::AddTreeView(char *szLine, char **pszNextLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddTreeView -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddTreeView -> !end -> return PRECONDITIONS_NOT_VALID");
    CNTreeView *pTreeView = new CNTreeView();
    int iResult = pTreeView->iReadScript(szLine, *pszNextLine);
    m_arTreeViews.Add(pTreeView);
    m_arTestable.Add(pTreeView);
    // The name is set by reading the script, so the global test can't move in front of
    // iReadScript.
    if (bIsGlobal(pTreeView, pEngine))
        pEngine->GetGlobalDialog()->m_arGlobalTreeViews.Add(pTreeView);
    return iResult;
}

// A block that fails to read adds no menu.
int DialogInfo::AddMenu(char *szLine, char **pszNextLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddMenu -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddMenu -> !end -> return PRECONDITIONS_NOT_VALID");
    // The unique_ptr owns the menu until the read has succeeded; the early return below then
    // deletes it, and no list has seen the pointer.
    std::unique_ptr<CNMenu> pMenu(new CNMenu);
    int iResult = pMenu->iReadScript(szLine, *pszNextLine);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    // This must come before the release() below, after which get() would return null and a null
    // entry would land in m_arTestable.
    m_arTestable.Add(pMenu.get());
    m_arMenus.Add(pMenu.release());
    return EVERYTHING_IS_OK;
}

// Follows the same rule as AddMenu: only a block that reads without error leaves a menu behind,
// and the result of a failed read is passed on.
int DialogInfo::AddRightMenu(char *szLine, char **pszNextLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddRightMenu -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddRightMenu -> !end -> return PRECONDITIONS_NOT_VALID");
    std::unique_ptr<CNRightMenu> pMenu(new CNRightMenu);
    int iResult = pMenu->iReadScript(szLine, *pszNextLine);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    m_arTestable.Add(pMenu.get());
    // Ownership moves from the unique_ptr to m_arRightMenus here.
    m_arRightMenus.Add(pMenu.release());
    return EVERYTHING_IS_OK;
}

// A panel has one table for its accelerators, not a control per line: the first line creates it
// and later lines are read into the same object.
int DialogInfo::AddAccelerator(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddAccelerator -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!m_pAccelerators)
        m_pAccelerators.reset(new CNKeyAccelerators(false));
    return m_pAccelerators->iReadScript(szLine);
}

// Does the same for a separate table, which is created with true instead of false; the two tables
// never share lines.
int DialogInfo::AddGlobalAccelerator(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddGlobalAccelerator -> !text -> return PRECONDITIONS_NOT_VALID");
    // Created on demand, so the pointer stays null for a panel without such lines, and code that
    // uses it must allow for that.
    if (!m_pGlobalAccelerators)
        m_pGlobalAccelerators.reset(new CNKeyAccelerators(true));
    return m_pGlobalAccelerators->iReadScript(szLine);
}

// The inner lines run up to END_GROUP_BOX, which must be the first "GROUP_BOX"
// text after the line: a plain GROUP_BOX there is a nested group box, which
// is not supported, so the box keeps an empty panel and the lines that
// follow belong to the enclosing panel.
int DialogInfo::AddGroupBox(char *szLine, char **pszNextLine, int *piNewIDNum, int *pbGroupCheck,
                            IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddGroupBox -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddGroupBox -> !end -> return PRECONDITIONS_NOT_VALID");
    if (!piNewIDNum || !pbGroupCheck)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddGroupBox -> !piNewIDNum || !pbGroupCheck -> return PRECONDITIONS_NOT_VALID");
    CNGroupBox *pGroupBox = new CNGroupBox();
    pGroupBox->iReadScript(szLine);
    // The inner panel is made before any of the returns below, so a box in the list has a panel
    // even when no inner lines are read.
    pGroupBox->m_pInnerPanel = new DialogInfo();
    DialogInfo *pPanel = pGroupBox->m_pInnerPanel;
    // The panel's geometry is the group box's, scaled already.
    if (pGroupBox->m_Size)
    {
        pPanel->m_Size = pGroupBox->m_Size;
        pPanel->m_iScaled = pGroupBox->m_iScaled;
    }
    // The box takes its id before its inner lines are read, so its number comes before theirs.
    // With the counter at 1005 the box gets 1005 and the inner lines start from 1006.
    pGroupBox->m_uId = static_cast<UINT>((*piNewIDNum)++);
    m_arGroupBoxes.Add(pGroupBox);
    if (bIsGlobal(pGroupBox, pEngine))
    {
        pEngine->GetGlobalDialog()->m_arGlobalGroupBoxes.Add(pGroupBox);
    }

    char *szRest = *pszNextLine;
    // The search finds the keyword inside END_GROUP_BOX too; the four characters in front of the
    // match tell the two cases apart.
    char *szFound = strstr(szRest, "GROUP_BOX");
    // With no such text left the box stays in the list with an empty panel, and the read position
    // is not moved.
    if (!szFound)
        return FUNCTION_ERROR;
    // The distance is tested first so that strncmp never reads in front of szRest. If
    // END_GROUP_BOX starts at offset 20, the match is at 24 and offsets 20 to 23 hold END_; a
    // match at offset 2 can't have the prefix and counts as a plain GROUP_BOX.
    if (szFound - szRest < 4 || strncmp(szFound - 4, "END_", 4) != 0)
        return EVERYTHING_IS_OK;
    // The end of the inner lines is given as a position, szFound, and not as a keyword, which is
    // NULL here; iReadFrame does it the other way round. The id counter and the group flag are
    // handed on, so inner controls continue the same numbering.
    if (!bReadLines(*pszNextLine, szRest + strlen(szRest), NULL, szFound, pPanel, pEngine,
                    piNewIDNum, pbGroupCheck))
        return LogReturn(FUNCTION_ERROR,
            "ERROR: DialogInfo::AddGroupBox -> panels nested deeper than MAX_PANEL_DEPTH -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

// A frame without END_FRAME stays in the list with no controls. The frame
// takes no id here: its id is the one its window receives at creation.
int DialogInfo::AddFrame(char *szLine, char **pszNextLine, int *piNewIDNum, int *pbGroupCheck,
                         IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddFrame -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddFrame -> !end -> return PRECONDITIONS_NOT_VALID");
    if (!piNewIDNum || !pbGroupCheck)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddFrame -> !piNewIDNum || !pbGroupCheck -> return PRECONDITIONS_NOT_VALID");
    // The frame is a DialogInfo like the panel that holds it, told apart by its kind. It joins
    // m_arFrames before it is read, so it has an owner on every return path.
    DialogInfo *pFrame = new DialogInfo();
    pFrame->m_iKind = KIND_FRAME;
    m_arFrames.Add(pFrame);
    return pFrame->iReadFrame(szLine, pszNextLine, piNewIDNum, pbGroupCheck, pEngine);
}

int DialogInfo::iReadFrame(char *szLine, char **pszNextLine, int *piNewIDNum, int *pbGroupCheck,
                           IControlHost *pEngine)
{
    m_bFocus = strstr(szLine, "FOCUS") ? 1 : 0;
    // A word after the keyword is the window kind; the name follows it.
    char *szSave = szLine;
    while (*szSave && *szSave != ' ')
        ++szSave;
    char *szWord = szSave;
    while (*szWord == ' ')
        ++szWord;
    m_csWindowKind = g_FrameWindowKinds.defaultKind.szWord;
    if (CNString::IsLetter(*szWord))
    {
        const WindowKind *pKind = MatchWindowKind(g_FrameWindowKinds, szWord);
        if (pKind)
            m_csWindowKind = pKind->szWord;
        szSave = szWord;
        while (*szSave && *szSave != ' ')
            ++szSave;
    }
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);
    if (bIsGlobal(this, pEngine))
    {
        pEngine->GetGlobalDialog()->m_arGlobalFrames.Add(this);
    }

    // The font line: the face in double quotes, the size and the weight.
    char *szFontLine = *pszNextLine;
    char *szOpen = szFontLine;
    while (*szOpen == ' ')
        ++szOpen;
    if (*szOpen == '"')
    {
        const char *szEnd = LineEnd(szFontLine);
        const char *szClose = FindCharInLine(szOpen + 1, '"');
        if (szClose)
        {
            m_csFontName.Copy(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
            const char *szNumbers = szClose + 1;
            bReadLineInt(szNumbers, szEnd, m_iFontSize);
            bReadLineInt(szNumbers, szEnd, m_iFontWeight);
        }
        else
            ReportSyntaxError(SYNTAX_MISSING_QUOTE, szOpen, NULL);
        *pszNextLine = NextLine(szFontLine);
    }

    if (!strstr(*pszNextLine, "END_FRAME"))
    {
        bReportScriptError(szLine, "FRAME without END_FRAME", "Error: Missing 'END_FRAME' !", "Syntax Error", BOX_OK);
        return FUNCTION_ERROR;
    }
    char *szEnd = *pszNextLine + strlen(*pszNextLine);
    if (!bReadLines(*pszNextLine, szEnd, "END_FRAME", NULL, this, pEngine, piNewIDNum, pbGroupCheck))
        return LogReturn(FUNCTION_ERROR,
            "ERROR: DialogInfo::AddFrame -> panels nested deeper than MAX_PANEL_DEPTH -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

int DialogInfo::AddBeforeDrawingAction(char *szLine, char **pszNextLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddBeforeDrawingAction -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddBeforeDrawingAction -> !end -> return PRECONDITIONS_NOT_VALID");
    return iReadDrawingBlock(szLine, "START_BEFORE_DRAWING", pszNextLine, m_csBeforeDrawing,
                             "Missing START_ACTION after START_BEFORE_DRAWING!",
                             "Missing FINISH_ACTION after START_BEFORE_DRAWING!");
}

int DialogInfo::AddExecuteAction(char *szLine, char **pszNextLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddExecuteAction -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddExecuteAction -> !end -> return PRECONDITIONS_NOT_VALID");
    return iReadDrawingBlock(szLine, "START_AFTER_DRAWING", pszNextLine, m_csAfterDrawing,
                             "Missing START_ACTION after START_AFTER_DRAWING!",
                             "Missing FINISH_ACTION after START_AFTER_DRAWING!");
}

// The block runs from the line after START_ACTION to the end of the line
// that holds FINISH_ACTION; a block that fails keeps the earlier one.
int DialogInfo::iReadDrawingBlock(const char *szLine, const char *szKeyword, char **pszNextLine, CNString &csBlock,
                                  const char *szMissingStart, const char *szMissingFinish)
{
    char *szRest = *pszNextLine;
    char *szStart = SkipNonGraphic(szRest, szRest + strlen(szRest));
    if (strncmp(szStart, "START_ACTION", strlen("START_ACTION")) != 0)
    {
        CNString csEnglish;
        csEnglish.Printf("DialogInfo::iReadDrawingBlock", "csEnglish", "%s not followed by START_ACTION", szKeyword);
        bReportScriptError(szLine, csEnglish.Ptr(), szMissingStart, "Syntax Error", BOX_OK);
        return FUNCTION_ERROR;
    }
    char *szFinish = strstr(szStart + strlen("START_ACTION"), "FINISH_ACTION");
    if (!szFinish)
    {
        CNString csEnglish;
        csEnglish.Printf("DialogInfo::iReadDrawingBlock", "csEnglish", "%s without FINISH_ACTION", szKeyword);
        bReportScriptError(szLine, csEnglish.Ptr(), szMissingFinish, "Syntax Error", BOX_OK);
        return FUNCTION_ERROR;
    }
    char *szBlock = NextLine(szStart);
    char *szBlockEnd = LineEnd(szFinish);
    if (szBlock < szBlockEnd)
        csBlock.Copy(szBlock, static_cast<long>(szBlockEnd - szBlock));
    else
        csBlock = "";
    *pszNextLine = NextLine(szFinish);
    return EVERYTHING_IS_OK;
}

int DialogInfo::iSaveTableBuffer(const char *szText)
{
    if (!szText)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::iSaveTableBuffer -> !text -> return PRECONDITIONS_NOT_VALID");
    m_csTableText = szText;
    m_szTableSource = szText;
    return EVERYTHING_IS_OK;
}
