// ListCtrlEx: a report list that sorts by a column when its heading is
// clicked and draws its rows itself.
//
// Every column carries a type code (ListCtrlExCodes.h) that chooses how its
// cell texts compare.  A left click on a heading sorts the rows by that
// column, ascending the first time and reversing on each further click on
// the same heading; the rows keep their item data.  In an owner-draw
// highlight mode the list draws each row: the selection as the first
// column's label, the item bounds or the full row to the right edge of the
// client area, alternating row backgrounds, grid lines, state images that
// toggle like check boxes on a click.  Its header lets columns be dragged
// to a new place once EnableColumnDrag switches that on.
//
// A dialog control becomes a ListCtrlEx by SubclassDlgItem; the header is
// subclassed with it.
#ifndef SIMULATOR_LISTCTRLEX_H
#define SIMULATOR_LISTCTRLEX_H

#include "ClassLibrary.h"
#include "DragHeaderCtrl.h"
#include "ListCtrlExCodes.h"
#include "ListCtrlExSort.h"

class ListCtrlEx : public CListCtrl {
public:
    ListCtrlEx();
    virtual ~ListCtrlEx();

    // Each setter returns the value it replaces.
    BOOL EnableSort(BOOL bEnable);
    BOOL SetAlternateRowColour(BOOL bEnable, COLORREF crAlternate);
    BOOL SetGridLines(BOOL bEnable, int nFlags, COLORREF crGrid);
    // SEL_ mode; a mode above SEL_FULL_ROW changes nothing.  A mode above
    // SEL_FIRST_COLUMN makes the list owner-drawn for good.  Needs the window.
    int SetHighlightMode(int nMode);
    // Keeps a copy of the column type codes, one per column position.
    // FALSE, and no table, for a code above COLTYPE_LAST or without memory.
    BOOL SetColumnTypes(const BYTE* pCodes, UINT nCount);
    // The reference time of COLTYPE_WRAPPED_TIME columns, set once: TRUE
    // when the text parses as a date-time.
    BOOL SetReferenceTime(CString strTime);
    void EnableColumnDrag(BOOL bEnable);

    // The drop callback of the header: moves column nFrom with its texts
    // before the column at nTo (the column count: after the last).  The
    // column type table stays as it is: types belong to positions.
    void RelocateColumn(int nFrom, int nTo);

    // The comparison of a sort (ListCtrlExSort.h).
    static int CALLBACK CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnColumnHeadingClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    // Repaints the focused row and, unless the selection always shows,
    // every selected row.
    void InvalidateSelectedRows();
    BOOL IsReportView() const;

    // The steps of DrawItem, on what it works out for the row.
    struct RowPaint;
    void DrawBackground(CDC& dc, RowPaint& row);
    void DrawFirstColumn(CDC& dc, RowPaint& row);
    void DrawOtherColumns(CDC& dc, RowPaint& row);
    // The rectangle that shows the row as selected, by the highlight mode.
    CRect HighlightRect(CDC& dc, const RowPaint& row) const;
    // The row's rectangle as DrawItem paints it: its bounds, in the
    // full-row mode up to one pixel past the client area's right edge.
    CRect PaintedRowRect(int nItem) const;
    // The same rectangle from the row's bounds (LVIR_BOUNDS).
    CRect WidenToPaintedRow(const CRect& rcBounds) const;

    int m_nHighlightMode;          // SEL_ mode
    BYTE m_bSortEnabled;           // a heading click sorts
    BYTE m_bAlternateRows;         // even rows in m_crAlternate
    BYTE* m_pColumnTypes;          // COLTYPE_ code per column position, owned
    UINT m_nColumnTypes;           // entries in m_pColumnTypes
    COleDateTime m_referenceTime;  // of COLTYPE_WRAPPED_TIME; invalid: not set
    int m_nGridFlags;              // GRID_ bits
    BYTE m_bGridLines;             // grid lines on
    COLORREF m_crGrid;             // grid line colour
    COLORREF m_crAlternate;        // background of even rows when alternating
    int m_nSortColumn;             // column of the last sort, -1 for none
    int m_bSortAscending;          // direction of the last sort (0 or 1)
    DragHeaderCtrl m_header;       // the list's header
};

#endif  // SIMULATOR_LISTCTRLEX_H
