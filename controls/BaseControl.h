// The base of every control of a dialog description, and of DialogInfo
// itself: what all controls share (name, caption, geometry, style text,
// colours, tooltip, action text, window, id), the readers of a control line,
// the writers that render it back, the geometry scaling, and the thirteen
// virtual operations through which the engine treats all controls alike.
#pragma once

#include "base/CNString.h"
#include "controls/Anchor.h"

#include <windows.h>

#include <optional>

class CNFont;

// Kind codes: which class a control is, and so which events it raises.
enum
{
    KIND_BUTTON = 0,
    KIND_STATIC = 1,
    KIND_EDIT = 2,
    KIND_RTF = 3,
    KIND_COMBO = 4,
    KIND_CHECKBOX = 6,
    KIND_LISTBOX = 7,
    KIND_IMAGE = 8,
    KIND_GROUPBOX = 9,
    KIND_TRACKBAR = 10,
    KIND_PROGRESSBAR = 11,
    KIND_DATETIME = 12,
    KIND_MONTHCALENDAR = 13,
    KIND_IPADDRESS = 14,
    KIND_ANIMATION = 15,
    KIND_MESSAGEBOX = 16,
    KIND_STATUSBAR = 17,
    KIND_CURSOR = 18,
    KIND_HOTKEY = 19,
    KIND_ACCELERATORS = 20,
    KIND_HEADER = 21,
    KIND_LISTVIEW = 22,
    KIND_TREEVIEW = 23,
    KIND_MENU = 24,
    KIND_RIGHTMENU = 25,
    KIND_REBAR = 26,
    KIND_UPDOWN = 27,
    KIND_TAB = 28,
    KIND_PROPERTY = 29,
    KIND_FRAME = 30,
    KIND_WAVE = 31,
    KIND_PAGER = 32,
    KIND_DIALOG = 33,
    KIND_SPLITTER = 34,
    KIND_BASE = 1000,  // also CNSimulatedListBox
    KIND_TOOLBAR = 1001,
    KIND_TOOLBAR_ITEM = 1002,
    KIND_PANEL = 1003
};

// A control's geometry: x, y, width, height and four further values that
// some controls use; pixels at 96 logical pixels per inch before scaling.
struct ControlGeometry
{
    enum { X = 0, Y = 1, WIDTH = 2, HEIGHT = 3, COUNT = 8 };
    int aiValue[COUNT];
};

// The event suffix a control of a kind raises for a command notification
// code ("_OnClick", ...), or NULL when that kind raises no such event.
const char *GetEventSuffix(int iKind, int iNotification);

class BaseControl
{
public:
    BaseControl();

    // --- the thirteen virtual operations, in slot order -------------------
    virtual ~BaseControl();
    // Copies the eight values and scales them once (unless NO_LOGPIXELS is
    // in the style text).
    virtual void SetSize(const ControlGeometry *pSize);
    // Renders the control as one line of a dialog description into csScript
    // (replacing its content); the base renders nothing.
    virtual int iWriteScript(CNString &csScript);
    // Translates the style text into window styles and colours; the base
    // does the colours. szSave is the reading cursor.
    virtual int iProcessStyle(char *&szSave);
    // A new object of the same class holding a copy of every member.
    virtual BaseControl *Clone();
    virtual void Show();
    virtual void ShowCmd(int iCmdShow);
    virtual void Hide();
    virtual void Disable();
    virtual void Enable();
    virtual BOOL IsEnabled();
    virtual BOOL IsVisible();
    // Moves the window to the geometry and repaints it.
    virtual int Resize();

    // --- readers of a control line ----------------------------------------
    // Each takes the reading cursor, a pointer into the current line (which
    // ends at its first line break or terminating zero), advances it, and
    // never reads past the end of the line.
    int iAddControlVariable(char *&szSave);
    int iAddControlCaption(char *&szSave);
    int iAddToolTip(char *&szSave);
    int iAddSize(char *&szSave);
    int iAddStyle(char *&szSave);
    int iReadAction(char *&szSave);
    int iAddSingleLineAction(char *&szSave);
    int iReadLayoutStyle();
    // One quoted piece from the next double quote on the line, escapes
    // resolved as in a caption, with no joining of adjacent pieces:
    // EVERYTHING_IS_OK; FUNCTION_ERROR, the cursor kept, when the line holds
    // no double quote; SYNTAX_ERROR (reported) when the closing quote is
    // missing, the cursor then past the opening one.
    int iReadQuotedPiece(char *&szSave, CNString &csText);
    // The start of a class's iReadScript: szSave at the start of the class
    // lines, and the name read. PRECONDITIONS_NOT_VALID, reported in the
    // name of szClassName, when there are no class lines.
    int iReadLineStart(const char *szClassName, char *szClassLines, char *&szSave);
    // The end of the line as most classes read it: the geometry, the style
    // text and the action, then the style text translated; the result of
    // reading the action.
    int iReadLineEnd(char *&szSave);

    // --- writers, appending to a line of the dialog description -----------
    int iWriteControlVariable(CNString &csScript);
    int iWriteControlCaption(CNString &csScript);
    int iWriteToolTip(CNString &csScript);
    int iWriteSize(CNString &csScript);
    int iWriteStyle(CNString &csScript);
    int iWriteAction(CNString &csScript);
    int iWriteFileName(CNString &csScript);

    // Replaces a picture path by the first existing file of the picture search
    // (a name holding "IDB_" is a bitmap resource and stays as it is).
    static void ResolvePicturePath(CNString &csPath);
    // A file of the "pict" folder of the current folder: the current folder,
    // "\pict\" and the name; the name itself when the current folder is not
    // known.
    static CNString PictFolderPath(const char *szName);
    // Gives the window one of the dialog's five fonts, chosen by the style text.
    void SetControlFont(CNFont *pFont);
    // The font the style text chooses: the first of ITALIC, UNDERLINE,
    // BIGBOLD and BOLD found (BOLD is found inside BIGBOLD), else the normal one.
    HFONT GetStyleFont(const CNFont *pFont) const;
    // Whether the style text holds one of those font words.
    bool bHasFontWord() const;

    // The screen's vertical logical pixels per inch divided by 96, computed
    // once at start-up; tests set other values.
    static float GetScale();
    static void SetScale(float fScale);
    static void InitScale();
    // A length multiplied by the scale and truncated toward zero, as the
    // geometry is; unchanged at a scale of 1 or less.
    static int iScaleLength(int iValue);

    bool HasStyle(const char *szWord) const { return m_csStyle.Has(szWord); }
    // One value of the geometry (ControlGeometry::X, ...), 0 without a geometry.
    int Geometry(int iIndex) const { return m_Size ? m_Size->aiValue[iIndex] : 0; }

    // The control whose window this is: the pointer that its create
    // operation keeps in the window's user data, or NULL.
    static BaseControl *FromWindow(HWND hWnd);

protected:
    // Copies every member of this control into pCopy (a new object of the
    // derived class); used by NewCopy.
    void CopyTo(BaseControl *pCopy) const;
    // The start of the Clone of each class: a new object of class T, which
    // is this control's class, holding a copy of the members declared here.
    // The class then copies its own members into it.
    template <class T>
    T *NewCopy() const
    {
        T *pCopy = new T();
        CopyTo(pCopy);
        return pCopy;
    }

    // The elements of a control line that the writers render, in the order
    // WriteElements writes them.
    enum
    {
        LINE_NAME = 0x01,
        LINE_CAPTION = 0x02,
        LINE_FILE_NAME = 0x04,
        LINE_TOOLTIP = 0x08,
        LINE_SIZE = 0x10,
        LINE_STYLE = 0x20,
        LINE_ACTION = 0x40
    };
    // The body of each class's iWriteScript: csScript becomes the keyword
    // followed by the elements of uElements (LINE_NAME | ...).
    int iWriteLine(CNString &csScript, const char *szKeyword, unsigned uElements);
    // Appends the elements of uElements to csScript, in the order above.
    void WriteElements(CNString &csScript, unsigned uElements);
    // Reads "(r,g,b)" after the word in the style text into a colour; false
    // when the word is absent.
    bool bReadStyleColor(const char *szWord, COLORREF &crColor) const;
    // Multiplies the eight geometry values by the scale and sets the scaled
    // flag; the callers decide whether the control is to be scaled.
    void ScaleGeometry();

    // --- window creation, shared by the create operations ----------------
    // Creates the control's window with its extended style, the class, the
    // caption, its window style, its geometry, the parent and the id, and
    // binds it to the control. NULL when the window cannot be created.
    HWND CreateControlWindow(const char *szClassName, const char *szCaption, HWND hParent, UINT uId);
    // The create operation as most classes do it: the parent, the next id,
    // the window of szWindowClass with szCaption, the dialog's normal font
    // when pFont is given, and the tooltip. PRECONDITIONS_NOT_VALID without
    // a parent and FUNCTION_ERROR without a window, each reported in the
    // name of szClassName.
    int iCreateWindow(const char *szClassName, const char *szWindowClass, const char *szCaption, int &iNewIDNum,
                      HWND hParent, HWND hToolTip, CNFont *pFont);
    // Makes the window the control's window and keeps the control in the
    // window's user data.
    void BindWindow(HWND hWnd);
    // Registers the window with the dialog's tooltip window as a tool that
    // the window itself identifies, showing the tooltip text; nothing
    // without a tooltip text or a tooltip window. hTool, when given, is the
    // window that shows the tooltip in the place of the control's own.
    void AddToolTip(HWND hToolTip, HWND hTool = NULL);
    // A global control takes over the live window of its global entry (the
    // first global control of its kind and name): re-parented into hParent,
    // bound to this control and moved to its geometry. False when the entry
    // has no window; the caller then creates one and records it in the entry.
    bool bTakeOverWindow(BaseControl *pEntry, HWND hParent);

    // --- the hover watch of a window --------------------------------------
    // A window learns of the mouse coming from its mouse moves, but of the
    // mouse leaving only from a timer that looks where the cursor is.
    static constexpr UINT_PTR HOVER_TIMER_ID = 1;
    // Starts the timer; called when the mouse comes onto the window.
    void StartHoverTimer();
    // On a tick of the timer: true, with the timer stopped, once the cursor
    // lies outside the window's client area.
    bool bHoverEnded();

public:
    short m_sLeftMargin;
    short m_sHorMargins;
    short m_sTopMargin;
    short m_sVerMargins;
    unsigned short m_usAnchor;
    COLORREF m_crTextColor;
    HBRUSH m_hBackgroundBrush;
    HWND m_hParent;
    CNString m_csName;
    CNString m_csCaption;
    CNString m_csAction;
    HWND m_hWnd;
    UINT m_uId;
    CNString m_csStyle;
    DWORD m_dwStyle;
    DWORD m_dwExStyle;
    int m_iKind;
    std::optional<ControlGeometry> m_Size;   // none: a control without geometry
    CNString m_csToolTip;
    int m_iScaled;
    int m_bPlacedByTable;    // a table layout places the window, not the geometry

private:
    BaseControl(const BaseControl &);
    BaseControl &operator=(const BaseControl &);
};
