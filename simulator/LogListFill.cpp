// LogListFill: row count, cell texts and the row loop of the log list.
#include "LogListFill.h"

#include <new>
#include <vector>

int LogRowCount(const DBASEFile& table)
{
    // GetStoredRecordCount is already the smaller of the header's count and
    // the complete records in the file.
    return table.GetStoredRecordCount();
}

namespace {

// How the cells of one field are read and written.
struct FieldFormat {
    int nType;
    int nDecimals;
};

FieldFormat FormatOfField(const DBASEFile& table, int nField)
{
    FieldFormat format = {DBF_NO_FIELD, 0};
    format.nType = table.GetFieldInfo(nField, nullptr, nullptr, &format.nDecimals);
    return format;
}

// The text of one cell into strText, whose buffer is reused.
void FormatCell(DBASEFile& table, int nRecord, int nField, const FieldFormat& format, CString& strText)
{
    switch (format.nType) {
    case DBF_TEXT:
        // GetString's text ends at a NUL byte, as "%s" would end it.
        if (table.GetString(nRecord, nField, strText))
            return;
        break;
    case DBF_INTEGER: {
        int nValue = 0;
        if (table.GetInteger(nRecord, nField, &nValue)) {
            strText.Format("%i", nValue);
            return;
        }
        break;
    }
    case DBF_REAL: {
        double dValue = 0.0;
        if (table.GetDouble(nRecord, nField, &dValue)) {
            strText.Format("%.*lf", format.nDecimals, dValue);
            return;
        }
        break;
    }
    default:
        break;
    }
    strText = "NULL";
}

}  // namespace

CString LogCellText(DBASEFile& table, int nRecord, int nField)
{
    CString strText;
    FormatCell(table, nRecord, nField, FormatOfField(table, nField), strText);
    return strText;
}

LogFillResult FillLogRows(DBASEFile& table, LogRowList& rows, int* pnRows)
{
    const int nRowCount = LogRowCount(table);
    const int nFieldCount = table.GetFieldCount();
    int nMade = 0;  // rows the list holds
    LogFillResult result = LOG_FILL_COMPLETE;
    try {
        std::vector<FieldFormat> formats(static_cast<size_t>(nFieldCount));
        for (int nField = 0; nField < nFieldCount; ++nField)
            formats[static_cast<size_t>(nField)] = FormatOfField(table, nField);
        rows.ReserveRows(nRowCount);
        CString strNumber, strCell;
        while (nMade < nRowCount) {
            strNumber.Format("%i", nMade + 1);
            if (!rows.InsertRow(nMade, strNumber)) {
                result = LOG_FILL_ROW_REFUSED;
                break;
            }
            const int nRow = nMade++;
            for (int nField = 0; nField < nFieldCount; ++nField) {
                FormatCell(table, nRow, nField, formats[static_cast<size_t>(nField)], strCell);
                rows.SetCell(nRow, nField + 1, strCell);
            }
        }
    } catch (const std::bad_alloc&) {
        // A row cut short by it stays, with the cells set so far.
        result = LOG_FILL_OUT_OF_MEMORY;
    }
    if (pnRows != nullptr)
        *pnRows = nMade;
    return result;
}
