// DragHeaderCtrl: a list header whose columns can be dragged to a new place.
//
// With dragging enabled, pressing the left button on a heading and moving
// the mouse with the button held starts a drag: the mouse is captured, the
// headings' widths are taken, and a small triangle under the boundary
// nearest the pointer shows where the column would land.  Releasing the
// button ends the drag and, when the place differs, calls the drop
// callback of the owner with (dragged index, drop index); the owner (the
// list) moves the column.  Clicks still reach the header's own processing,
// so a heading click sorts as before.  Dragging is off after construction.
#ifndef SIMULATOR_DRAGHEADERCTRL_H
#define SIMULATOR_DRAGHEADERCTRL_H

#include "ClassLibrary.h"

class DragHeaderCtrl : public CHeaderCtrl {
public:
    // A member function of the owner window: (dragged index, drop index).
    typedef void (CWnd::*DropCallback)(int nDragColumn, int nDropIndex);

    DragHeaderCtrl();
    DragHeaderCtrl(CWnd* pDropTarget, DropCallback pfnDrop);
    virtual ~DragHeaderCtrl();

    // Allows or forbids dragging; returns the flag it replaces.
    BYTE SetDragEnabled(BYTE bEnabled);
    void SetDropCallback(CWnd* pDropTarget, DropCallback pfnDrop);

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

    BYTE m_bDragEnabled;     // dragging allowed
    BOOL m_bDragPending;     // the button went down on a heading
    BOOL m_bDragging;        // a drag is in progress, the mouse captured
    int* m_pColumnWidths;    // widths of the headings while dragging
    int m_nColumnWidths;     // entries of m_pColumnWidths
    int m_nDragColumn;       // the heading being dragged
    int m_nDropIndex;        // the heading it would go before; the count: after the last
    CRect m_rcMarker;        // where the marker was drawn last
    DropCallback m_pfnDrop;  // called when a drag ends at a new place
    CWnd* m_pDropTarget;     // the object it is called on

private:
    void StartDrag();
    void EndDrag();
};

#endif  // SIMULATOR_DRAGHEADERCTRL_H
