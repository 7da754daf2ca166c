// LogListFill: row count, cell texts and the row loop of the log list.
#include "LogListFill.h"

#include <new>

int LogRowCount(const DBASEFile& table)
{
    // GetStoredRecordCount is already the smaller of the header's count and
    // the complete records in the file.
    return table.GetStoredRecordCount();
}

CString LogCellText(DBASEFile& table, int nRecord, int nField)
{
    int nDecimals = 0;
    CString strText("NULL");  // replaced by the value once it is read
    switch (table.GetFieldInfo(nField, nullptr, nullptr, &nDecimals)) {
    case DBF_TEXT: {
        CString strValue;
        if (table.GetString(nRecord, nField, strValue))
            strText.Format("%s", strValue.GetString());
        break;
    }
    case DBF_INTEGER: {
        int nValue = 0;
        if (table.GetInteger(nRecord, nField, &nValue))
            strText.Format("%i", nValue);
        break;
    }
    case DBF_REAL: {
        double dValue = 0.0;
        if (table.GetDouble(nRecord, nField, &dValue))
            strText.Format("%.*lf", nDecimals, dValue);
        break;
    }
    default:
        break;
    }
    return strText;
}

LogFillResult FillLogRows(DBASEFile& table, LogRowList& rows, int* pnRows)
{
    const int nRowCount = LogRowCount(table);
    const int nFieldCount = table.GetFieldCount();
    int nMade = 0;  // rows the list holds
    LogFillResult result = LOG_FILL_COMPLETE;
    try {
        while (nMade < nRowCount) {
            CString strNumber;
            strNumber.Format("%i", nMade + 1);
            if (!rows.InsertRow(nMade, strNumber)) {
                result = LOG_FILL_ROW_REFUSED;
                break;
            }
            const int nRow = nMade++;
            for (int nField = 0; nField < nFieldCount; ++nField)
                rows.SetCell(nRow, nField + 1, LogCellText(table, nRow, nField));
        }
    } catch (const std::bad_alloc&) {
        // A row cut short by it stays, with the cells set so far.
        result = LOG_FILL_OUT_OF_MEMORY;
    }
    if (pnRows != nullptr)
        *pnRows = nMade;
    return result;
}
