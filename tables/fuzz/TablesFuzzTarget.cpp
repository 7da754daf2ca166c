// Fuzz target: arbitrary bytes opened as a dBASE table, as a piece table
// and as a plain data file, with every getter and reading operation called
// on them.  Besides memory errors it checks that the fast and the general
// number formatting agree on every numeric cell, and that FoxPro's binary
// cells show one text through both getters, a number's reading back as its
// value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include "DBASEFile.h"
#include "DataFile.h"
#include "FuelPieceSet.h"
#include "NumberText.h"

namespace {

struct NullList : TextList {
    int nEntries = 0;
    void ResetContent() override { nEntries = 0; }
    int AddString(const char*) override { return nEntries++; }
    int SetCurSel(int n) override { return n; }
};

const std::string& ScratchPath()
{
    static const std::string path = "tables-fuzz-" + std::to_string(getpid()) + ".bin";
    return path;
}

// The table's fields that hold FoxPro's binary values: type letter I, B, Y
// or T with byte 16 its width.
std::vector<bool> BinaryFields(const uint8_t* data, size_t size, int nFields)
{
    std::vector<bool> binary(size_t(nFields > 0 ? nFields : 0));
    for (int f = 0; f < nFields; ++f) {
        const size_t at = 32 + 32 * size_t(f);
        if (at + 17 > size)
            break;
        const char letter = char(data[at + 11]);
        const int width = letter == 'I' ? 4 : (letter == 'B' || letter == 'Y' || letter == 'T') ? 8 : 0;
        binary[size_t(f)] = width != 0 && data[at + 16] == width;
    }
    return binary;
}

void ReadCell(DBASEFile& db, int r, int f, const std::vector<bool>& binary)
{
    CString s;
    int n = 0;
    double d = 0;
    db.ReadFieldValue(r, f);
    db.GetInteger(r, f, &n);
    const BOOL bDouble = db.GetDouble(r, f, &d);
    db.GetString(r, f, s);
    int nLength = 0;
    const bool bBinary = f >= 0 && size_t(f) < binary.size() && binary[size_t(f)];
    if (db.GetValueAsString(r, f, s) && bBinary) {
        CString text;
        db.GetString(r, f, text);
        const double v = TextToDouble(s);
        const bool bNumber = db.GetFieldInfo(f, nullptr, nullptr, nullptr) != DBF_TEXT;
        if (text != s || !bDouble || (bNumber && v != d && !(v != v && d != d))) {
            std::fprintf(stderr, "binary cell shows \"%s\" and \"%s\" for %.17g\n", s.GetString(),
                         text.GetString(), d);
            std::abort();
        }
    } else if (db.GetValueAsString(r, f, s) && db.GetFieldInfo(f, nullptr, &nLength, nullptr) != DBF_TEXT) {
        // The fast path and the general route must give the same text.
        CString raw;
        db.GetString(r, f, raw);
        CString general;
        FormatSignificant(TextToDouble(raw), nLength + 2, general);
        if (general != s) {
            std::fprintf(stderr, "display texts differ for \"%s\": %s and %s\n", raw.GetString(),
                         s.GetString(), general.GetString());
            std::abort();
        }
    }
}

void FuzzTable(const char* path, const uint8_t* data, size_t size)
{
    DBASEFile db;
    if (!db.Open(path, FALSE))
        return;
    const int nRecords = db.GetRecordCount();
    const int nFields = db.GetFieldCount();
    const std::vector<bool> binary = BinaryFields(data, size, nFields);
    for (int f = -1; f <= nFields; ++f) {
        char name[12];
        int nLength = 0, nDecimals = 0;
        db.GetFieldInfo(f, name, &nLength, &nDecimals);
    }
    NullList list;
    db.FillFieldNameList(list, 0);
    // Record by record at the start, then a few records in another order,
    // the last ones and the indexes just outside the table.
    const int nWalk = nRecords < 64 ? nRecords : 64;
    for (int r = 0; r < nWalk; ++r)
        for (int f = 0; f < nFields && f < 64; ++f)
            ReadCell(db, r, f, binary);
    const int others[] = {nRecords - 1, nRecords / 2, 0, nRecords, -1, nRecords - 2};
    for (int r : others)
        for (int f : {nFields - 1, 0, nFields, -1})
            ReadCell(db, r, f, binary);
}

void FuzzDataFile(const char* path)
{
    DataFile file(path);
    if (!file.IsOpen())
        return;
    char line[16];
    for (int i = 0; i < 64 && file.ReadLine(line, sizeof line); ++i) {
    }
    file.GetPosition();
    file.Rewind();
    for (int i = 0; i < 64 && file.ReadLineSkipping(line, 3, "*#;"); ++i) {
    }
    const int nLength = file.GetLength();
    std::vector<char> all(size_t(nLength > 0 ? nLength : 1));
    int nRead = 0;
    file.ReadAll(all.data(), int(all.size()), &nRead);
    file.ReadAll(all.data(), nLength / 2, &nRead);
    file.Seek(nLength / 3, SEEK_SET);
    file.ReadLine(line, 1);
    file.ReadLine(line, sizeof line);
    file.Seek(-1, SEEK_END);
    file.ReadLine(line, sizeof line);
    file.ReadLine(line, sizeof line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = ScratchPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    if (size > 0)  // an empty input comes with no buffer at all
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    FuzzTable(path.c_str(), data, size);
    FuelPieceSet pieces{CString(path.c_str())};
    FuzzDataFile(path.c_str());
    std::remove(path.c_str());
    return 0;
}
