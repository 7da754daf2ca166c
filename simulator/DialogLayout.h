// DialogLayout: keeps a resizable dialog's controls in place as the dialog
// changes size.
//
// Attach records every child control's rectangle once, with the dialog's
// window rectangle at that moment.  Relayout, called on every WM_SIZE,
// computes each control's new rectangle from its recorded one, the
// dialog's size at attach time and its present size, and moves the
// control.  Per control, horizontal and vertical flags choose between
// scaling with the dialog (no flag), keeping the near edge (left, top),
// keeping the distance of the far edge (right, bottom) to the dialog's far
// edge, and keeping the size.  The dialog's size at attach time is also its
// minimum tracking size (GetMinTrackSize, for WM_GETMINMAXINFO).
//
// A drop-down combo box reports only its closed field as its window
// rectangle, and a move makes its list as tall as the height it is given
// less the field.  So the manager records each drop-down's opened height
// (CB_GETDROPPEDCONTROLRECT) and moves it with that height, its field moved
// and widened by the rules; when the opened height then reads otherwise
// (Wine's rectangle spans the list alone, Windows' the field and the list),
// it moves it once more with the height corrected by the difference, so
// that the list keeps the height it had when recorded.
//
// The manager reaches windows only through LayoutWindowOps, so that its
// rules can be tested with a fake set of windows; in a Windows program the
// default constructor uses the system's windows.
#ifndef SIMULATOR_DIALOGLAYOUT_H
#define SIMULATOR_DIALOGLAYOUT_H

#include <vector>

#include "WinTypes.h"

// Flag bits, the same for both directions.
enum {
    LAYOUT_KEEP_SIZE = 1,    // keep the recorded width (height)
    LAYOUT_ANCHOR_NEAR = 2,  // keep the recorded left (top) edge
    LAYOUT_ANCHOR_FAR = 4    // keep the distance of the right (bottom) edge to the dialog's
};

// One recorded control.
struct LayoutEntry {
    RECT rcWindow;       // the control's window rectangle in the dialog's client coordinates
    HWND hWnd;           // the control
    int nHorzFlags;      // LAYOUT_ bits for the left and right edges; 0 when recorded
    int nVertFlags;      // LAYOUT_ bits for the top and bottom edges; 0 when recorded
    int nDroppedHeight;  // a drop-down's height when opened, field included; 0 for others
};

// The window operations the manager needs, as the Win32 API names them.
class LayoutWindowOps {
public:
    virtual ~LayoutWindowOps() = default;
    virtual BOOL IsWindow(HWND hWnd) = 0;
    virtual BOOL GetWindowRect(HWND hWnd, RECT* pRect) = 0;  // screen coordinates
    virtual BOOL ScreenToClient(HWND hWnd, POINT* pPoint) = 0;
    virtual HWND GetTopWindow(HWND hWnd) = 0;    // first child
    virtual HWND GetNextSibling(HWND hWnd) = 0;  // GW_HWNDNEXT
    virtual HWND GetDlgItem(HWND hDialog, int nID) = 0;
    virtual int GetWindowClassName(HWND hWnd, char* pszBuffer, int nMaxCount) = 0;
    // The height of a drop-down combo box when opened (CB_GETDROPPEDCONTROLRECT),
    // 0 for any other window.
    virtual int GetDroppedHeight(HWND hWnd) = 0;
    virtual BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) = 0;
    virtual BOOL InvalidateClient(HWND hWnd, BOOL bErase) = 0;  // the whole client area
};

// The rectangle of a control recorded as rcRecorded, by the rules of
// Relayout: dW and dH are the dialog's growth since attach time, sx and sy
// its present size over its size then.
RECT ComputeLayoutRect(const RECT& rcRecorded, int nHorzFlags, int nVertFlags, int dW, int dH, double sx,
                       double sy);

class DialogLayout {
public:
#ifdef _WIN32
    DialogLayout();  // on the system's windows
#endif
    explicit DialogLayout(LayoutWindowOps* pOps);
    DialogLayout(const DialogLayout&) = delete;
    DialogLayout& operator=(const DialogLayout&) = delete;

    // Forgets every entry and records the dialog's window rectangle and
    // every child control, all flags 0.  A handle that is not a window
    // records nothing.
    void Attach(HWND hDialog);
    // Records one more control, as Attach does; nothing before Attach or
    // for a null handle.
    void AddControl(HWND hControl);

    // Flags of the first entry of that control; nothing when none.
    void SetControlFlags(HWND hControl, int nHorzFlags, int nVertFlags);
    void SetControlFlagsById(int nID, int nHorzFlags, int nVertFlags);
    void SetAllFlags(int nHorzFlags, int nVertFlags);
    // Flags of every entry whose window class is exactly pszClassName
    // (letter case included).
    void SetClassFlags(const char* pszClassName, int nHorzFlags, int nVertFlags);

    // Moves every recorded control for the dialog's present size, then
    // repaints the dialog.  Nothing before Attach or once the dialog is gone.
    void Relayout();
    // The dialog's outer size at attach time (0 x 0 before).
    void GetMinTrackSize(POINT* pMinTrackSize) const;

    const std::vector<LayoutEntry>& GetEntries() const { return m_entries; }

private:
    void AppendEntry(HWND hControl);

    std::vector<LayoutEntry> m_entries;  // in recording order
    HWND m_hDialog;                      // none until attached
    RECT m_rcOriginal;                   // the dialog's window rectangle at attach time
    LayoutWindowOps* m_pOps;             // the windows it works on
};

#ifdef _WIN32
// The system's windows.
LayoutWindowOps& SystemLayoutWindowOps();
#endif

#endif  // SIMULATOR_DIALOGLAYOUT_H
