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
        char szText[160] = "";  // headings of up to 159 characters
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

// The grid lines of nFlags at the left (xLeft) and right (xRight) edges of
// a cell, over the height of rc, with the pen selected.
void VerticalGridLines(CDC& dc, int nFlags, const CRect& rc, int xLeft, int xRight)
{
    if (nFlags & GRID_LEFT) {
        dc.MoveTo(xLeft, rc.top);
        dc.LineTo(xLeft, rc.bottom);
    }
    if (nFlags & GRID_RIGHT) {
        dc.MoveTo(xRight, rc.top);
        dc.LineTo(xRight, rc.bottom);
    }
}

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
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
END_MESSAGE_MAP()

ListCtrlEx::ListCtrlEx()
    : m_nHighlightMode(SEL_FIRST_COLUMN), m_bSortEnabled(0), m_bAlternateRows(0), m_pColumnTypes(nullptr),
      m_nColumnTypes(0), m_nGridFlags(0), m_bGridLines(0), m_crGrid(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crAlternate(RGB(223, 255, 223)), m_nSortColumn(-1), m_bSortAscending(1)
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
    SortByHeadingClick(list, pHeader->iItem, pHeader->iButton, m_bSortEnabled, m_pColumnTypes, m_nColumnTypes,
                       m_referenceTime, m_nSortColumn, m_bSortAscending);
    *pResult = 0;
}

// What DrawItem works out for a row before it paints it.
struct ListCtrlEx::RowPaint {
    int nItem;
    LVITEM item;        // the row's image and whole state
    BOOL bFocus;        // the list has the focus
    BOOL bHighlight;    // the row shows as selected
    CRect rcBounds;     // LVIR_BOUNDS
    CRect rcLabel;      // LVIR_LABEL
    CRect rcIcon;       // LVIR_ICON
    CRect rcRow;        // the row as it is painted (PaintedRowRect)
    CRect rcHighlight;  // where the selection shows
    CRect rcColumn;     // the column being drawn
    CString strLabel;   // the text of column 0
    int nOffset;        // text margin: two space widths
    CPen pen;           // grid lines
};

void ListCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    RowPaint row;
    row.nItem = static_cast<int>(lpDrawItemStruct->itemID);
    row.item = {};
    row.item.mask = LVIF_IMAGE | LVIF_STATE;
    row.item.iItem = row.nItem;
    row.item.stateMask = 0xFFFF;
    GetItem(&row.item);
    row.bFocus = ::GetFocus() == m_hWnd;
    row.bHighlight =
        (row.item.state & LVIS_DROPHILITED) != 0 ||
        ((row.item.state & LVIS_SELECTED) != 0 && (row.bFocus || (GetStyle() & LVS_SHOWSELALWAYS) != 0));
    GetItemRect(row.nItem, &row.rcBounds, LVIR_BOUNDS);
    GetItemRect(row.nItem, &row.rcLabel, LVIR_LABEL);
    GetItemRect(row.nItem, &row.rcIcon, LVIR_ICON);
    row.rcRow = WidenToPaintedRow(row.rcBounds);
    row.strLabel = GetItemText(row.nItem, 0);

    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);
    const int nSavedDC = dc.SaveDC();
    row.nOffset = dc.GetTextExtent(" ", 1).cx * 2;
    row.rcHighlight = HighlightRect(dc, row);

    DrawBackground(dc, row);
    DrawFirstColumn(dc, row);
    DrawOtherColumns(dc, row);
    if ((row.item.state & LVIS_FOCUSED) != 0 && row.bFocus)
        dc.DrawFocusRect(&row.rcHighlight);

    // The pen outlives the restore, which takes it out of the context.
    dc.RestoreDC(nSavedDC);
    dc.Detach();
}

CRect ListCtrlEx::HighlightRect(CDC& dc, const RowPaint& row) const
{
    CRect rc(row.rcLabel);
    if (m_nHighlightMode == SEL_FIRST_COLUMN) {
        // The label, cut to its text.
        const int nRight = row.rcLabel.left + dc.GetTextExtent(row.strLabel).cx + row.nOffset;
        if (nRight < row.rcLabel.right)
            rc.right = nRight;
    } else if (m_nHighlightMode == SEL_ITEM_BOUNDS) {
        rc = row.rcBounds;
        rc.left = row.rcLabel.left;
    } else if (m_nHighlightMode == SEL_FULL_ROW) {
        rc = row.rcRow;
    }
    return rc;
}

CRect ListCtrlEx::PaintedRowRect(int nItem) const
{
    CRect rcBounds;
    GetItemRect(nItem, &rcBounds, LVIR_BOUNDS);
    return WidenToPaintedRow(rcBounds);
}

CRect ListCtrlEx::WidenToPaintedRow(const CRect& rcBounds) const
{
    CRect rc(rcBounds);
    if (m_nHighlightMode == SEL_FULL_ROW) {
        CRect rcClient;
        GetClientRect(&rcClient);
        rc.right = rcClient.right + 1;
    }
    return rc;
}

// The whole row in its own colour (pale for even rows when alternating),
// the selection over it, and the horizontal grid lines.  Texts are drawn
// transparent from here on, so that they stand on these colours rather
// than on boxes of the context's background colour.
void ListCtrlEx::DrawBackground(CDC& dc, RowPaint& row)
{
    COLORREF crRow = ::GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE);
    if (m_bAlternateRows)
        crRow = row.nItem % 2 == 0 ? m_crAlternate : ::GetSysColor(COLOR_WINDOW);
    CBrush brRow(crRow);
    dc.FillRect(&row.rcRow, &brRow);

    if (row.bHighlight) {
        CBrush brHighlight(::GetSysColor(COLOR_HIGHLIGHT));
        dc.FillRect(&row.rcHighlight, &brHighlight);
        dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        row.pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        row.pen.CreatePen(PS_SOLID, 1, m_crGrid);
    }
    ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);

    if (m_bGridLines) {
        dc.SelectObject(&row.pen);
        const CRect& rc = row.rcHighlight;
        if (m_nGridFlags & GRID_BOTTOM) {
            dc.MoveTo(rc.left, rc.bottom - 1);
            dc.LineTo(rc.right, rc.bottom - 1);
        }
        if (m_nGridFlags & GRID_TOP) {
            dc.MoveTo(rc.left, rc.top);
            dc.LineTo(rc.right, rc.top);
        }
    }
}

// Column 0, clipped to its width: state image, small icon, label text and
// its vertical grid lines.
void ListCtrlEx::DrawFirstColumn(CDC& dc, RowPaint& row)
{
    row.rcColumn = row.rcBounds;
    row.rcColumn.right = row.rcColumn.left + GetColumnWidth(0);
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(&row.rcColumn);
        dc.SelectClipRgn(&rgn);
    }

    const UINT nStateImage = row.item.state & LVIS_STATEIMAGEMASK;
    if (nStateImage != 0) {
        if (CImageList* pStateImages = GetImageList(LVSIL_STATE))
            pStateImages->Draw(&dc, static_cast<int>(nStateImage >> 12) - 1, row.rcColumn.TopLeft(),
                               ILD_TRANSPARENT);
    }
    if (CImageList* pSmallImages = GetImageList(LVSIL_SMALL)) {
        UINT nStyle = ILD_TRANSPARENT | (row.item.state & LVIS_OVERLAYMASK);
        if (row.bHighlight)
            nStyle |= ILD_BLEND50;
        pSmallImages->Draw(&dc, row.item.iImage, row.rcIcon.TopLeft(), nStyle);
    }

    CRect rcText(row.rcLabel);
    rcText.left += row.nOffset / 2;
    rcText.right -= row.nOffset;
    dc.DrawText(row.strLabel, &rcText, DT_LEFT | DT_NOCLIP | kCellTextFormat);

    if (m_bGridLines)
        VerticalGridLines(dc, m_nGridFlags, row.rcHighlight, row.rcHighlight.left,
                          rcText.right + row.nOffset - 1);
}

// Columns 1, 2, ..., clipped to the painted row.  In the first-column mode
// the selection shows on the label only, so these cells keep the row's
// colours.
void ListCtrlEx::DrawOtherColumns(CDC& dc, RowPaint& row)
{
    if (m_nHighlightMode == SEL_FIRST_COLUMN)
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    CRect rcClip(row.rcBounds);
    if (row.rcHighlight.right > rcClip.right)
        rcClip.right = row.rcHighlight.right;
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(&rcClip);
        dc.SelectClipRgn(&rgn);
    }

    LVCOLUMN column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    for (int nColumn = 1; GetColumn(nColumn, &column); ++nColumn) {
        row.rcColumn.left = row.rcColumn.right;
        row.rcColumn.right += column.cx;
        if (m_bGridLines)
            VerticalGridLines(dc, m_nGridFlags, row.rcHighlight, row.rcColumn.left, row.rcColumn.right - 1);
        const CString strText = GetItemText(row.nItem, nColumn);
        if (strText.IsEmpty())
            continue;
        UINT nJustify = DT_LEFT;
        if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
            nJustify = DT_RIGHT;
        else if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
            nJustify = DT_CENTER;
        CRect rcText(row.rcColumn);
        rcText.left += row.nOffset;
        rcText.right -= row.nOffset;
        dc.DrawText(strText, &rcText, nJustify | kCellTextFormat);
    }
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
    // Each row as it is painted, without erasing: DrawItem paints all of it.
    auto InvalidateRow = [this](int nItem) {
        const CRect rcRow = PaintedRowRect(nItem);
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

// A row whose selection, focus or drop highlight changes is repainted
// whole: the list itself repaints only part of it (from the label on), which
// would leave a strip of the old highlight and focus dots at the left.
void ListCtrlEx::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMLISTVIEW* pChange = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    const UINT nShown = LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED;
    if ((GetStyle() & LVS_OWNERDRAWFIXED) == 0 || (pChange->uChanged & LVIF_STATE) == 0 ||
        ((pChange->uNewState ^ pChange->uOldState) & nShown) == 0)
        return;
    if (pChange->iItem < 0) {
        Invalidate(FALSE);  // every row
        return;
    }
    const CRect rcRow = PaintedRowRect(pChange->iItem);
    InvalidateRect(&rcRow, FALSE);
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
