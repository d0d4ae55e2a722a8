// The dialog description's lists: panel flags, lookups of controls by name,
// id and window, saving the values of the value controls, the window table.
#include "controls/DialogInfo.h"

#include "base/Log.h"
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
#include "controls/CNPager.h"
#include "controls/CNProgressBar.h"
#include "controls/CNProperty.h"
#include "controls/CNRebar.h"
#include "controls/CNRightMenu.h"
#include "controls/CNRtf.h"
#include "controls/CNSimulatedListBox.h"
#include "controls/CNSplitter.h"
#include "controls/CNStatusBar.h"
#include "controls/CNTable.h"
#include "controls/CNStatic.h"
#include "controls/CNTab.h"
#include "controls/CNTrackBar.h"
#include "controls/CNTreeView.h"
#include "controls/CNUpDown.h"
#include "controls/CNWave.h"
#include "controls/DialogInfoParse.h"
#include "controls/StyleWord.h"

#include <stdlib.h>

namespace
{
// The first control of the list that the test accepts, or NULL.
template <class List, class Test>
BaseControl *FindIn(const List &arList, Test bMatches)
{
    // Elements are tested in list order, so of two controls of one kind with the same name the one
    // declared first is returned. The list type is a template parameter because both the owning
    // lists and the non-owning lists of globals are searched here.
    for (int i = 0; i < arList.GetSize(); ++i)
        if (bMatches(arList[i]))
            return arList[i];
    return NULL;
}

// Each menu of the list, then its entries at every level.
template <class List, class Test>
BaseControl *FindInMenus(const List &arMenus, Test bMatches)
{
    for (int i = 0; i < arMenus.GetSize(); ++i)
    {
        // The menu itself is tested before its entries, and the whole of one menu is searched
        // before the next one is touched.
        if (bMatches(arMenus[i]))
            return arMenus[i];
        if (BaseControl *pItem = arMenus[i]->FindItem(bMatches))
            return pItem;
    }
    return NULL;
}

// Each group box of the list followed by its inner panel, then the frames of
// the other list with everything inside them.
template <class GroupBoxes, class Frames, class Test, class Inner>
BaseControl *FindInPanels(const GroupBoxes &arGroupBoxes, const Frames &arFrames, Test bMatches, Inner findInPanel)
{
    BaseControl *pFound = NULL;
    for (int i = 0; i < arGroupBoxes.GetSize(); ++i)
    {
        // A group box and its inner panel are separate objects, so the box is tested here and the
        // panel is left to findInPanel. The inner panel may be null, and then only the box can
        // match.
        CNGroupBox *pGroupBox = arGroupBoxes[i];
        if (bMatches(pGroupBox))
            return pGroupBox;
        if (pGroupBox->m_pInnerPanel && (pFound = findInPanel(pGroupBox->m_pInnerPanel)))
            return pFound;
    }
    // The frames are not tested with bMatches here: findInPanel runs the full lookup on the frame,
    // which starts by testing the frame itself.
    for (int i = 0; i < arFrames.GetSize(); ++i)
        if ((pFound = findInPanel(arFrames[i])))
            return pFound;
    return NULL;
}

// Each tab control and property sheet of the panel, followed by its pages
// with everything inside them.
template <class Test, class Inner>
BaseControl *FindInTabsAndSheets(DialogInfo &dialog, Test bMatches, Inner findInPanel)
{
    BaseControl *pFound = NULL;
    for (int i = 0; i < dialog.m_arTabs.GetSize(); ++i)
    {
        CNTab *pTab = dialog.m_arTabs[i];
        if (bMatches(pTab))
            return pTab;
        // Pages are searched whether or not their windows exist, so a lookup by name also finds a
        // control on a page that has not been shown yet.
        for (int j = 0; j < pTab->m_arPages.GetSize(); ++j)
            if ((pFound = findInPanel(pTab->m_arPages[j])))
                return pFound;
    }
    for (int i = 0; i < dialog.m_arProperties.GetSize(); ++i)
    {
        CNProperty *pSheet = dialog.m_arProperties[i];
        if (bMatches(pSheet))
            return pSheet;
        for (int j = 0; j < pSheet->m_arSheets.GetSize(); ++j)
            if ((pFound = findInPanel(pSheet->m_arSheets[j])))
                return pFound;
    }
    return NULL;
}

// The search order shared by the lookups by name, id and window: the
// panel's own control lists, then each group box followed by its inner
// panel, then the frames with everything inside them, then the waves and
// the pagers (the rebars come with the panel's own lists); last
// the global rich edits, group boxes and frames the panel lists, in the same
// way, and its global list views and tree views.
// The splitters and status bars of the panel.
template <class Test>
BaseControl *FindInLayoutControls(DialogInfo &dialog, Test bMatches)
{
    BaseControl *pFound = FindIn(dialog.m_arSplitters, bMatches);
    return pFound ? pFound : FindIn(dialog.m_arStatusBars, bMatches);
}

// bMatches judges a single control, while findInPanel repeats the same lookup inside a nested
// panel; together they let the lookups by name, id and window share one search order. That order
// decides between duplicates of different kinds: with a button and an edit both named "A" the
// button is returned, even when the edit was declared first.
template <class Test, class Inner>
BaseControl *FindControl(DialogInfo &dialog, Test bMatches, Inner findInPanel)
{
    // This is also the place where nested frames, pages and inner panels are matched themselves,
    // since the helpers pass them on without testing them.
    if (bMatches(&dialog))
        return &dialog;
    BaseControl *pFound = NULL;
    // Each assignment sits inside a short-circuiting condition, so the first hit ends the chain
    // and pFound keeps it; the later lists are then not searched.
    if ((pFound = FindIn(dialog.m_arListBoxes, bMatches)) || (pFound = FindIn(dialog.m_arSimulatedLists, bMatches)))
        return pFound;
    if ((pFound = FindIn(dialog.m_arStatics, bMatches)) || (pFound = FindIn(dialog.m_arButtons, bMatches)) ||
        (pFound = FindIn(dialog.m_arEdits, bMatches)) || (pFound = FindIn(dialog.m_arRtfs, bMatches)) ||
        (pFound = FindIn(dialog.m_arCombos, bMatches)) || (pFound = FindIn(dialog.m_arCheckBoxes, bMatches)) ||
        (pFound = FindIn(dialog.m_arImages, bMatches)) || (pFound = FindIn(dialog.m_arProgressBars, bMatches)) ||
        (pFound = FindIn(dialog.m_arMessageBoxes, bMatches)))
        return pFound;
    if ((pFound = FindIn(dialog.m_arTrackBars, bMatches)) || (pFound = FindIn(dialog.m_arDateTimes, bMatches)) ||
        (pFound = FindIn(dialog.m_arMonthCalendars, bMatches)) ||
        (pFound = FindIn(dialog.m_arIPAddresses, bMatches)) || (pFound = FindIn(dialog.m_arAnimations, bMatches)) ||
        (pFound = FindIn(dialog.m_arCursors, bMatches)) || (pFound = FindIn(dialog.m_arHotKeys, bMatches)) ||
        (pFound = FindIn(dialog.m_arHeaders, bMatches)) || (pFound = FindIn(dialog.m_arListViews, bMatches)) ||
        (pFound = FindIn(dialog.m_arTreeViews, bMatches)) || (pFound = FindInMenus(dialog.m_arMenus, bMatches)) ||
        (pFound = FindInMenus(dialog.m_arRightMenus, bMatches)) || (pFound = FindIn(dialog.m_arUpDowns, bMatches)))
        return pFound;
    if ((pFound = FindInLayoutControls(dialog, bMatches)) ||
        (pFound = FindInTabsAndSheets(dialog, bMatches, findInPanel)) || (pFound = dialog.FindInRebars(bMatches)))
        return pFound;
    if ((pFound = FindInPanels(dialog.m_arGroupBoxes, dialog.m_arFrames, bMatches, findInPanel)) ||
        (pFound = FindIn(dialog.m_arWaves, bMatches)))
        return pFound;
    if ((pFound = dialog.FindInPagers(bMatches)))
        return pFound;
    // The global lists are filled only in the engine's dialog of global controls. In other panels
    // they are empty and these last steps find nothing.
    if ((pFound = FindIn(dialog.m_arGlobalRtfs, bMatches)))
        return pFound;
    if ((pFound = FindInPanels(dialog.m_arGlobalGroupBoxes, dialog.m_arGlobalFrames, bMatches, findInPanel)))
        return pFound;
    if ((pFound = FindIn(dialog.m_arGlobalListViews, bMatches)))
        return pFound;
    return FindIn(dialog.m_arGlobalTreeViews, bMatches);
}
}

// The one radio group being collected, shared by all panels. It holds plain references, so a check
// box that is destroyed must be taken out of it first, which the DialogInfo destructor does.
CNRefArray<CNCheckBox> &CurrentRadioGroup()
{
    // Never destroyed, so that dialogs destroyed at exit can still leave it.
    static CNRefArray<CNCheckBox> *pGroup = new CNRefArray<CNCheckBox>;
    return *pGroup;
}

DialogInfo::DialogInfo()
    : m_bEnabled(1), m_csWindowKind("DIALOG"), m_bChild(1), m_bVisible(1), m_iFontSize(0),
      m_iFontWeight(0), m_iCharSet(238), m_iToolTipTime(-1), m_bGroupCheck(0), m_bCaptionAdjusted(0),
      m_iCaptionDifference(0), m_bFocus(0), m_phWindows(NULL), m_iWindowCount(0)
{
    // Set in the body because m_iKind belongs to the base class and cannot appear in this
    // constructor's initializer list.
    m_iKind = KIND_PANEL;
}

// A check box of this panel that is still waiting in an open radio group
// leaves it, so that a later END_GROUP never meets a destroyed control.
DialogInfo::~DialogInfo()
{
    // The body of a destructor runs before the members are destroyed, so the check boxes in
    // m_arCheckBoxes still exist while they are compared with the group's entries.
    CNRefArray<CNCheckBox> &arGroup = CurrentRadioGroup();
    for (int i = 0; i < m_arCheckBoxes.GetSize(); ++i)
        if (arGroup.Find(m_arCheckBoxes[i]) != -1)
            arGroup.Remove(m_arCheckBoxes[i]);
    // Frees the table that iAddWindow took from calloc, or does nothing when no window was
    // recorded. The windows named in it are not destroyed.
    free(m_phWindows);
}

int DialogInfo::iProcessStyle(char *&szSave)
{
    // The three words only clear flags that the constructor set to 1, so their order in the style
    // text does not matter and repeating one changes nothing.
    static const StyleWord<DialogInfo> s_aWords[] = {
        {"HIDE", STYLE_KEPT, 0, [](DialogInfo &panel, char *&) { panel.m_bVisible = 0; }},
        {"NOT_CHILD", STYLE_KEPT, 0, [](DialogInfo &panel, char *&) { panel.m_bChild = 0; }},
        {"DISABLE", STYLE_KEPT, 0, [](DialogInfo &panel, char *&) { panel.m_bEnabled = 0; }},
    };
    // The base class takes the words common to all controls first, then the panel's own table is
    // applied to the same text.
    BaseControl::iProcessStyle(szSave);
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

BaseControl *DialogInfo::GetBaseControl(const char *szControlName)
{
    if (!szControlName || !*szControlName)
        return LogReturn<BaseControl *>(NULL,
            "ERROR: DialogInfo::GetBaseControl -> !szControlName || !*szControlName-> return NULL");
    // The lambdas keep the caller's pointer without copying the text, which is enough because they
    // are used only during this call. Nested panels are searched through this same overload.
    return FindControl(
        *this, [szControlName](const BaseControl *p) { return p->m_csName == szControlName; },
        [szControlName](DialogInfo *pPanel) { return pPanel->GetBaseControl(szControlName); });
}

BaseControl *DialogInfo::GetBaseControl(UINT uId)
{
    // Zero is no usable id: the counter for a dialog's controls starts at FIRST_CONTROL_ID, 501.
    if (!uId)
        return LogReturn<BaseControl *>(NULL, "ERROR: DialogInfo::GetBaseControl -> !text -> return NULL");
    return FindControl(
        *this, [uId](const BaseControl *p) { return p->m_uId == uId; },
        [uId](DialogInfo *pPanel) { return pPanel->GetBaseControl(uId); });
}

BaseControl *DialogInfo::GetBaseControl(HWND hControl)
{
    // A null handle would match the first control that has no window, such as a wave, so it is
    // turned away before the search.
    if (!hControl)
        return NULL;
    return FindControl(
        *this, [hControl](const BaseControl *p) { return p->m_hWnd == hControl; },
        [hControl](DialogInfo *pPanel) { return pPanel->GetBaseControl(hControl); });
}

// Saves this panel and the panels nested in it, but not the pages of tab controls and property
// sheets; those are left to SaveCreatedPages.
void DialogInfo::SaveValues(bool bWithGroupBoxes)
{
    for (int i = 0; i < m_arEdits.GetSize(); ++i)
        m_arEdits[i]->Save();
    for (int i = 0; i < m_arRtfs.GetSize(); ++i)
        m_arRtfs[i]->Save();
    for (int i = 0; i < m_arCheckBoxes.GetSize(); ++i)
        m_arCheckBoxes[i]->Save();
    for (int i = 0; i < m_arCombos.GetSize(); ++i)
        m_arCombos[i]->Save();
    SaveRebarCombos();
    for (int i = 0; i < m_arListBoxes.GetSize(); ++i)
        m_arListBoxes[i]->Save();
    // Frames are saved in either case, and the flag goes with them, so it also decides about the
    // group boxes inside the frames.
    for (int i = 0; i < m_arFrames.GetSize(); ++i)
        m_arFrames[i]->SaveValues(bWithGroupBoxes);
    if (!bWithGroupBoxes)
        return;
    for (int i = 0; i < m_arGroupBoxes.GetSize(); ++i)
        if (m_arGroupBoxes[i]->m_pInnerPanel)
            m_arGroupBoxes[i]->m_pInnerPanel->SaveValues(true);
}

void DialogInfo::SaveCreatedPages()
{
    for (int i = 0; i < m_arTabs.GetSize(); ++i)
    {
        CNTab *pTab = m_arTabs[i];
        // A handle can outlive its window, so a non-null value is not enough. Without a live tab
        // control its pages have no controls to read values from.
        if (!pTab->m_hWnd || !IsWindow(pTab->m_hWnd))
            continue;
        for (int j = 0; j < pTab->m_arPages.GetSize(); ++j)
        {
            pTab->m_arPages[j]->SaveValues(true);
            // SaveValues does not enter pages, so tab controls and sheets placed on this page need
            // a call of their own.
            pTab->m_arPages[j]->SaveCreatedPages();
        }
    }
    for (int i = 0; i < m_arProperties.GetSize(); ++i)
    {
        CNProperty *pSheet = m_arProperties[i];
        for (int j = 0; j < pSheet->m_arSheets.GetSize(); ++j)
        {
            DialogInfo *pPage = pSheet->m_arSheets[j];
            // Tested for each page, unlike the tab control's single test: a property sheet creates
            // a page's window only when the page is first shown, so some pages may have none.
            if (!pPage->m_hWnd || !IsWindow(pPage->m_hWnd))
                continue;
            pPage->SaveValues(true);
            pPage->SaveCreatedPages();
        }
    }
}

namespace
{
// The panel's menus of the one kind, then those of its group boxes' inner
// panels and of its frames.
template <class Menus>
CNBaseMenu *VisitMenus(DialogInfo &panel, Menus DialogInfo::*pList, const std::function<bool(CNBaseMenu *)> &bVisit)
{
    // The member pointer selects the list, so the same walk serves menu bars and context menus and
    // stays on the chosen kind in nested panels. A visitor that returns false each time sees all
    // the menus of the walk.
    const auto &arMenus = panel.*pList;
    for (int i = 0; i < arMenus.GetSize(); ++i)
        if (bVisit(arMenus[i]))
            return arMenus[i];
    CNBaseMenu *pFound = NULL;
    for (int i = 0; i < panel.m_arGroupBoxes.GetSize(); ++i)
    {
        DialogInfo *pInner = panel.m_arGroupBoxes[i]->m_pInnerPanel;
        if (pInner && (pFound = VisitMenus(*pInner, pList, bVisit)))
            return pFound;
    }
    for (int i = 0; i < panel.m_arFrames.GetSize(); ++i)
        if ((pFound = VisitMenus(*panel.m_arFrames[i], pList, bVisit)))
            return pFound;
    return NULL;
}
}

CNBaseMenu *DialogInfo::FindMenu(const std::function<bool(CNBaseMenu *)> &bVisit)
{
    // Two complete walks, not one mixed walk: a menu bar deep inside a frame is visited before a
    // context menu of this panel itself.
    CNBaseMenu *pFound = VisitMenus(*this, &DialogInfo::m_arMenus, bVisit);
    return pFound ? pFound : VisitMenus(*this, &DialogInfo::m_arRightMenus, bVisit);
}

void DialogInfo::CollectAccelerators(CNRefArray<CNKeyAccelerators> &arTables)
{
    // Tables are appended to what arTables already holds, outer panel before inner ones. The
    // panels keep ownership, so the collected references are valid only while the panels live.
    if (m_pAccelerators)
        arTables.Add(m_pAccelerators.get());
    for (int i = 0; i < m_arGroupBoxes.GetSize(); ++i)
        if (m_arGroupBoxes[i]->m_pInnerPanel)
            m_arGroupBoxes[i]->m_pInnerPanel->CollectAccelerators(arTables);
    for (int i = 0; i < m_arFrames.GetSize(); ++i)
        m_arFrames[i]->CollectAccelerators(arTables);
}

int DialogInfo::iAddWindow(HWND hWnd)
{
    // Checked before anything is written: with 2047 windows recorded the next one goes into slot
    // 2047 and the count becomes 2048, and the call after that is refused.
    if (m_iWindowCount >= MAX_DIALOG_WINDOWS)
        return LogReturn(FUNCTION_ERROR,
            "ERROR: DialogInfo::iAddWindow -> m_iWindowCount >= MAX_DIALOG_WINDOWS -> return FUNCTION_ERROR");
    if (!m_phWindows)
    {
        // The table is allocated once at its full size and never grows. If the allocation fails
        // the pointer stays null and the count is unchanged, so a later call tries again.
        m_phWindows = static_cast<HWND *>(calloc(MAX_DIALOG_WINDOWS, sizeof(HWND)));
        if (!m_phWindows)
            return LogReturn(FUNCTION_ERROR,
                "ERROR: DialogInfo::iAddWindow -> !m_phWindows -> return FUNCTION_ERROR");
    }
    m_phWindows[m_iWindowCount++] = hWnd;
    return EVERYTHING_IS_OK;
}

HWND DialogInfo::GetWindow(int iIndex) const
{
    // This range check also covers the table that is not allocated yet: the count is then 0 and
    // every index is refused before m_phWindows is read.
    if (iIndex < 0 || iIndex >= m_iWindowCount)
        return NULL;
    return m_phWindows[iIndex];
}

void DialogInfo::ClearWindows()
{
    // Only the count is reset. The memory is kept for the next windows, and the old handles left
    // in it are out of reach of GetWindow until they are overwritten.
    m_iWindowCount = 0;
}
