// ListModel: the list operations that sorting by a column and moving a
// column need, so that those algorithms run on the real list control and,
// in tests, on a list held in memory.
//
// Columns and sub-items behave as in the platform's report list: column k
// shows sub-item k; inserting a column at position d gives every row a new
// empty sub-item there (at 1 when d is 0, since sub-item 0 is the row's own
// label and stays), moving the later sub-items one place right; deleting
// column k (k > 0) removes sub-item k.
#ifndef SIMULATOR_LISTMODEL_H
#define SIMULATOR_LISTMODEL_H

#include "CString.h"
#include "WinTypes.h"

// Compares the item data of two rows under a sort word; negative puts the
// first row first.
typedef int(CALLBACK* ListCompareFunc)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// One column's description: the LVCF_FMT, LVCF_WIDTH, LVCF_TEXT and
// LVCF_SUBITEM parts of a list-view column.
struct ListColumn {
    int nFormat;
    int nWidth;
    CString strText;
    int nSubItem;
};

class ListModel {
public:
    virtual ~ListModel() = default;

    virtual int GetItemCount() = 0;
    virtual DWORD_PTR GetItemData(int nItem) = 0;
    virtual BOOL SetItemData(int nItem, DWORD_PTR dwData) = 0;
    virtual CString GetItemText(int nItem, int nSubItem) = 0;
    virtual BOOL SetItemText(int nItem, int nSubItem, const char* pszText) = 0;
    // Reorders the rows by pfnCompare called on their item data.
    virtual BOOL SortItems(ListCompareFunc pfnCompare, LPARAM lParamSort) = 0;

    virtual BOOL GetColumn(int nCol, ListColumn* pColumn) = 0;
    virtual BOOL SetColumn(int nCol, const ListColumn& column) = 0;
    virtual int InsertColumn(int nCol, const ListColumn& column) = 0;  // index, or -1
    virtual BOOL DeleteColumn(int nCol) = 0;
    // Repaints the whole list, erasing the background.
    virtual void InvalidateAll() = 0;
};

#endif  // SIMULATOR_LISTMODEL_H
