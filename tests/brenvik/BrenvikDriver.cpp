// The Wine test driver of Brenvik.exe.  It runs in its own process, starts
// the program and works the main dialog from outside, as a user would
// (tests/gui): it reads the log list across processes, clicks headings,
// presses buttons, resizes the window, opens the About box and takes
// screenshots.
//
//   BrenvikDriver PROGRAM CASE OUT_DIR
//
// CASE names the table the test put at C:\logsDB3.dbf (make_test_tables.py)
// and chooses the steps below.  The program runs from a folder inside
// drive_c, so that C: is its current drive.  The list dumps go to OUT_DIR as
// tab-separated texts, which check_list.py compares with the table; every
// other check is made here.  Screenshots of the whole display go to
// OUT_DIR/NAME-screen.png, with the window's rectangle in OUT_DIR/NAME.rect
// for cropping.  The exit code is 0 when every check passed.
#include <windows.h>
#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GuiDriver.h"

namespace {

const char kMainTitle[] = "Brenvik simulator for Quillmar";
const char kAboutTitle[] = "About Brenvik";
const char kWorkingDirectory[] = "C:\\brenvik-test";

const char* const kFuelModels[] = {
    "1: Short grass", "2: Timber (grass & understory)", "3: Tall grass",
    "4: Chaparral", "5: Brush", "6: Dormant brush, hardwood slash",
    "7: Southern rough", "8: Closed timber litter", "9: Hardwood litter",
    "10: Timber (litter & understory)", "11: Light logging slash",
    "11a: Light-medium logging slash", "12: Medium logging slash",
    "13: Heavy logging slash",
};

std::string g_outDir;   // Unix path

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char text[1000];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

bool WriteOutFile(const char* name, const std::string& text)
{
    const std::string path = gui::WindowsPath(g_outDir + "/" + name);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    fwrite(text.data(), 1, text.size(), f);
    return fclose(f) == 0;
}

// The list as it stands, headings first, written for check_list.py.
void DumpList(HWND hList, const char* name)
{
    const std::vector<std::string> headings = gui::HeaderTexts(gui::ListViewHeader(hList));
    const auto rows = gui::ListViewTable(hList, static_cast<int>(headings.size()));
    std::string text;
    for (size_t i = 0; i < headings.size(); ++i)
        text += (i ? "\t" : "") + headings[i];
    text += "\n";
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i)
            text += (i ? "\t" : "") + row[i];
        text += "\n";
    }
    gui::Check(WriteOutFile(name, text),
               Format("%s: %d columns, %d rows", name, static_cast<int>(headings.size()),
                      static_cast<int>(rows.size())));
}

// The width in pixels of a text in the list's font, measured by the list.
int StringWidth(HWND hList, const char* text)
{
    gui::RemoteBuffer buffer(hList, 64);
    if (!buffer.Write(text, strlen(text) + 1))
        return -1;
    return static_cast<int>(SendMessageA(hList, LVM_GETSTRINGWIDTHA, 0, buffer.Param()));
}

// "Record" is as wide as "WRecordW", every field column as "WWWWWWWWWW".
void CheckColumnWidths(HWND hList)
{
    const int columns = gui::HeaderItemCount(gui::ListViewHeader(hList));
    const int record = StringWidth(hList, "WRecordW"), field = StringWidth(hList, "WWWWWWWWWW");
    std::string wrong;
    for (int c = 0; c < columns; ++c) {
        const int width = static_cast<int>(SendMessageA(hList, LVM_GETCOLUMNWIDTH, c, 0));
        if (width != (c == 0 ? record : field))
            wrong += Format(" column %d: %d", c, width);
    }
    gui::Check(record > 0 && field > record && wrong.empty(),
               Format("column widths: %d for Record, %d for each field%s", record, field, wrong.c_str()));
}

// Rows carry no item data, before a sort and after it.
void CheckItemData(HWND hList, const char* when)
{
    std::string wrong;
    for (int row = 0; row < gui::ListViewItemCount(hList); ++row) {
        if (gui::ListViewItemData(hList, row) != 0)
            wrong += Format(" %d", row);
    }
    gui::Check(wrong.empty(), Format("every row's item data is 0 %s%s", when, wrong.c_str()));
}

// A screenshot of the display, once the window has finished painting.
bool Shoot(HWND hwnd, const char* name, gui::Screenshot& shot)
{
    gui::Sync(hwnd);
    Sleep(500);
    const RECT rc = gui::WindowRect(hwnd);
    WriteOutFile((std::string(name) + ".rect").c_str(),
                 Format("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
    return gui::Check(shot.Capture(g_outDir + "/" + name + "-screen.png"),
                      Format("screenshot %s-screen.png", name));
}

// Clicks heading `column` and dumps the list as sorted; the file name tells
// check_list.py the order to expect.
void ClickHeading(HWND hList, int column, int click, char direction)
{
    HWND hHeader = gui::ListViewHeader(hList);
    RECT rc;
    const bool found = gui::HeaderItemRect(hHeader, column, &rc);
    gui::Check(found, Format("heading %d is there to click", column));
    if (!found)
        return;
    gui::PostClick(hHeader, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    gui::Sync(hHeader);
    DumpList(hList, Format("sort-%d-%d-%c.tsv", click, column, direction).c_str());
}

// The entries of the drop-down list.
std::vector<std::string> ComboEntries(HWND hCombo)
{
    std::vector<std::string> entries;
    for (int i = 0; i < gui::ComboBoxCount(hCombo); ++i)
        entries.push_back(gui::ComboBoxText(hCombo, i));
    return entries;
}

void CheckFuelModels(HWND hDlg)
{
    HWND hCombo = gui::FindChild(hDlg, 1008);
    gui::Check(gui::ComboBoxSelection(hCombo) == CB_ERR, "no fuel model selected at start");
    const std::vector<std::string> entries = ComboEntries(hCombo);
    const size_t want = sizeof kFuelModels / sizeof kFuelModels[0];
    std::string wrong;
    for (size_t i = 0; i < want && i < entries.size(); ++i) {
        if (entries[i] != kFuelModels[i])
            wrong += Format(" [%d] \"%s\"", static_cast<int>(i), entries[i].c_str());
    }
    gui::Check(entries.size() == want && wrong.empty(),
               Format("fuel models: %d entries, the fourteen in order%s%s",
                      static_cast<int>(entries.size()), wrong.empty() ? "" : "; wrong:", wrong.c_str()));
}

// Presses "Select model subset": exactly the first `fields` rows are selected.
void CheckSubset(HWND hDlg, HWND hList, int fields)
{
    gui::ClickButton(gui::FindChild(hDlg, 1000));
    gui::Sync(hDlg);
    const int rows = gui::ListViewItemCount(hList);
    std::string wrong;
    for (int row = 0; row < rows; ++row) {
        const bool selected = gui::ListViewItemState(hList, row, LVIS_SELECTED) != 0;
        if (selected != (row < fields))
            wrong += Format(" %d", row);
    }
    gui::Check(wrong.empty(), Format("Select model subset selects the first %d of %d rows only%s%s",
                                     fields, rows, wrong.empty() ? "" : "; wrong rows:", wrong.c_str()));
}

// A resize below the opening size is refused; a larger one scales the list.
void CheckResize(HWND hDlg, HWND hList)
{
    const RECT open = gui::WindowRect(hDlg), list0 = gui::WindowRect(hList);
    const int w = open.right - open.left, h = open.bottom - open.top;
    POINT minimum = {0, 0};
    const bool answered = gui::QueryMinTrackSize(hDlg, &minimum);
    gui::Check(answered && minimum.x == w && minimum.y == h,
               Format("minimum tracking size %ld x %ld is the opening size %d x %d", minimum.x,
                      minimum.y, w, h));

    gui::SetWindowSize(hDlg, w / 2, h / 2);
    const RECT small = gui::WindowRect(hDlg);
    gui::Check(small.right - small.left == w && small.bottom - small.top == h,
               Format("resize to %d x %d refused: the dialog stays %ld x %ld", w / 2, h / 2,
                      small.right - small.left, small.bottom - small.top));

    gui::SetWindowSize(hDlg, w * 3 / 2, h * 3 / 2);
    gui::Sync(hDlg);
    const RECT big = gui::WindowRect(hDlg), list1 = gui::WindowRect(hList);
    gui::Check(big.right - big.left == w * 3 / 2 && list1.right - list1.left > list0.right - list0.left &&
                   list1.bottom - list1.top > list0.bottom - list0.top,
               Format("resize to %d x %d: the list grows from %ld x %ld to %ld x %ld", w * 3 / 2,
                      h * 3 / 2, list0.right - list0.left, list0.bottom - list0.top,
                      list1.right - list1.left, list1.bottom - list1.top));
    gui::SetWindowSize(hDlg, w, h);
    gui::Sync(hDlg);
}

// Opens the About box with the system-menu About command, checks it,
// shoots it when asked and closes it with OK.
void CheckAbout(HWND hDlg, DWORD pid, gui::Screenshot* pShot)
{
    PostMessageA(hDlg, WM_SYSCOMMAND, 16, 0);
    HWND hAbout = gui::WaitForWindow(kAboutTitle, "#32770", pid, 10000);
    if (!gui::Check(hAbout != nullptr, Format("the About command opens \"%s\"", kAboutTitle)))
        return;
    gui::Check(gui::HasChildText(hAbout, "Brenvik Version 1.0"), "the About box shows \"Brenvik Version 1.0\"");
    gui::Check(!IsWindowEnabled(hDlg), "the main dialog is disabled under the About box");
    if (pShot)
        Shoot(hAbout, "about", *pShot);
    gui::PostCommand(hAbout, IDOK);
    gui::Check(gui::WaitUntil([&] { return !IsWindow(hAbout); }, 10000), "OK closes the About box");
    gui::Check(gui::WaitUntil([&] { return IsWindowEnabled(hDlg) != FALSE; }, 10000),
               "the main dialog is enabled again");
}

// Row 0 of the list has the pale green background and a black line under
// it, and row 1 the window colour: the list's drawing settings are on.
void CheckRowColours(HWND hList, const gui::Screenshot& shot)
{
    RECT row0, row1;
    if (!gui::Check(gui::ListViewItemRect(hList, 0, LVIR_BOUNDS, &row0) &&
                        gui::ListViewItemRect(hList, 1, LVIR_BOUNDS, &row1),
                    "rows 0 and 1 have rectangles"))
        return;
    const RECT client = gui::ClientRectOnScreen(hList);
    // Inside the record-number column, right of its text.
    const int x = client.left + row0.left + 30;
    const COLORREF green = shot.Pixel(x, client.top + (row0.top + row0.bottom) / 2 - 1);
    const COLORREF line = shot.Pixel(x, client.top + row0.bottom - 1);
    const COLORREF white = shot.Pixel(x, client.top + (row1.top + row1.bottom) / 2 - 1);
    gui::Check(green == RGB(223, 255, 223), Format("row 0 is pale green (0x%06lx)", green));
    gui::Check(line == RGB(0, 0, 0), Format("a black line under row 0 (0x%06lx)", line));
    gui::Check(white == GetSysColor(COLOR_WINDOW), Format("row 1 has the window colour (0x%06lx)", white));
}

// Ends the program the given way; it must run until then and end with
// exit code 0.
void Close(gui::Process& process, HWND hDlg, const char* how)
{
    gui::Check(gui::IsRunning(process), "Brenvik.exe is running before it is closed");
    if (strcmp(how, "OK") == 0)
        gui::PostCommand(hDlg, IDOK);
    else if (strcmp(how, "Cancel") == 0)
        gui::PostCommand(hDlg, IDCANCEL);
    else if (strcmp(how, "WM_CLOSE") == 0)
        PostMessageA(hDlg, WM_CLOSE, 0, 0);
    else
        PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    DWORD code = STILL_ACTIVE;
    const bool ended = gui::WaitForExit(process, 15000, &code);
    gui::Check(ended && code == 0, Format("closed by %s: the program ends with exit code %lu", how, code));
    gui::EndProcess(process);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: BrenvikDriver PROGRAM CASE OUT_DIR\n");
        return 2;
    }
    const std::string program = argv[1], testCase = argv[2];
    g_outDir = argv[3];

    gui::Process process;
    if (!gui::Check(gui::StartProgram(program, "", kWorkingDirectory, &process), "Brenvik.exe starts"))
        return 1;
    HWND hDlg = gui::WaitForWindow(kMainTitle, "#32770", process.dwProcessId, 30000);
    if (!gui::Check(hDlg != nullptr, Format("the main dialog opens, titled \"%s\"", kMainTitle))) {
        gui::EndProcess(process);
        return 1;
    }
    HWND hList = gui::FindChild(hDlg, 1005);
    gui::Check(hList != nullptr, "the dialog has the log list 1005");

    DumpList(hList, "initial.tsv");
    CheckFuelModels(hDlg);

    if (testCase == "typed") {
        CheckColumnWidths(hList);
        CheckItemData(hList, "after the fill");
        // NAME ascending (case ignored), then Record ascending (numbers:
        // 10 after 9) and descending, NAME again (ascending, as a new
        // column), and the date column.
        ClickHeading(hList, 1, 1, 'a');
        ClickHeading(hList, 0, 2, 'a');
        ClickHeading(hList, 0, 3, 'd');
        ClickHeading(hList, 1, 4, 'a');
        ClickHeading(hList, 4, 5, 'a');
        CheckItemData(hList, "after the sorts");
        CheckSubset(hDlg, hList, 5);
        CheckResize(hDlg, hList);
        Close(process, hDlg, "OK");
    } else if (testCase == "sample") {
        gui::Screenshot shot;
        if (Shoot(hDlg, "main", shot))
            CheckRowColours(hList, shot);
        CheckAbout(hDlg, process.dwProcessId, &shot);
        CheckAbout(hDlg, process.dwProcessId, nullptr);
        CheckSubset(hDlg, hList, 9);
        Close(process, hDlg, "Cancel");
    } else if (testCase == "unread") {
        Close(process, hDlg, "WM_CLOSE");
    } else if (testCase == "empty") {
        Close(process, hDlg, "Cancel");
    } else if (testCase == "nofields") {
        CheckSubset(hDlg, hList, 0);
        Close(process, hDlg, "the system menu's Close");
    } else if (testCase == "none") {
        CheckSubset(hDlg, hList, 0);
        Close(process, hDlg, "OK");
    } else {
        gui::Check(false, "unknown case " + testCase);
        gui::EndProcess(process);
    }
    printf("%d failures\n", gui::FailureCount());
    return gui::FailureCount() == 0 ? 0 : 1;
}
