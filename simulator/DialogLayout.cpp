// DialogLayout: recording controls and the arithmetic of Relayout.
#include "DialogLayout.h"

#include <cstring>

namespace {

// Truncation toward zero to a 32-bit integer.
int Trunc(double d) { return static_cast<int>(d); }

bool Has(int nFlags, int nBit) { return (nFlags & nBit) != 0; }

}  // namespace

// Both axes start from the recorded rectangle, and each edge is chosen by its own chain of flags.
// Take left 10, right 110 and a dialog widened from 400 to 600, so dW is 200 and sx is 1.5. No
// flags give 15 to 165, the far anchor alone 160 to 310, and the far anchor with kept size 210 to
// 310.
RECT ComputeLayoutRect(const RECT& rcRecorded, int nHorzFlags, int nVertFlags, int dW, int dH, double sx,
                       double sy)
{
    const int l = rcRecorded.left;
    const int t = rcRecorded.top;
    const int r = rcRecorded.right;
    const int b = rcRecorded.bottom;
    const int w = r - l;
    const int h = b - t;
    RECT rc;

    // Horizontal: the first matching rule wins.
    if (Has(nHorzFlags, LAYOUT_ANCHOR_NEAR))
        rc.left = l;
    else if (Has(nHorzFlags, LAYOUT_KEEP_SIZE) && Has(nHorzFlags, LAYOUT_ANCHOR_FAR))
        rc.left = l + dW;
    else if (Has(nHorzFlags, LAYOUT_ANCHOR_FAR))
        rc.left = Trunc((r + dW) - w * sx);
    else
        rc.left = Trunc(l * sx);

    // Uses the left edge just chosen, so it must come second. The far anchor is tested before kept
    // size; together with the near anchor it stretches the control, 10 to 110 becoming 10 to 310
    // when dW is 200.
    if (Has(nHorzFlags, LAYOUT_ANCHOR_FAR))
        rc.right = r + dW;
    else if (Has(nHorzFlags, LAYOUT_KEEP_SIZE))
        rc.right = rc.left + w;
    else
        rc.right = Trunc(rc.left + w * sx);

    // Vertical: not quite the mirror image.  The far anchor alone scales
    // the top edge, and a scaled bottom edge scales b itself.
    if (Has(nVertFlags, LAYOUT_ANCHOR_NEAR))
        rc.top = t;
    else if (Has(nVertFlags, LAYOUT_KEEP_SIZE) && Has(nVertFlags, LAYOUT_ANCHOR_FAR))
        rc.top = t + dH;
    else
        rc.top = Trunc(t * sy);

    // Scaling b rather than the height matters under the near anchor alone: top 20 and bottom 40
    // at sy 1.5 give 20 to 60, a height of 40 and not 30.
    if (Has(nVertFlags, LAYOUT_ANCHOR_FAR))
        rc.bottom = b + dH;
    else if (Has(nVertFlags, LAYOUT_KEEP_SIZE))
        rc.bottom = rc.top + h;
    else
        rc.bottom = Trunc(b * sy);
    return rc;
}

// pOps is kept as a pointer and used without a null check, so it must outlive the layout. Until
// Attach, the null dialog handle makes Relayout and AddControl do nothing.
DialogLayout::DialogLayout(LayoutWindowOps* pOps) : m_hDialog(nullptr), m_rcOriginal{0, 0, 0, 0}, m_pOps(pOps)
{}

// Attaching again discards the entries together with their flags, so flags must be set afterwards.
void DialogLayout::Attach(HWND hDialog)
{
    m_hDialog = hDialog;
    m_entries.clear();
    if (!m_pOps->IsWindow(hDialog))
        return;
    m_pOps->GetWindowRect(hDialog, &m_rcOriginal);
    for (HWND hChild = m_pOps->GetTopWindow(hDialog); hChild != nullptr;
         hChild = m_pOps->GetNextSibling(hChild))
        AppendEntry(hChild);
}

// The control is recorded where it stands now, but Relayout takes that as its place at the
// dialog's original size, so add it before any resize. Duplicates are not filtered out.
void DialogLayout::AddControl(HWND hControl)
{
    if (m_hDialog != nullptr && hControl != nullptr)
        AppendEntry(hControl);
}

void DialogLayout::AppendEntry(HWND hControl)
{
    RECT rc = {0, 0, 0, 0};
    m_pOps->GetWindowRect(hControl, &rc);
    // Window rectangles are in screen coordinates, while a child is moved in its parent's client
    // coordinates, so both corners are converted.
    POINT topLeft = {rc.left, rc.top};
    POINT bottomRight = {rc.right, rc.bottom};
    m_pOps->ScreenToClient(m_hDialog, &topLeft);
    m_pOps->ScreenToClient(m_hDialog, &bottomRight);
    m_entries.push_back({{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                         hControl,
                         0,
                         0,
                         m_pOps->GetDroppedHeight(hControl)});
}

// Replaces both flag sets of the first entry with this handle; an unknown handle changes nothing.
// The control moves only at the next Relayout.
void DialogLayout::SetControlFlags(HWND hControl, int nHorzFlags, int nVertFlags)
{
    for (LayoutEntry& entry : m_entries) {
        if (entry.hWnd == hControl) {
            entry.nHorzFlags = nHorzFlags;
            entry.nVertFlags = nVertFlags;
            return;
        }
    }
}

void DialogLayout::SetControlFlagsById(int nID, int nHorzFlags, int nVertFlags)
{
    SetControlFlags(m_pOps->GetDlgItem(m_hDialog, nID), nHorzFlags, nVertFlags);
}

void DialogLayout::SetAllFlags(int nHorzFlags, int nVertFlags)
{
    for (LayoutEntry& entry : m_entries) {
        entry.nHorzFlags = nHorzFlags;
        entry.nVertFlags = nVertFlags;
    }
}

void DialogLayout::SetClassFlags(const char* pszClassName, int nHorzFlags, int nVertFlags)
{
    if (pszClassName == nullptr)
        return;
    for (LayoutEntry& entry : m_entries) {
        char szClass[200] = "";
        if (m_pOps->GetWindowClassName(entry.hWnd, szClass, sizeof szClass) <= 0)
            continue;
        // The match is exact and case-sensitive.
        if (std::strcmp(szClass, pszClassName) == 0) {
            entry.nHorzFlags = nHorzFlags;
            entry.nVertFlags = nVertFlags;
        }
    }
}

// Works from the recorded rectangles, not the current ones, so rounding never builds up over
// repeated resizes and the original size restores the original layout.
void DialogLayout::Relayout()
{
    // OnSize can call this before OnInitDialog has attached the dialog.
    if (m_hDialog == nullptr || !m_pOps->IsWindow(m_hDialog))
        return;
    const int nOriginalWidth = m_rcOriginal.right - m_rcOriginal.left;
    const int nOriginalHeight = m_rcOriginal.bottom - m_rcOriginal.top;
    if (nOriginalWidth <= 0 || nOriginalHeight <= 0)
        return;  // no size to scale from
    RECT rcDialog = {0, 0, 0, 0};
    m_pOps->GetWindowRect(m_hDialog, &rcDialog);
    const int nDialogWidth = rcDialog.right - rcDialog.left;
    const int nDialogHeight = rcDialog.bottom - rcDialog.top;
    const int dW = nDialogWidth - nOriginalWidth;
    const int dH = nDialogHeight - nOriginalHeight;
    const double sx = static_cast<double>(nDialogWidth) / nOriginalWidth;
    const double sy = static_cast<double>(nDialogHeight) / nOriginalHeight;

    for (const LayoutEntry& entry : m_entries) {
        const RECT rc = ComputeLayoutRect(entry.rcWindow, entry.nHorzFlags, entry.nVertFlags, dW, dH, sx, sy);
        // A drop-down is given its opened height, so that its list keeps it.
        const int nHeight = entry.nDroppedHeight > 0 ? entry.nDroppedHeight : rc.bottom - rc.top;
        // A control with a direction of plain scaling first goes one pixel
        // smaller each way, so that it always sees a size change (and
        // redraws its contents to fit) even when its rectangle is the same.
        if (entry.nHorzFlags == 0 || entry.nVertFlags == 0)
            m_pOps->MoveWindow(entry.hWnd, rc.left, rc.top, rc.right - rc.left - 1, nHeight - 1, FALSE);
        m_pOps->MoveWindow(entry.hWnd, rc.left, rc.top, rc.right - rc.left, nHeight, FALSE);
        // The resulting dropped height can differ from the one requested, so the difference is
        // added once: 120 wanted but 110 measured asks for 130.
        if (entry.nDroppedHeight > 0) {
            const int nNow = m_pOps->GetDroppedHeight(entry.hWnd);
            if (nNow > 0 && nNow != entry.nDroppedHeight)
                m_pOps->MoveWindow(entry.hWnd, rc.left, rc.top, rc.right - rc.left,
                                   nHeight + entry.nDroppedHeight - nNow, FALSE);
        }
    }
    // The moves above do not repaint, so the whole dialog is redrawn once here.
    m_pOps->InvalidateClient(m_hDialog, TRUE);
}

// Before Attach this yields 0 by 0, which sets no lower limit.
void DialogLayout::GetMinTrackSize(POINT* pMinTrackSize) const
{
    if (pMinTrackSize == nullptr)
        return;
    pMinTrackSize->x = m_rcOriginal.right - m_rcOriginal.left;
    pMinTrackSize->y = m_rcOriginal.bottom - m_rcOriginal.top;
}
