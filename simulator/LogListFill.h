// LogListFill: the rows of Brenvik's log list, read from the logs table.
//
// The rows go to a LogRowList, which the dialog lends from its list control
// and the tests from a plain vector, so that the filling is tested without
// a window system.  The fill makes one row per record that the file holds:
// a header may count far more records than the file stores (billions, in a
// file of a few hundred bytes), and those are left out rather than listed
// as rows of "NULL".
#ifndef SIMULATOR_LOGLISTFILL_H
#define SIMULATOR_LOGLISTFILL_H

#include "DBASEFile.h"

// The rows of a report list, as the fill writes them.
class LogRowList {
public:
    virtual ~LogRowList() = default;
    // Told how many rows are to come before the first is added, so that
    // the list can make room for all of them at once.
    virtual void ReserveRows(int nRows) { (void)nRows; }
    // Adds row nRow with the text of column 0; FALSE when the list refuses it.
    virtual BOOL InsertRow(int nRow, const char* pszText) = 0;
    // Sets the text of column nColumn (from 1) of row nRow.
    virtual void SetCell(int nRow, int nColumn, const char* pszText) = 0;
};

// How a fill ended.  The rows made before a failure stay in the list.
enum LogFillResult {
    LOG_FILL_COMPLETE,      // one row per stored record
    LOG_FILL_ROW_REFUSED,   // the list refused a row
    LOG_FILL_OUT_OF_MEMORY  // memory ran short
};

// The number of rows a fill makes: the records of the header's count that
// the file holds completely.
int LogRowCount(const DBASEFile& table);

// The text of one cell, read by its field's type: text fields trimmed,
// whole-number and date fields as integers, numbers with decimals with the
// field's decimal count; "NULL" when the cell cannot be read or the field
// has no type the list shows.
CString LogCellText(DBASEFile& table, int nRecord, int nField);

// Tells the rows their count, then appends row r (numbered r + 1 in column
// 0) with every field's cell in columns 1, 2, ..., for r from 0 to
// LogRowCount - 1, and stops at the first row the list refuses or when
// memory runs short.  *pnRows receives the number of rows made.  The texts
// are LogCellText's; the field types are read once and the text buffers
// reused from cell to cell.
LogFillResult FillLogRows(DBASEFile& table, LogRowList& rows, int* pnRows);

#endif  // SIMULATOR_LOGLISTFILL_H
