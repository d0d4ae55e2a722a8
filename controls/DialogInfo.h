// A parsed dialog body, or a nested panel (a FRAME, the inside of a
// GROUP_BOX, the pages of tab controls and property sheets): one owning list
// of controls per kind, the dialog-level blocks, the radio groups. It is
// itself a control, so a panel can be laid out, shown and hidden like one.
#pragma once

#include "base/CNArray.h"
#include "base/CNRefArray.h"
#include "controls/BaseControl.h"
#include "controls/PanelDepth.h"

#include <functional>
#include <memory>

class IControlHost;
class IScriptReport;
class CNAnimation;
class CNButton;
class CNCheckBox;
class CNCombo;
class CNCursor;
class CNDateTime;
class CNEdit;
class CNGroupBox;
class CNBaseMenu;
class CNHeader;
class CNHotKey;
class CNIPAddress;
class CNImage;
class CNKeyAccelerators;
class CNListBox;
class CNListView;
class CNMenu;
class CNMenuItem;
class CNMessageBox;
class CNMonthCalendar;
class CNPager;
class CNProperty;
class CNProgressBar;
class CNRebar;
class CNRightMenu;
class CNRtf;
class CNSplitter;
class CNStatusBar;
class CNTable;
class CNSimulatedListBox;
class CNStatic;
class CNTab;
class CNTrackBar;
class CNTreeView;
class CNUpDown;
class CNWave;

// Kinds of syntax error that the readers of a script report.
enum
{
    SYNTAX_MISSING_APOSTROPHE = 0,
    SYNTAX_MISSING_QUOTE = 1,
    SYNTAX_MISSING_COLON = 2,
    SYNTAX_MISSING_PARENTHESIS = 3,
    SYNTAX_WRONG_ID = 4,
    SYNTAX_MISSING_COMMA = 5,
    SYNTAX_MISSING_END = 6,
    SYNTAX_MISSING_MARKER = 7,
    SYNTAX_UNEXPECTED_END = 8
};

// The first id the parse-time counter hands out in a dialog.
const int FIRST_CONTROL_ID = 501;
// The last id of a dialog's controls that raise notifications and commands.
const int LAST_CONTROL_ID = 1999;
// The controls of property-sheet page n take ids from FIRST_SHEET_PAGE_ID +
// SHEET_PAGE_ID_STEP * n on.
const int FIRST_SHEET_PAGE_ID = 10000;
const int SHEET_PAGE_ID_STEP = 100;

// Whether an id is one of a control of the dialog and its panels, and
// whether it is one of those or of a control on a property-sheet page.
inline bool bIsDialogControlId(unsigned long long uId)
{
    return uId >= static_cast<unsigned long long>(FIRST_CONTROL_ID) &&
           uId <= static_cast<unsigned long long>(LAST_CONTROL_ID);
}
inline bool bIsControlId(unsigned long long uId)
{
    return bIsDialogControlId(uId) || uId >= static_cast<unsigned long long>(FIRST_SHEET_PAGE_ID);
}

// The most windows a dialog records in its window table. Windows created
// beyond it are not recorded (each refusal is logged); they still exist and
// are found through their control objects.
const int MAX_DIALOG_WINDOWS = 2048;


class DialogInfo : public BaseControl
{
public:
    DialogInfo();
    ~DialogInfo() override;

    // HIDE, NOT_CHILD and DISABLE clear the visible, child and enabled
    // flags; BACKGROUND(r,g,b) sets the background brush.
    int iProcessStyle(char *&szSave) override;

    // --- reading a body ---------------------------------------------------
    // Reads the lines of a body into this panel: szBody is a private,
    // writable text that the readers cut in place, read up to its
    // terminating zero. The id counter (501 for a new dialog) and the
    // radio-group flag are shared with nested panels. A TABLE_START line
    // leaves the table text in m_csTableText for the table layout.
    int iReadBody(char *szBody, IControlHost *pEngine, int &iNewIDNum, int &bGroupCheck);

    // Classifies one body line (ptrFind: cut at its end, leading blanks
    // skipped) by the keyword table and runs its reader into Dialog.
    // *szDialog is the start of the next line; readers of multi-line
    // controls move it past the lines they consume.
    static int iAddControls(char **szDialog, char *ptrFind, int *iNewIDNum, int *bGroupCheck,
                            DialogInfo *Dialog, IControlHost *pEngine);
    // Reads the lines from szNext on into pPanel, never beyond szEnd. Stops
    // after the line that begins with szStopWord (when given), or once the
    // line that holds szStopAfter (when given) has been read; szNext is left
    // at the start of the next line. False, with nothing read, when panels
    // are nested MAX_PANEL_DEPTH deep already.
    static bool bReadLines(char *&szNext, char *szEnd, const char *szStopWord,
                           const char *szStopAfter, DialogInfo *pPanel, IControlHost *pEngine,
                           int *piNewIDNum, int *pbGroupCheck);

    // The words and the log line of a block of pages (a tab control's, a
    // property sheet's).
    struct PageBlock
    {
        const char *szEndBlock;             // the line that ends the block
        const char *szEndPage;              // the line that ends a page
        bool (*bIsPageLine)(const char *);  // whether a line opens a page
        const char *szTooDeepLine;          // logged when a page nests too deep
    };
    // Reads the lines of a block of pages from szNextLine on, never beyond
    // the end of the text: each page line is handed to newPage, which reads
    // it into a new page of its container; the page's lines follow up to
    // its end line, then its table is parsed. True, with szNextLine after
    // the block's end line, once that line is read; false at the end of the
    // text, reported as an unexpected end at szBlockLine.
    static bool bReadPageBlock(char *szBlockLine, char *&szNextLine, const PageBlock &block,
                               const std::function<DialogInfo *(char *szPageLine)> &newPage,
                               IControlHost *pEngine, int *piNewIDNum, int *pbGroupCheck);

    // --- the add operations, one per keyword --------------------------------
    // Each creates the control, runs its reader on the line, and appends the
    // control to its list (and to the testable list for the kinds the random
    // tester exercises). Multi-line controls also take the next-line cursor;
    // value controls bind the variable of their name through the engine.
    int AddButton(char *szLine);
    int AddStatic(char *szLine);
    int AddProgress(char *szLine);
    int AddChecBox(char *szLine, IControlHost *pEngine);
    int AddEdit(char *szLine, IControlHost *pEngine);
    int AddListBox(char *szLine, IControlHost *pEngine);
    int AddListBoxSim(char *szLine, IControlHost *pEngine);
    int AddCombo(char *szLine, IControlHost *pEngine);
    // A global rich edit also joins the engine's dialog of global controls.
    int AddRtf(char *szLine, IControlHost *pEngine);
    int AddTrackbar(char *szLine);
    int AddUpDown(char *szLine);
    int AddCursor(char *szLine);
    int AddWave(char *szLine);
    int AddBitmap(char *szLine);
    int AddIPAddress(char *szLine);
    int AddMonthCalendar(char *szLine);
    int AddAnimation(char *szLine);
    int AddDateTimePicker(char *szLine);
    int AddHotkey(char *szLine);
    int AddHeader(char *szLine);
    int AddMsgbox(char *szLine, char **pszNextLine, IControlHost *pEngine);
    // LISTVIEW and TREE_VIEW read their ROW and ITEM lines up to their END_
    // line; a global one is also listed in the engine's dialog of global
    // controls.
    int AddListView(char *szLine, char **pszNextLine, IControlHost *pEngine);
    int AddTreeView(char *szLine, char **pszNextLine, IControlHost *pEngine);
    int AddMenu(char *szLine, char **pszNextLine);
    // REBAR reads its TOOLBAR blocks up to END_REBAR and binds the toolbars'
    // combos to their variables; it is also a control the random tester
    // exercises.
    int AddRebar(char *szLine, char **pszNextLine, IControlHost *pEngine);
    // PAGER takes the next line as the declaration of its child.
    int AddPager(char *szLine, char **pszNextLine);
    int AddRightMenu(char *szLine, char **pszNextLine);
    // ACCELERATOR: an entry of the panel's table, created by the first line.
    int AddAccelerator(char *szLine);
    // GLOBAL_ACCELERATOR, on the engine's dialog: an entry of its global table.
    int AddGlobalAccelerator(char *szLine);
    // GROUP_BOX and FRAME read their inner lines into their panel with the
    // dialog's id counter and radio-group flag.
    int AddGroupBox(char *szLine, char **pszNextLine, int *piNewIDNum, int *pbGroupCheck,
                    IControlHost *pEngine);
    int AddFrame(char *szLine, char **pszNextLine, int *piNewIDNum, int *pbGroupCheck,
                 IControlHost *pEngine);
    // START_BEFORE_DRAWING and START_AFTER_DRAWING: the block from the line
    // after START_ACTION to the end of the FINISH_ACTION line replaces an
    // earlier block of its kind.
    int AddBeforeDrawingAction(char *szLine, char **pszNextLine);
    int AddExecuteAction(char *szLine, char **pszNextLine);
    // TABLE_START: keeps a copy of the rest of the body as the table text.
    int iSaveTableBuffer(const char *szText);
    // SPLITTER and STATUS_BAR lines.
    int AddSplitt(char *szLine);
    int AddStatusBar(char *szLine);

    // --- the table layout -------------------------------------------------------
    // Reads the table text (then released) into the panel's table. Without
    // a text EVERYTHING_IS_OK and the table stays as it is; a text that is
    // no table leaves the panel without one (FUNCTION_ERROR, reported).
    int iParseTable();
    // Looks the table's names up among the panel's controls, which now
    // exist: each found control is marked as placed by the table and reads
    // its anchor and margins.
    int iBindTable();
    bool bHasTable() const;
    // Lays the table out in the rectangle (client coordinates of the window
    // the controls live in); without a table nothing moves.
    int iLayoutTable(int x, int y, int cx, int cy);
    // Moves the table's boundary at a splitter dropped at rcBar (client
    // coordinates of the window of the last layout); FUNCTION_ERROR, with
    // nothing changed, when the table cannot (or there is none).
    int iResizeTableBySplitter(BaseControl *pSplitter, bool bHorizontal, const RECT &rcBar);

    // --- the window of a FRAME ---------------------------------------------
    // Creates the frame's window of szClassName (NULL: "FrameWizardClass")
    // with the style of its window kind, a child of hParent unless NOT_CHILD
    // or POPUP, visible unless HIDE; the engine is its creation parameter and
    // pFont (the dialog's fonts) gives it the normal font. The frame takes
    // the next value of the creation-time id counter, which a child window
    // also carries as its control id. A global frame takes over the window
    // of its global entry. A window that cannot be created is logged; the
    // result is EVERYTHING_IS_OK all the same.
    int iCreate(int &iNewIDNum, const char *szClassName, HWND hParent, IControlHost *pEngine,
                CNFont *pFont = NULL);

    // Whether a control is global: its name holds the engine's global
    // marker, whatever the case, and the engine keeps a dialog of global
    // controls.
    static bool bIsGlobal(const BaseControl *pControl, const IControlHost *pEngine);
    // The first global control of a list with that name, or NULL: the entry
    // whose window a global control takes over.
    template <class T>
    static T *FirstOfName(const CNRefArray<T> &arGlobal, const CNString &csName)
    {
        for (int i = 0; i < arGlobal.GetSize(); ++i)
            if (arGlobal[i]->m_csName == csName.Ptr())
                return arGlobal[i];
        return NULL;
    }

    // --- lookups --------------------------------------------------------------
    // The panel itself, then its controls, its group boxes' inner panels and
    // its frames, then the global group boxes and frames it lists; the first
    // match wins. Names are compared exactly.
    BaseControl *GetBaseControl(const char *szControlName);
    BaseControl *GetBaseControl(UINT uId);
    BaseControl *GetBaseControl(HWND hControl);

    // The rebars, each followed by its toolbars, their items and the
    // items' combos; then the pagers, each followed by its child: the first
    // that bMatches accepts, or NULL.
    BaseControl *FindInRebars(const std::function<bool(const BaseControl *)> &bMatches) const;
    BaseControl *FindInPagers(const std::function<bool(const BaseControl *)> &bMatches) const;

    // Writes the values of the value controls (edit fields, rich edits with
    // REMEMBER, check boxes, combos, list fields, and the other value
    // controls as they exist) into their variable records: this panel, then
    // its frames, and with bWithGroupBoxes the inner panels of its group boxes.
    void SaveValues(bool bWithGroupBoxes);
    // Writes the values of the pages whose controls exist: every page of a
    // tab control that has its window, every sheet page that has its window;
    // of this panel and, through them, of the pages inside pages.
    void SaveCreatedPages();

    // --- menus and accelerators -------------------------------------------------
    // The menu bars of this panel and of its panels (group boxes' and
    // frames', in the lookup order), then their context menus: the first
    // menu bVisit accepts, or NULL.
    CNBaseMenu *FindMenu(const std::function<bool(CNBaseMenu *)> &bVisit);
    // The accelerator tables of this panel and of its panels, in that order.
    void CollectAccelerators(CNRefArray<CNKeyAccelerators> &arTables);

    // --- the window table -------------------------------------------------------
    // Records a window created for the dialog; FUNCTION_ERROR (logged) when
    // the table holds MAX_DIALOG_WINDOWS already.
    int iAddWindow(HWND hWnd);
    int GetWindowCount() const { return m_iWindowCount; }
    HWND GetWindow(int iIndex) const;
    // Forgets the recorded windows (their dialog has been left).
    void ClearWindows();

    // --- syntax-error reports -----------------------------------------------------
    // Registers the script text that the readers work on (and the file it
    // came from, or NULL), so that a syntax error names the file and line.
    // The lines are counted in a copy taken now, so the text is to be
    // registered as the readers will see it.
    static void SetupForErrorReport(const char *szBuffer, const char *szFileName);
    // Shows the syntax-error box for an error of the kind at szPosition, a
    // pointer into the registered text (or NULL); szName fills the "%s" of
    // the kinds that name a missing word.
    static void ReportSyntaxError(int iKind, const char *szPosition, const char *szName);
    // Releases what SetupForErrorReport holds.
    static void CloseErrorReport();
    // Sends every report to pReport instead of a box (NULL: boxes again) and
    // hands back the previous receiver.
    static IScriptReport *SetScriptReport(IScriptReport *pReport);
    // Reports a structural error of the script at szPosition (a pointer into
    // the registered text, or NULL): to the installed receiver, with
    // szEnglish; without one, as the box szBoxText with the caption. Tells
    // whether a receiver took it, so that a reader whose error would end the
    // program can end only the load instead.
    static bool bReportScriptError(const char *szPosition, const char *szEnglish, const char *szBoxText,
                                   const char *szCaption, unsigned int uType);
    // Reports a body line whose keyword no control knows, which the body
    // loop passes over in silence; only an installed receiver hears of it.
    static void ReportUnknownLine(const char *szLine);
    // Reports a questionable text that the readers take as it is; only an
    // installed receiver hears of it.
    static void ReportScriptWarning(const char *szPosition, const char *szText);

    int m_bEnabled;               // 0 when the style list holds DISABLE
    CNString m_csTableText;       // body text from TABLE_START on, until laid out
    const char *m_szTableSource = NULL;  // where that text was copied from, for the lines of its errors
    CNString m_csWindowKind;      // "DIALOG", "WINDOW", "DIALOG_SYS", "POPUP", "FLAT", ...
    int m_bChild;                 // 0 when the style list holds NOT_CHILD
    int m_bVisible;               // 0 when the style list holds HIDE
    CNString m_csFontName;        // the font line's face, or a null string
    int m_iFontSize;
    int m_iFontWeight;
    int m_iCharSet;               // 238 unless the header's font line gives one
    CNString m_csFlowText;        // the text after the body's END (top-level dialogs)
    CNString m_csBeforeDrawing;   // START_BEFORE_DRAWING block, or a null string
    CNString m_csAfterDrawing;    // START_AFTER_DRAWING block, or a null string
    int m_iToolTipTime;           // initial tooltip delay in ms, -1 for the default
    int m_bGroupCheck;            // set by a GROUP statement

    // The control lists, in declaration order within each kind; each owns
    // its controls.
    CNArray<CNStatic> m_arStatics;
    CNArray<CNProgressBar> m_arProgressBars;
    CNArray<CNButton> m_arButtons;
    CNArray<CNCheckBox> m_arCheckBoxes;
    CNArray<CNImage> m_arImages;
    CNArray<CNEdit> m_arEdits;
    CNArray<CNRtf> m_arRtfs;
    CNArray<CNCombo> m_arCombos;
    CNArray<CNListBox> m_arListBoxes;
    CNArray<CNUpDown> m_arUpDowns;
    CNArray<CNIPAddress> m_arIPAddresses;
    CNArray<CNMonthCalendar> m_arMonthCalendars;
    CNArray<CNHeader> m_arHeaders;
    CNArray<CNDateTime> m_arDateTimes;
    CNArray<CNHotKey> m_arHotKeys;
    CNArray<CNGroupBox> m_arGroupBoxes;
    CNArray<CNTrackBar> m_arTrackBars;
    CNArray<CNAnimation> m_arAnimations;
    CNArray<CNMessageBox> m_arMessageBoxes;
    CNArray<CNWave> m_arWaves;
    CNArray<CNCursor> m_arCursors;
    CNArray<DialogInfo> m_arFrames;
    CNArray<CNSimulatedListBox> m_arSimulatedLists;
    CNArray<CNTreeView> m_arTreeViews;
    CNArray<CNListView> m_arListViews;
    CNArray<CNMenu> m_arMenus;
    CNArray<CNRightMenu> m_arRightMenus;
    CNArray<CNStatusBar> m_arStatusBars;
    CNArray<CNSplitter> m_arSplitters;
    // The tab controls and property sheets, each owning its pages.
    CNArray<CNTab> m_arTabs;
    CNArray<CNProperty> m_arProperties;
    CNArray<CNRebar> m_arRebars;
    CNArray<CNPager> m_arPagers;
    // The panel's table of ACCELERATOR lines, and (the engine's dialog
    // only) the table of GLOBAL_ACCELERATOR lines; each made by its first line.
    std::unique_ptr<CNKeyAccelerators> m_pAccelerators;
    std::unique_ptr<CNKeyAccelerators> m_pGlobalAccelerators;
    // The controls the random GUI tester may exercise, in declaration order.
    CNRefArray<BaseControl> m_arTestable;
    // The global rich edits, group boxes and frames, in reading order, which
    // only the engine's own dialog of global controls lists; their dialogs
    // own them.
    CNRefArray<CNRtf> m_arGlobalRtfs;
    CNRefArray<CNGroupBox> m_arGlobalGroupBoxes;
    CNRefArray<DialogInfo> m_arGlobalFrames;
    // The global list views and tree views, likewise.
    CNRefArray<CNListView> m_arGlobalListViews;
    CNRefArray<CNTreeView> m_arGlobalTreeViews;

    CNString m_csFlags;           // the header's flag text (top-level dialogs)
    int m_bCaptionAdjusted;       // the height was corrected for the caption height
    int m_iCaptionDifference;     // the system's caption height less the designed one
    int m_bFocus;                 // the FRAME line holds FOCUS

private:
    // The frame's own new window, for iCreate.
    void CreateFrameWindow(const char *szClass, HWND hParent, IControlHost *pEngine, CNFont *pFont);
    // Reads the FRAME line and the frame's lines into this new frame.
    int iReadFrame(char *szLine, char **pszNextLine, int *piNewIDNum, int *pbGroupCheck,
                   IControlHost *pEngine);
    // The combos of the rebars' toolbars write their values.
    void SaveRebarCombos();
    // The part of START_BEFORE_DRAWING and START_AFTER_DRAWING they share;
    // szLine is the line of the keyword szKeyword.
    static int iReadDrawingBlock(const char *szLine, const char *szKeyword, char **pszNextLine, CNString &csBlock,
                                 const char *szMissingStart, const char *szMissingFinish);

    std::unique_ptr<CNTable> m_pTable;   // the table layout, or none
    HWND *m_phWindows;            // the window table, allocated on first use
    int m_iWindowCount;
};
