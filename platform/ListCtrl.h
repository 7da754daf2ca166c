// CListCtrl: the list-view control, with the operations the program's list
// uses.  Texts are 8-bit (the A messages).
//
// An owner-drawn list (style LVS_OWNERDRAWFIXED) asks its parent to draw
// each row with WM_DRAWITEM; the parent reflects the message back here
// (Wnd.h) and it arrives at DrawItem.
#ifndef PLATFORM_LISTCTRL_H
#define PLATFORM_LISTCTRL_H

#include <windows.h>
#include <commctrl.h>

#include "HeaderCtrl.h"

class CImageList;

class CListCtrl : public CWnd {
public:
    // Rows and cells
    int GetItemCount() const;
    // Makes room for nItems rows before they are inserted (LVM_SETITEMCOUNT).
    void SetItemCount(int nItems);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    int InsertItem(const LVITEM* pItem);  // the new row's index, or -1
    int InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL DeleteAllItems();

    // State, search and geometry
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    int GetNextItem(int nItem, int nFlags) const;  // LVNI_ flags; -1 for none
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;  // LVIR_ code

    // Columns
    CHeaderCtrl* GetHeaderCtrl() const;
    // A column with that heading, LVCFMT_ format, width (-1: default) and
    // sub-item (-1: none); an index past the last column appends.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    BOOL DeleteColumn(int nCol);  // FALSE (nothing done) for no column
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    int GetColumnWidth(int nCol) const;
    int GetStringWidth(LPCTSTR lpsz) const;  // in pixels, in the list's font

    // Images
    CImageList* GetImageList(int nImageList) const;  // LVSIL_; none when unset
    HIMAGELIST SetImageList(CImageList* pImageList, int nImageList);

    // Reorders the rows: pfnCompare gets the item data of two rows and
    // dwData, and returns a negative value when the first goes first.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

protected:
    // Draws one row of an owner-drawn list; the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

#endif  // PLATFORM_LISTCTRL_H
