// A report list held in memory, with the platform list's column and
// sub-item rules (ListModel.h), for the tests of sorting and column
// relocation.
#ifndef SIMULATOR_TESTS_FAKELISTMODEL_H
#define SIMULATOR_TESTS_FAKELISTMODEL_H

#include <algorithm>
#include <string>
#include <vector>

#include "ListModel.h"

// Columns and row cells live in separate vectors that must change together. Each row needs at
// least as many cells as there are columns, because SetItemText checks the index against the
// columns alone before it indexes the cells.
class FakeListModel : public ListModel {
public:
    struct Row {
        DWORD_PTR dwData;
        std::vector<CString> cells;  // by sub-item; 0 is the row's label
    };

    std::vector<ListColumn> columns;
    std::vector<Row> rows;
    // Counts InvalidateAll calls, so a test can tell whether a redraw was requested.
    int nInvalidations = 0;
    int nSorts = 0;

    // Goes through InsertColumn at the end, so rows already present gain a cell as well.
    void AddColumn(const char* pszHeading, int nWidth = 50, int nFormat = 0)
    {
        const int nIndex = static_cast<int>(columns.size());
        InsertColumn(nIndex, {nFormat, nWidth, pszHeading, nIndex});
    }
    void AddRow(DWORD_PTR dwData, const std::vector<const char*>& cells)
    {
        Row row{dwData, {}};
        for (const char* psz : cells)
            row.cells.emplace_back(psz);
        // Pads short rows with empty texts and drops surplus ones. A list without columns still
        // keeps one cell, the label.
        row.cells.resize(std::max<size_t>(columns.size(), 1));
        rows.push_back(row);
    }
    // The texts of one row, column by column, joined with '|'.
    std::string RowText(int nRow) const
    {
        std::string text;
        for (size_t i = 0; i < columns.size(); ++i)
            text += (i ? "|" : "") + std::string(Cell(nRow, static_cast<int>(i)));
        return text;
    }
    std::string Headings() const
    {
        std::string text;
        for (size_t i = 0; i < columns.size(); ++i)
            text += (i ? "|" : "") + std::string(columns[i].strText);
        return text;
    }
    // One column of every row, top to bottom, joined with ' '.
    std::string ColumnText(int nSubItem) const
    {
        std::string text;
        for (size_t i = 0; i < rows.size(); ++i)
            text += (i ? " " : "") + std::string(Cell(static_cast<int>(i), nSubItem));
        return text;
    }

    int GetItemCount() override { return static_cast<int>(rows.size()); }
    // An invalid row gives 0, which a caller can't tell from a stored 0.
    DWORD_PTR GetItemData(int nItem) override { return ValidRow(nItem) ? rows[nItem].dwData : 0; }
    BOOL SetItemData(int nItem, DWORD_PTR dwData) override
    {
        if (!ValidRow(nItem))
            return FALSE;
        rows[nItem].dwData = dwData;
        return TRUE;
    }
    CString GetItemText(int nItem, int nSubItem) override { return Cell(nItem, nSubItem); }
    BOOL SetItemText(int nItem, int nSubItem, const char* pszText) override
    {
        if (!ValidRow(nItem) || nSubItem < 0 || nSubItem >= static_cast<int>(columns.size()))
            return FALSE;
        rows[nItem].cells[nSubItem] = pszText;
        return TRUE;
    }
    BOOL SortItems(ListCompareFunc pfnCompare, LPARAM lParamSort) override
    {
        // Counted before any row is looked at, so sorting an empty list counts too.
        ++nSorts;
        // The callback gets the item data of two rows, not their indexes, and only a negative
        // result puts a before b. Rows that compare as 0 keep their order. Whole rows move, so
        // item data and texts stay together.
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            return pfnCompare(static_cast<LPARAM>(a.dwData), static_cast<LPARAM>(b.dwData), lParamSort) < 0;
        });
        return TRUE;
    }

    // On a bad index *pColumn is left untouched.
    BOOL GetColumn(int nCol, ListColumn* pColumn) override
    {
        if (nCol < 0 || nCol >= static_cast<int>(columns.size()))
            return FALSE;
        *pColumn = columns[nCol];
        return TRUE;
    }
    // Replaces the column's description only; the cells of the rows stay as they are.
    BOOL SetColumn(int nCol, const ListColumn& column) override
    {
        if (nCol < 0 || nCol >= static_cast<int>(columns.size()))
            return FALSE;
        columns[nCol] = column;
        return TRUE;
    }
    int InsertColumn(int nCol, const ListColumn& column) override
    {
        // An index out of range is pulled to the nearest end: with three columns, 9 appends at 3
        // and -1 inserts at 0. The caller must use the returned index.
        nCol = std::clamp(nCol, 0, static_cast<int>(columns.size()));
        columns.insert(columns.begin() + nCol, column);
        // Inserting at 0 turns the cells x, y into x, empty, y. The new column 0 then shows the
        // label x, and the old column 0, now column 1, is empty until its text is copied over.
        const size_t nSlot = nCol == 0 ? 1 : static_cast<size_t>(nCol);  // labels stay at 0
        for (Row& row : rows) {
            // Inserting beyond the end of the cells would be undefined, so a short row is filled
            // up first.
            if (row.cells.size() < nSlot)
                row.cells.resize(nSlot);
            row.cells.insert(row.cells.begin() + static_cast<long>(nSlot), CString());
        }
        return nCol;
    }
    // Column 0 holds the labels; this list refuses to delete it, as the
    // relocation never needs to.
    BOOL DeleteColumn(int nCol) override
    {
        if (nCol <= 0 || nCol >= static_cast<int>(columns.size()))
            return FALSE;
        // Heading and cells go at the same index, so later columns move one to the left: deleting
        // 1 from x, y, z leaves x, z.
        columns.erase(columns.begin() + nCol);
        for (Row& row : rows) {
            if (static_cast<size_t>(nCol) < row.cells.size())
                row.cells.erase(row.cells.begin() + nCol);
        }
        return TRUE;
    }
    void InvalidateAll() override { ++nInvalidations; }

private:
    bool ValidRow(int nItem) const { return nItem >= 0 && nItem < static_cast<int>(rows.size()); }
    // Bounds come from the row's own cells, and anything outside gives an empty text. Being const,
    // it also serves the joining helpers, which can't call the non-const GetItemText.
    CString Cell(int nItem, int nSubItem) const
    {
        if (!ValidRow(nItem) || nSubItem < 0 || nSubItem >= static_cast<int>(rows[nItem].cells.size()))
            return CString();
        return rows[nItem].cells[nSubItem];
    }
};

#endif  // SIMULATOR_TESTS_FAKELISTMODEL_H
