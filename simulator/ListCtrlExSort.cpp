// Sorting of the extended list control, without windows.
#include "ListCtrlExSort.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

int Sign(long long n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

// The leading integer of a text as atol reads it (white space, a sign,
// digits; 0 for none), in 64 bits so that values beyond the 32-bit range
// keep their order on every platform; values beyond 64 bits saturate.
long long LeadingInteger(const CString& str) { return std::strtoll(str, nullptr, 10); }

// Parses both texts as date-times; false when either does not parse.
bool ParseBoth(const CString& strA, const CString& strB, COleDateTime* pA, COleDateTime* pB)
{
    return pA->ParseDateTime(strA, 0, LANG_USER_DEFAULT) && pB->ParseDateTime(strB, 0, LANG_USER_DEFAULT);
}

}  // namespace

LPARAM MakeSortWord(BYTE nColumnType, BOOL bAscending)
{
    return static_cast<LPARAM>((static_cast<unsigned>(nColumnType) << 8) | (bAscending ? 1u : 0u));
}

int CompareColumnTexts(int nColumnType, const CString& strA, const CString& strB,
                       const COleDateTime& referenceTime)
{
    switch (nColumnType) {
    case COLTYPE_TEXT:
        return Sign(strA.Compare(strB));
    case COLTYPE_TEXT_NOCASE:
        return Sign(strA.CompareNoCase(strB));
    case COLTYPE_INTEGER: {
        const long long nA = LeadingInteger(strA);
        const long long nB = LeadingInteger(strB);
        return nA < nB ? -1 : (nA > nB ? 1 : 0);
    }
    case COLTYPE_DATE:
    case COLTYPE_WRAPPED_TIME: {
        COleDateTime dateA;
        COleDateTime dateB;
        if (!ParseBoth(strA, strB, &dateA, &dateB))
            return 0;
        if (nColumnType == COLTYPE_WRAPPED_TIME && referenceTime.GetStatus() == COleDateTime::valid) {
            // A time before the reference time belongs to the next day.
            const COleDateTimeSpan oneDay(1, 0, 0, 0);
            if (dateA < referenceTime)
                dateA += oneDay;
            if (dateB < referenceTime)
                dateB += oneDay;
        }
        return dateA < dateB ? -1 : 1;
    }
    case COLTYPE_REAL:
        return std::atof(strA) < std::atof(strB) ? -1 : 1;
    default:  // COLTYPE_NONE and unknown types
        return 0;
    }
}

int CALLBACK CompareSortItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const SortItemData* pA = reinterpret_cast<const SortItemData*>(lParam1);
    const SortItemData* pB = reinterpret_cast<const SortItemData*>(lParam2);
    const int nSign = (lParamSort & 0xFF) != 0 ? 1 : -1;
    const int nType = static_cast<int>((lParamSort >> 8) & 0xFF);
    return nSign * CompareColumnTexts(nType, pA->m_strText, pB->m_strText, pA->m_referenceTime);
}

BOOL ReplaceColumnTypes(BYTE*& pTable, UINT& nCount, const BYTE* pCodes, UINT nCodes)
{
    delete[] pTable;
    pTable = nullptr;
    nCount = 0;
    if (nCodes == 0)
        return TRUE;
    if (pCodes == nullptr)
        return FALSE;
    for (UINT i = 0; i < nCodes; ++i) {
        if (pCodes[i] > COLTYPE_LAST)
            return FALSE;
    }
    pTable = new (std::nothrow) BYTE[nCodes];
    if (pTable == nullptr)
        return FALSE;
    for (UINT i = 0; i < nCodes; ++i)
        pTable[i] = pCodes[i];
    nCount = nCodes;
    return TRUE;
}

BOOL SortByHeadingClick(ListModel& list, int nColumn, int nButton, BOOL bSortEnabled,
                        const BYTE* pColumnTypes, UINT nColumnTypes, const COleDateTime& referenceTime,
                        int& nSortColumn, int& bSortAscending)
{
    if (nButton != 0 || !bSortEnabled)
        return FALSE;
    // A column without a type entry does not sort.
    if (nColumn < 0 || pColumnTypes == nullptr || static_cast<UINT>(nColumn) >= nColumnTypes)
        return FALSE;

    // One record per row, all allocated before anything changes.
    const int nRows = list.GetItemCount();
    std::unique_ptr<SortItemData[]> records;
    if (nRows > 0) {
        records.reset(new (std::nothrow) SortItemData[static_cast<size_t>(nRows)]);
        if (!records)
            return FALSE;
    }

    bSortAscending = nColumn == nSortColumn ? !bSortAscending : 1;
    nSortColumn = nColumn;

    for (int nRow = 0; nRow < nRows; ++nRow) {
        SortItemData& record = records[static_cast<size_t>(nRow)];
        record.m_dwItemData = list.GetItemData(nRow);
        record.m_strText = list.GetItemText(nRow, nColumn);
        record.m_referenceTime = referenceTime;
        list.SetItemData(nRow, reinterpret_cast<DWORD_PTR>(&record));
    }

    list.SortItems(&CompareSortItems, MakeSortWord(pColumnTypes[nColumn], bSortAscending));

    for (int nRow = 0; nRow < nRows; ++nRow) {
        const SortItemData* pRecord = reinterpret_cast<const SortItemData*>(list.GetItemData(nRow));
        if (pRecord != nullptr)
            list.SetItemData(nRow, pRecord->m_dwItemData);
    }
    return TRUE;
}
