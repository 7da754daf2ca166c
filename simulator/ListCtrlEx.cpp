// ListCtrlEx: settings, the heading-click sort, row drawing, the repaint
// extensions of the full-row mode and the state image toggle.
#include "ListCtrlEx.h"

#include <cassert>

#include "ColumnRelocation.h"

namespace {

// The real list control as the ListModel of sorting and column relocation.
class ListCtrlModel : public ListModel {
public:
    explicit ListCtrlModel(CListCtrl& list) : m_list(list) {}

    int GetItemCount() override { return m_list.GetItemCount(); }
    DWORD_PTR GetItemData(int nItem) override { return m_list.GetItemData(nItem); }
    BOOL SetItemData(int nItem, DWORD_PTR dwData) override { return m_list.SetItemData(nItem, dwData); }
    CString GetItemText(int nItem, int nSubItem) override { return m_list.GetItemText(nItem, nSubItem); }
    BOOL SetItemText(int nItem, int nSubItem, const char* pszText) override
    {
        return m_list.SetItemText(nItem, nSubItem, pszText);
    }
    BOOL SortItems(ListCompareFunc pfnCompare, LPARAM lParamSort) override
    {
        return m_list.SortItems(pfnCompare, static_cast<DWORD_PTR>(lParamSort));
    }

    BOOL GetColumn(int nCol, ListColumn* pColumn) override
    {
        char szText[160] = "";   // headings of up to 159 characters
        LVCOLUMN column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.pszText = szText;
        column.cchTextMax = sizeof szText;
        if (!m_list.GetColumn(nCol, &column))
            return FALSE;
        pColumn->nFormat = column.fmt;
        pColumn->nWidth = column.cx;
        pColumn->strText = szText;
        pColumn->nSubItem = column.iSubItem;
        return TRUE;
    }
    BOOL SetColumn(int nCol, const ListColumn& column) override
    {
        const LVCOLUMN lvColumn = ToListView(column);
        return m_list.SetColumn(nCol, &lvColumn);
    }
    int InsertColumn(int nCol, const ListColumn& column) override
    {
        const LVCOLUMN lvColumn = ToListView(column);
        return m_list.InsertColumn(nCol, &lvColumn);
    }
    BOOL DeleteColumn(int nCol) override { return m_list.DeleteColumn(nCol); }
    void InvalidateAll() override { m_list.Invalidate(TRUE); }

private:
    static LVCOLUMN ToListView(const ListColumn& column)
    {
        LVCOLUMN lvColumn = {};
        lvColumn.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        lvColumn.fmt = column.nFormat;
        lvColumn.cx = column.nWidth;
        lvColumn.pszText = const_cast<char*>(column.strText.GetString());
        lvColumn.iSubItem = column.nSubItem;
        return lvColumn;
    }

    CListCtrl& m_list;
};

const UINT kCellTextFormat = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS;

}  // namespace

BEGIN_MESSAGE_MAP(ListCtrlEx, CListCtrl)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_NOTIFY(HDN_ITEMCLICKA, 0, OnColumnHeadingClick)
    ON_NOTIFY(HDN_ITEMCLICKW, 0, OnColumnHeadingClick)
END_MESSAGE_MAP()

ListCtrlEx::ListCtrlEx()
    : m_nHighlightMode(SEL_FIRST_COLUMN),
      m_bSortEnabled(0),
      m_bAlternateRows(0),
      m_pColumnTypes(nullptr),
      m_nColumnTypes(0),
      m_nGridFlags(0),
      m_bGridLines(0),
      m_crGrid(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crAlternate(RGB(223, 255, 223)),
      m_nSortColumn(-1),
      m_bSortAscending(1)
{
    m_referenceTime.SetStatus(COleDateTime::invalid);
    m_header.SetDragEnabled(0);
    m_header.SetDropCallback(this, static_cast<DragHeaderCtrl::DropCallback>(&ListCtrlEx::RelocateColumn));
}

ListCtrlEx::~ListCtrlEx() { delete[] m_pColumnTypes; }

BOOL ListCtrlEx::EnableSort(BOOL bEnable)
{
    const BOOL bPrevious = m_bSortEnabled;
    m_bSortEnabled = bEnable ? 1 : 0;
    return bPrevious;
}

BOOL ListCtrlEx::SetAlternateRowColour(BOOL bEnable, COLORREF crAlternate)
{
    const BOOL bPrevious = m_bAlternateRows;
    m_bAlternateRows = bEnable ? 1 : 0;
    m_crAlternate = crAlternate;
    return bPrevious;
}

BOOL ListCtrlEx::SetGridLines(BOOL bEnable, int nFlags, COLORREF crGrid)
{
    const BOOL bPrevious = m_bGridLines;
    m_bGridLines = bEnable ? 1 : 0;
    m_nGridFlags = nFlags;
    m_crGrid = crGrid;
    return bPrevious;
}

int ListCtrlEx::SetHighlightMode(int nMode)
{
    const int nPrevious = m_nHighlightMode;
    if (nMode > SEL_FULL_ROW)
        return nPrevious;
    m_nHighlightMode = nMode;
    if (nMode > SEL_FIRST_COLUMN)
        ModifyStyle(0, LVS_OWNERDRAWFIXED);
    Invalidate(TRUE);
    return nPrevious;
}

BOOL ListCtrlEx::SetColumnTypes(const BYTE* pCodes, UINT nCount)
{
    return ReplaceColumnTypes(m_pColumnTypes, m_nColumnTypes, pCodes, nCount);
}

BOOL ListCtrlEx::SetReferenceTime(CString strTime)
{
    assert(m_referenceTime.GetStatus() != COleDateTime::valid);
    COleDateTime time;
    if (!time.ParseDateTime(strTime, 0, LANG_USER_DEFAULT))
        return FALSE;
    m_referenceTime = time;
    return TRUE;
}

void ListCtrlEx::EnableColumnDrag(BOOL bEnable) { m_header.SetDragEnabled(bEnable ? 1 : 0); }

void ListCtrlEx::RelocateColumn(int nFrom, int nTo)
{
    ListCtrlModel list(*this);
    RelocateListColumn(list, nFrom, nTo);
}

int CALLBACK ListCtrlEx::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    return CompareSortItems(lParam1, lParam2, lParamSort);
}

void ListCtrlEx::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    m_header.SubclassWindow(::GetDlgItem(m_hWnd, 0));
}

BOOL ListCtrlEx::IsReportView() const { return (GetStyle() & LVS_TYPEMASK) == LVS_REPORT; }

void ListCtrlEx::OnColumnHeadingClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMHEADER* pHeader = reinterpret_cast<const NMHEADER*>(pNMHDR);
    ListCtrlModel list(*this);
    SortByHeadingClick(list, pHeader->iItem, pHeader->iButton, m_bSortEnabled, m_pColumnTypes,
                       m_nColumnTypes, m_referenceTime, m_nSortColumn, m_bSortAscending);
    *pResult = 0;
}

void ListCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);

    // 1. Brushes and the pen; they outlive the context's restore below.
    CBrush brWindow(::GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    CBrush brHighlight(::GetSysColor(COLOR_HIGHLIGHT));
    CBrush brRow;
    CPen pen;
    const int nSavedDC = dc.SaveDC();

    // 2. The row's image and state.
    LVITEM item = {};
    item.mask = LVIF_IMAGE | LVIF_STATE;
    item.iItem = nItem;
    item.stateMask = 0xFFFF;
    GetItem(&item);
    const BOOL bFocus = ::GetFocus() == m_hWnd;
    const BOOL bHighlight = (item.state & LVIS_DROPHILITED) != 0 ||
                            ((item.state & LVIS_SELECTED) != 0 &&
                             (bFocus || (GetStyle() & LVS_SHOWSELALWAYS) != 0));

    // 3. The row's rectangles, label and offset.
    CRect rcBounds;
    CRect rcLabel;
    CRect rcIcon;
    GetItemRect(nItem, &rcBounds, LVIR_BOUNDS);
    GetItemRect(nItem, &rcLabel, LVIR_LABEL);
    GetItemRect(nItem, &rcIcon, LVIR_ICON);
    CRect rcCol(rcBounds);
    const CString strLabel = GetItemText(nItem, 0);
    const int nOffset = dc.GetTextExtent(" ", 1).cx * 2;

    // 4. The highlight rectangle.
    CRect rcHighlight(rcLabel);
    if (m_nHighlightMode == SEL_FIRST_COLUMN) {
        const int nRight = rcLabel.left + dc.GetTextExtent(strLabel).cx + nOffset;
        if (nRight < rcLabel.right)
            rcHighlight.right = nRight;
    } else if (m_nHighlightMode == SEL_ITEM_BOUNDS) {
        rcHighlight = rcBounds;
        rcHighlight.left = rcLabel.left;
    } else if (m_nHighlightMode == SEL_FULL_ROW) {
        CRect rcClient;
        GetClientRect(&rcClient);
        rcHighlight = rcBounds;
        rcHighlight.right = rcClient.right + 1;
    }

    // 5. The background.
    if (bHighlight) {
        pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc.SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        dc.FillRect(&rcHighlight, &brHighlight);
    } else {
        pen.CreatePen(PS_SOLID, 1, m_crGrid);
        if (m_bAlternateRows) {
            brRow.CreateSolidBrush(nItem % 2 == 0 ? m_crAlternate : ::GetSysColor(COLOR_WINDOW));
            dc.FillRect(&rcHighlight, &brRow);
        } else {
            dc.FillRect(&rcHighlight, &brWindow);
        }
    }

    // 6. Horizontal grid lines.
    auto HorizontalLine = [&](int y) {
        dc.MoveTo(rcHighlight.left, y);
        dc.LineTo(rcHighlight.right, y);
    };
    auto VerticalLine = [&](int x) {
        dc.MoveTo(x, rcHighlight.top);
        dc.LineTo(x, rcHighlight.bottom);
    };
    if (m_bGridLines) {
        dc.SelectObject(&pen);
        if (m_nGridFlags & GRID_BOTTOM)
            HorizontalLine(rcHighlight.bottom - 1);
        if (m_nGridFlags & GRID_TOP)
            HorizontalLine(rcHighlight.top);
    }

    // 7. Clip to the first column.
    rcCol.right = rcCol.left + GetColumnWidth(0);
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(&rcCol);
        dc.SelectClipRgn(&rgn);
    }

    // 8. The state image.
    const UINT nStateImage = item.state & LVIS_STATEIMAGEMASK;
    if (nStateImage != 0) {
        if (CImageList* pStateImages = GetImageList(LVSIL_STATE))
            pStateImages->Draw(&dc, static_cast<int>(nStateImage >> 12) - 1, rcCol.TopLeft(),
                               ILD_TRANSPARENT);
    }

    // 9. The small icon.
    if (CImageList* pSmallImages = GetImageList(LVSIL_SMALL)) {
        UINT nStyle = ILD_TRANSPARENT | (item.state & LVIS_OVERLAYMASK);
        if (bHighlight)
            nStyle |= ILD_BLEND50;
        pSmallImages->Draw(&dc, item.iImage, rcIcon.TopLeft(), nStyle);
    }

    // 10. The label.
    rcLabel.left += nOffset / 2;
    rcLabel.right -= nOffset;
    dc.DrawText(strLabel, &rcLabel, DT_LEFT | DT_NOCLIP | kCellTextFormat);

    // 11. Vertical grid lines of the first column.
    if (m_bGridLines) {
        if (m_nGridFlags & GRID_LEFT)
            VerticalLine(rcHighlight.left);
        if (m_nGridFlags & GRID_RIGHT)
            VerticalLine(rcLabel.right + nOffset - 1);
    }

    // 12. In the first-column mode the other cells are not highlighted.
    if (m_nHighlightMode == SEL_FIRST_COLUMN) {
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        dc.SetBkColor(::GetSysColor(COLOR_WINDOW));
    }

    // 13. Clip to the row, the highlight's extension included.
    if (rcHighlight.right > rcBounds.right)
        rcBounds.right = rcHighlight.right;
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(&rcBounds);
        dc.SelectClipRgn(&rgn);
    }

    // 14. The other columns.
    LVCOLUMN column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    for (int nColumn = 1; GetColumn(nColumn, &column); ++nColumn) {
        rcCol.left = rcCol.right;
        rcCol.right += column.cx;
        if (m_nHighlightMode == SEL_FIRST_COLUMN)
            dc.FillRect(&rcCol, &brWindow);   // plain cells, matching the colours of step 12
        const CString strText = GetItemText(nItem, nColumn);
        if (m_bGridLines) {
            if (m_nGridFlags & GRID_LEFT)
                VerticalLine(rcCol.left);
            if (m_nGridFlags & GRID_RIGHT)
                VerticalLine(rcCol.right - 1);
        }
        if (strText.IsEmpty())
            continue;
        UINT nJustify = DT_LEFT;
        if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
            nJustify = DT_RIGHT;
        else if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
            nJustify = DT_CENTER;
        CRect rcText(rcCol);
        rcText.left += nOffset;
        rcText.right -= nOffset;
        dc.DrawText(strText, &rcText, nJustify | kCellTextFormat);
    }

    // 15. The focus rectangle.
    if ((item.state & LVIS_FOCUSED) != 0 && bFocus)
        dc.DrawFocusRect(&rcHighlight);

    // 16. Back to the context as it was handed in.
    dc.RestoreDC(nSavedDC);
    dc.Detach();
}

void ListCtrlEx::OnPaint()
{
    // In the full-row mode the highlight runs past the last column to the
    // right edge: make every repaint cover that strip as well.
    if (m_nHighlightMode == SEL_FULL_ROW && IsReportView() && GetItemCount() > 0) {
        CRect rcBounds;
        CRect rcClient;
        GetItemRect(0, &rcBounds, LVIR_BOUNDS);
        GetClientRect(&rcClient);
        if (rcBounds.right < rcClient.right) {
            CPaintDC dc(this);
            CRect rcClip;
            dc.GetClipBox(&rcClip);
            rcClip.left = rcBounds.right - 1 < rcClip.left ? rcBounds.right - 1 : rcClip.left;
            rcClip.right = rcClient.right;
            InvalidateRect(&rcClip, FALSE);
        }
    }
    Default();
}

void ListCtrlEx::InvalidateSelectedRows()
{
    // A row's bounds from its label's left edge on, without erasing.
    auto InvalidateRow = [this](int nItem) {
        CRect rcRow;
        CRect rcLabel;
        GetItemRect(nItem, &rcRow, LVIR_BOUNDS);
        GetItemRect(nItem, &rcLabel, LVIR_LABEL);
        rcRow.left = rcLabel.left;
        InvalidateRect(&rcRow, FALSE);
    };
    const int nFocused = GetNextItem(-1, LVNI_FOCUSED);
    if (nFocused != -1)
        InvalidateRow(nFocused);
    if ((GetStyle() & LVS_SHOWSELALWAYS) == 0) {
        for (int nItem = GetNextItem(-1, LVNI_SELECTED); nItem != -1;
             nItem = GetNextItem(nItem, LVNI_SELECTED))
            InvalidateRow(nItem);
    }
    UpdateWindow();
}

void ListCtrlEx::OnSetFocus(CWnd* pOldWnd)
{
    CListCtrl::OnSetFocus(pOldWnd);
    if (!IsChild(pOldWnd) && IsReportView())
        InvalidateSelectedRows();
}

void ListCtrlEx::OnKillFocus(CWnd* pNewWnd)
{
    CListCtrl::OnKillFocus(pNewWnd);
    if (!IsChild(pNewWnd) && IsReportView())
        InvalidateSelectedRows();
}

void ListCtrlEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on a state image toggles it like a check box: 1 <-> 2.
    UINT nHitFlags = 0;
    const int nItem = HitTest(point, &nHitFlags);
    if (nItem != -1 && (nHitFlags & LVHT_ONITEMSTATEICON) != 0) {
        const UINT nState = (GetItemState(nItem, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12;
        SetItemState(nItem, INDEXTOSTATEIMAGEMASK(nState == 1 ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    CListCtrl::OnLButtonDown(nFlags, point);
}

void ListCtrlEx::OnLButtonUp(UINT nFlags, CPoint point) { CListCtrl::OnLButtonUp(nFlags, point); }
void ListCtrlEx::OnMouseMove(UINT nFlags, CPoint point) { CListCtrl::OnMouseMove(nFlags, point); }
