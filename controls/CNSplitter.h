// SPLITTER: a bar the user drags to re-divide the table layout around it.
// Pressing the mouse button on it shows the process's one drag bar over it;
// the drag bar follows the mouse along the splitter's axis; releasing the
// button hands the drag bar's final rectangle to the engine, which moves the
// table's boundary and lays the dialog out again. A capture lost during the
// drag ends it with nothing changed.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNSplitter : public BaseControl
{
public:
    CNSplitter();

    // Reads a SPLITTER line: name, caption, tooltip, geometry, style text,
    // action, style translation.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    // Child and visible; BORDER adds a border, HIDE removes visible.
    // HORIZONTAL (a bar moved up and down) is read where it acts.
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Registers the window classes and creates the drag bar (once per
    // process), then the splitter's window: the next id is the splitter's,
    // its window is created without one. The tooltip is registered.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    bool bHorizontal() const { return HasStyle("HORIZONTAL"); }
    bool bDragging() const { return m_bDragging; }
    // The process's drag bar, or NULL before the first splitter is created.
    static HWND DragBar();

    // The drag, driven by the splitter's window procedure; ptScreen is the
    // mouse in screen coordinates.
    void BeginDrag(POINT ptScreen);
    void MoveDrag(POINT ptScreen);
    // Hands the drag bar's rectangle to the engine.
    void EndDrag();
    // Ends the drag with nothing changed.
    void CancelDrag();

    HCURSOR m_hCursor;          // the sizing cursor along the splitter's axis
    IControlHost *m_pEngine;    // set by iCreate

private:
    static bool bRegisterClasses();
    static LRESULT CALLBACK SplitterProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Hides the drag bar and forgets the drag.
    void StopDrag();

    bool m_bDragging;
    POINT m_ptStart;            // where the drag began
    RECT m_rcStart;             // the splitter's rectangle then, screen coordinates
};
