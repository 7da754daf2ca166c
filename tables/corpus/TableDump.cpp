// TableDump: prints what DBASEFile delivers for every field and cell of a
// table, for the comparison with other readers.
//
//   TableDump table.dbf
//
// First R <record count> <field count>, then one line per field:
//   F <index> <name> <type code> <length> <decimals>
// then one line per cell of the records the file holds:
//   C <record> <field> <GetString> <GetInteger> <GetDouble> <GetValueAsString>
// with tab-separated columns; a getter that fails prints "-", a text that
// was delivered is printed after "=" and escaped (\\, \t, \n, \r and \xHH for other bytes outside 32..126),
// doubles printed with 17 significant digits.  Exit code 1 when the table
// does not open.
#include <cstdio>

#include "DBASEFile.h"

namespace {

void PrintText(const char* psz)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz); *p; ++p) {
        if (*p == '\\')
            std::fputs("\\\\", stdout);
        else if (*p == '\t')
            std::fputs("\\t", stdout);
        else if (*p == '\n')
            std::fputs("\\n", stdout);
        else if (*p == '\r')
            std::fputs("\\r", stdout);
        else if (*p < 32 || *p > 126)
            std::printf("\\x%02x", *p);
        else
            std::putchar(*p);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: TableDump table.dbf\n");
        return 2;
    }
    DBASEFile db(argv[1]);
    if (!db.IsOpen()) {
        std::printf("NOT OPEN\n");
        return 1;
    }
    std::printf("R\t%d\t%d\n", db.GetRecordCount(), db.GetFieldCount());
    for (int f = 0; f < db.GetFieldCount(); ++f) {
        char szName[12];
        int nLength = 0, nDecimals = 0;
        const int nCode = db.GetFieldInfo(f, szName, &nLength, &nDecimals);
        std::printf("F\t%d\t", f);
        PrintText(szName);
        std::printf("\t%d\t%d\t%d\n", nCode, nLength, nDecimals);
    }
    // The records the file holds, not the count its header claims.
    CString s;
    const int nRecords = db.GetStoredRecordCount();
    for (int r = 0; r < nRecords; ++r) {
        for (int f = 0; f < db.GetFieldCount(); ++f) {
            std::printf("C\t%d\t%d\t", r, f);
            if (db.GetString(r, f, s)) {
                std::putchar('=');
                PrintText(s);
            } else
                std::fputs("-", stdout);
            int n;
            if (db.GetInteger(r, f, &n))
                std::printf("\t%d", n);
            else
                std::fputs("\t-", stdout);
            double d;
            if (db.GetDouble(r, f, &d))
                std::printf("\t%.17g\t", d);
            else
                std::fputs("\t-\t", stdout);
            if (db.GetValueAsString(r, f, s)) {
                std::putchar('=');
                PrintText(s);
            } else
                std::fputs("-", stdout);
            std::putchar('\n');
        }
    }
    return 0;
}
