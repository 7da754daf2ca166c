// The window-free part of the extended list control's sorting: how two
// cell texts compare under a column type, the sort word, the column type
// table and the sort that a heading click starts.
//
// A sort runs on item data only (the platform's sort hands the comparison
// nothing else), so before it each row's item data is replaced by a
// SortItemData record that holds the row's own item data, its text in the
// sort column and the reference time; the comparisons read those copies,
// and after the sort every row gets its own item data back.
#ifndef SIMULATOR_LISTCTRLEXSORT_H
#define SIMULATOR_LISTCTRLEXSORT_H

#include "CString.h"
#include "ListCtrlExCodes.h"
#include "ListModel.h"
#include "OleDateTime.h"

// The record that stands in a row's item data while a sort runs.
struct SortItemData {
    DWORD_PTR m_dwItemData;        // the row's own item data
    CString m_strText;             // the row's text in the sort column
    COleDateTime m_referenceTime;  // the list's reference time (type 6)
};

// The sort word: bits 0-7 the direction (non-zero: ascending), bits 8-15
// the column type.
LPARAM MakeSortWord(BYTE nColumnType, BOOL bAscending);

// The order of two cell texts under a column type, before the direction:
// -1, 0 or +1.  Types 4 and above 6 give 0.  referenceTime is used by type
// 6 when its status is valid.
int CompareColumnTexts(int nColumnType, const CString& strA, const CString& strB,
                       const COleDateTime& referenceTime);

// The comparison handed to the platform's sort: lParam1 and lParam2 are
// SortItemData records, lParamSort the sort word.  The reference time is
// the first record's copy.
int CALLBACK CompareSortItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// Replaces a column type table (pTable, nCount, owned, allocated with
// new[]) with a copy of nCodes codes.  FALSE, and an empty table, when a
// code is above COLTYPE_LAST, when codes are missing or when memory runs
// out; TRUE otherwise (an empty table for nCodes 0).
BOOL ReplaceColumnTypes(BYTE*& pTable, UINT& nCount, const BYTE* pCodes, UINT nCodes);

// The sort of a heading click on column nColumn with mouse button nButton
// (0 is the left button).  Nothing happens (FALSE) unless the button is the
// left one, sorting is enabled and the column has an entry in the type
// table (and there is memory for the records).  Otherwise the direction flips when nColumn is the last sorted
// column and is ascending for another, nSortColumn becomes nColumn, the
// rows are sorted by that column's type, and the result is TRUE.
BOOL SortByHeadingClick(ListModel& list, int nColumn, int nButton, BOOL bSortEnabled,
                        const BYTE* pColumnTypes, UINT nColumnTypes, const COleDateTime& referenceTime,
                        int& nSortColumn, int& bSortAscending);

#endif  // SIMULATOR_LISTCTRLEXSORT_H
