// DragHeaderCtrl: the mouse handlers of column dragging.
#include "DragHeaderCtrl.h"

#include <cassert>
#include <new>

#include "DragHeaderLogic.h"

// A drag passes through two flags: a press on a heading sets the pending one, the first move with
// the button held turns it into dragging through StartDrag, and the release goes through EndDrag
// to the callback. While dragging, moves stay here, and the marker is redrawn only when the drop
// index changes.
BEGIN_MESSAGE_MAP(DragHeaderCtrl, CHeaderCtrl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

DragHeaderCtrl::DragHeaderCtrl() : DragHeaderCtrl(nullptr, nullptr) {}

DragHeaderCtrl::DragHeaderCtrl(CWnd* pDropTarget, DropCallback pfnDrop)
    : m_bDragEnabled(0), m_bDragPending(FALSE), m_bDragging(FALSE), m_pColumnWidths(nullptr),
      m_nColumnWidths(0), m_nDragColumn(0), m_nDropIndex(0), m_rcMarker(0, 0, 0, 0), m_pfnDrop(pfnDrop),
      m_pDropTarget(pDropTarget)
{}

DragHeaderCtrl::~DragHeaderCtrl() { delete[] m_pColumnWidths; }

BYTE DragHeaderCtrl::SetDragEnabled(BYTE bEnabled)
{
    const BYTE bPrevious = m_bDragEnabled;
    m_bDragEnabled = bEnabled;
    return bPrevious;
}

void DragHeaderCtrl::SetDropCallback(CWnd* pDropTarget, DropCallback pfnDrop)
{
    m_pDropTarget = pDropTarget;
    m_pfnDrop = pfnDrop;
}

void DragHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bDragEnabled) {
        HDHITTESTINFO hit = {};
        hit.pt = point;
        HitTest(&hit);
        // An exact match: a press on a divider reports a different flag, so resizing a column does
        // not arm a drag.
        if (hit.flags == HHT_ONHEADER) {
            m_nDragColumn = hit.iItem;
            m_bDragPending = TRUE;
        }
    }
    // The header's own click handling, which the sort relies on.
    CHeaderCtrl::OnLButtonDown(nFlags, point);
}

void DragHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragEnabled) {
        CHeaderCtrl::OnMouseMove(nFlags, point);
        return;
    }
    // A click without movement leaves the pending flag set, as OnLButtonUp does not clear it; the
    // next move with the button up does so here.
    if ((nFlags & MK_LBUTTON) == 0) {
        m_bDragPending = FALSE;
        m_bDragging = FALSE;
        CHeaderCtrl::OnMouseMove(nFlags, point);
        return;
    }
    if (m_bDragging) {
        int nLeft = 0;
        const int nDropIndex = FindDropIndex(m_pColumnWidths, m_nColumnWidths, point.x, &nLeft);
        if (nDropIndex == m_nDropIndex)
            return;  // the marker is already there
        m_nDropIndex = nDropIndex;

        CRect rcHeader;
        GetWindowRect(&rcHeader);
        // This must come before GetDropMarker overwrites m_rcMarker, or the area of the previous
        // triangle would be lost.
        InvalidateRect(&m_rcMarker, TRUE);  // the old marker goes on the next paint
        POINT triangle[3];
        GetDropMarker(nLeft, rcHeader.Height(), triangle, &m_rcMarker);
        CClientDC dc(this);
        dc.Polygon(triangle, 3);
        return;
    }
    if (m_bDragPending) {
        StartDrag();
        return;
    }
    CHeaderCtrl::OnMouseMove(nFlags, point);
}

void DragHeaderCtrl::StartDrag()
{
    // Cleared first, so that an empty header or a failed allocation is not tried again until the
    // next press.
    m_bDragPending = FALSE;
    delete[] m_pColumnWidths;
    m_nColumnWidths = 0;
    const int nCount = GetItemCount();
    m_pColumnWidths = nCount > 0 ? new (std::nothrow) int[nCount] : nullptr;
    if (m_pColumnWidths == nullptr)
        return;  // nothing to walk (or no memory): no drag
    for (int i = 0; i < nCount; ++i) {
        HDITEM item = {};
        item.mask = HDI_WIDTH;
        GetItem(i, &item);
        m_pColumnWidths[i] = item.cxy;
    }
    m_nColumnWidths = nCount;

    m_bDragging = TRUE;
    // Starting from the dragged column itself, no marker appears until the pointer reaches another
    // drop position, and a release before that moves nothing.
    m_nDropIndex = m_nDragColumn;
    SetCapture();
}

void DragHeaderCtrl::EndDrag()
{
    m_bDragging = FALSE;
    delete[] m_pColumnWidths;
    m_pColumnWidths = nullptr;
    m_nColumnWidths = 0;
    ::ReleaseCapture();
    Invalidate(TRUE);
}

void DragHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragEnabled && m_bDragging) {
        assert(m_pDropTarget != nullptr && m_pfnDrop != nullptr);
        // The drag ends before the callback, which may change the columns: capture and widths are
        // released by then, while both indices survive EndDrag.
        EndDrag();
        if (DropMovesColumn(m_nDragColumn, m_nDropIndex) && m_pDropTarget != nullptr && m_pfnDrop != nullptr)
            (m_pDropTarget->*m_pfnDrop)(m_nDragColumn, m_nDropIndex);
    }
    CHeaderCtrl::OnLButtonUp(nFlags, point);
}
