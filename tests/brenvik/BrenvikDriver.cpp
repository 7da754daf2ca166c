// The Wine test driver of Brenvik.exe.  It runs in its own process, starts
// the program, and works the main dialog from outside, as a user would:
// it reads the log list across processes, clicks headings, presses buttons,
// resizes the window and asks for screenshots.
//
//   BrenvikDriver PROGRAM CASE OUT_DIR
//
// CASE names the table the test put at C:\logsDB3.dbf (see
// make_test_tables.py) and chooses the steps below.  The list dumps go to
// OUT_DIR as tab-separated texts for check_list.py; every other check is
// made here and printed, "ok ..." or "FAIL ...".  The exit code is 0 when
// every check passed.
//
// Screenshots: the driver writes OUT_DIR/NAME.request holding the window's
// screen rectangle and waits for OUT_DIR/NAME.done, which the test script
// makes after it saved NAME.png from the Xvfb display.
#include <windows.h>
#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RemoteWindow.h"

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

int g_failures = 0;
std::string g_outDir;

void Check(bool ok, const char* format, ...)
{
    char text[600];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    printf("%s %s\n", ok ? "ok" : "FAIL", text);
    fflush(stdout);
    if (!ok)
        ++g_failures;
}

// The list as it stands, headings first, written for check_list.py.
void DumpList(RemoteProcess& process, HWND hList, const char* name)
{
    const ListContents list = ReadList(process, hList);
    std::string text;
    for (size_t i = 0; i < list.headings.size(); ++i)
        text += (i ? "\t" : "") + list.headings[i];
    text += "\n";
    for (const auto& row : list.rows) {
        for (size_t i = 0; i < row.size(); ++i)
            text += (i ? "\t" : "") + row[i];
        text += "\n";
    }
    const std::string path = g_outDir + "\\" + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    Check(f != nullptr, "%s: %d columns, %d rows", name,
          static_cast<int>(list.headings.size()), static_cast<int>(list.rows.size()));
}

// Asks the test script for a screenshot of the window and waits for it.
void Screenshot(HWND hwnd, const char* name)
{
    // Let the window finish painting first.
    Sleep(1000);
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const std::string base = g_outDir + "\\" + name;
    FILE* f = fopen((base + ".tmp").c_str(), "w");
    if (!f) {
        Check(false, "screenshot %s: cannot write the request", name);
        return;
    }
    fprintf(f, "%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    fclose(f);
    // Renamed when complete, so the script never reads half a request.
    MoveFileA((base + ".tmp").c_str(), (base + ".request").c_str());
    const std::string done = base + ".done";
    for (int i = 0; i < 300; ++i) {
        if (GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES) {
            Check(true, "screenshot %s.png", name);
            return;
        }
        Sleep(50);
    }
    Check(false, "screenshot %s: the test script did not take it", name);
}

// Clicks heading k and dumps the list as sorted.
void ClickHeading(RemoteProcess& process, HWND hList, int column, int click, char direction)
{
    Check(ClickHeaderItem(process, ListView_GetHeaderRemote(hList), column),
          "click on heading %d", column);
    char name[64];
    snprintf(name, sizeof name, "sort-%d-%d-%c.tsv", click, column, direction);
    DumpList(process, hList, name);
}

void CheckFuelModels(HWND hDlg)
{
    HWND hCombo = GetDlgItem(hDlg, 1008);
    const LRESULT selection = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    Check(selection == CB_ERR, "no fuel model selected at start (%ld)", static_cast<long>(selection));
    const std::vector<std::string> entries = ReadComboEntries(hCombo);
    const size_t want = sizeof kFuelModels / sizeof kFuelModels[0];
    std::string wrong;
    for (size_t i = 0; i < want && i < entries.size(); ++i) {
        if (entries[i] != kFuelModels[i])
            wrong += " [" + std::to_string(i) + "] \"" + entries[i] + "\"";
    }
    Check(entries.size() == want && wrong.empty(), "fuel models: %d entries, the fourteen in order%s%s",
          static_cast<int>(entries.size()), wrong.empty() ? "" : "; wrong:", wrong.c_str());
    Check(SendMessageA(hCombo, CB_GETCURSEL, 0, 0) == CB_ERR, "reading them left no selection");
}

// Presses "Select model subset": exactly the first `fields` rows are selected.
void CheckSubset(HWND hDlg, HWND hList, int fields)
{
    HWND hButton = GetDlgItem(hDlg, 1000);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
    const int rows = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    std::string wrong;
    for (int row = 0; row < rows; ++row) {
        const bool selected = SendMessageA(hList, LVM_GETITEMSTATE, row, LVIS_SELECTED) != 0;
        if (selected != (row < fields))
            wrong += " " + std::to_string(row);
    }
    Check(wrong.empty(), "Select model subset selects rows 0..%d of %d only%s%s", fields - 1, rows,
          wrong.empty() ? "" : "; wrong rows:", wrong.c_str());
}

// A resize below the opening size is refused; a larger one moves the list.
void CheckResize(HWND hDlg, HWND hList)
{
    RECT open, list0;
    GetWindowRect(hDlg, &open);
    GetWindowRect(hList, &list0);
    const int w = open.right - open.left, h = open.bottom - open.top;
    SetWindowPos(hDlg, nullptr, 0, 0, w / 2, h / 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT small;
    GetWindowRect(hDlg, &small);
    Check(small.right - small.left >= w && small.bottom - small.top >= h,
          "resize to %d x %d refused: the dialog stays %ld x %ld (opened %d x %d)", w / 2, h / 2,
          small.right - small.left, small.bottom - small.top, w, h);

    SetWindowPos(hDlg, nullptr, 0, 0, w * 3 / 2, h * 3 / 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT big, list1;
    GetWindowRect(hDlg, &big);
    GetWindowRect(hList, &list1);
    Check(big.right - big.left == w * 3 / 2 && list1.right - list1.left > list0.right - list0.left &&
              list1.bottom - list1.top > list0.bottom - list0.top,
          "resize to %d x %d: the list grows from %ld x %ld to %ld x %ld", w * 3 / 2, h * 3 / 2,
          list0.right - list0.left, list0.bottom - list0.top, list1.right - list1.left,
          list1.bottom - list1.top);
    SetWindowPos(hDlg, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Opens the About box through the About command of the system menu, shoots
// it, checks its texts and closes it with OK.
void CheckAbout(HWND hDlg, DWORD pid, bool shoot)
{
    PostMessageA(hDlg, WM_SYSCOMMAND, 16, 0);
    HWND hAbout = WaitForWindow(pid, kAboutTitle, 10000);
    Check(hAbout != nullptr, "the About command opens \"%s\"", kAboutTitle);
    if (!hAbout)
        return;
    Check(FindChildByText(hAbout, "Brenvik Version 1.0") != nullptr, "About shows \"Brenvik Version 1.0\"");
    Check(!IsWindowEnabled(hDlg), "the main dialog is disabled under the About box");
    if (shoot)
        Screenshot(hAbout, "about");
    PostMessageA(hAbout, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hAbout, IDOK)));
    Check(WaitForGone(hAbout, 10000), "OK closes the About box");
}

// Ends the program the given way; it must have been alive until then and
// end with exit code 0.
void Close(HANDLE hProcess, HWND hDlg, const char* how)
{
    const bool alive = WaitForSingleObject(hProcess, 0) == WAIT_TIMEOUT;
    Check(alive, "Brenvik.exe is running before it is closed");
    if (strcmp(how, "ok") == 0)
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDOK)));
    else if (strcmp(how, "cancel") == 0)
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
    else if (strcmp(how, "close") == 0)
        PostMessageA(hDlg, WM_CLOSE, 0, 0);
    else
        PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    const bool ended = WaitForSingleObject(hProcess, 15000) == WAIT_OBJECT_0;
    DWORD code = 259;
    GetExitCodeProcess(hProcess, &code);
    Check(ended && code == 0, "closed by %s: the program ends with exit code %lu", how, code);
    if (!ended)
        TerminateProcess(hProcess, 1);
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

    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        kWorkingDirectory, &si, &pi)) {
        Check(false, "cannot start %s (error %lu)", program.c_str(), GetLastError());
        return 1;
    }
    HWND hDlg = WaitForWindow(pi.dwProcessId, kMainTitle, 30000);
    Check(hDlg != nullptr, "the main dialog opens with the title \"%s\"", kMainTitle);
    if (!hDlg) {
        TerminateProcess(pi.hProcess, 1);
        return 1;
    }
    RemoteProcess process(pi.hProcess);
    HWND hList = GetDlgItem(hDlg, 1005);
    Check(hList != nullptr, "the dialog has the log list 1005");

    DumpList(process, hList, "initial.tsv");
    CheckFuelModels(hDlg);

    if (testCase == "typed") {
        // NAME ascending (case ignored), then Record ascending (numbers:
        // 10 after 9) and descending, then NAME again, ascending.
        ClickHeading(process, hList, 1, 1, 'a');
        ClickHeading(process, hList, 0, 2, 'a');
        ClickHeading(process, hList, 0, 3, 'd');
        ClickHeading(process, hList, 1, 4, 'a');
        ClickHeading(process, hList, 4, 5, 'a');
        CheckSubset(hDlg, hList, 5);
        CheckResize(hDlg, hList);
        Close(pi.hProcess, hDlg, "ok");
    } else if (testCase == "sample") {
        Screenshot(hDlg, "main");
        CheckAbout(hDlg, pi.dwProcessId, true);
        CheckAbout(hDlg, pi.dwProcessId, false);
        CheckSubset(hDlg, hList, 9);
        Close(pi.hProcess, hDlg, "cancel");
    } else if (testCase == "unread") {
        Close(pi.hProcess, hDlg, "close");
    } else if (testCase == "empty") {
        Close(pi.hProcess, hDlg, "cancel");
    } else if (testCase == "nofields") {
        CheckSubset(hDlg, hList, 0);
        Close(pi.hProcess, hDlg, "sysclose");
    } else if (testCase == "none") {
        const ListContents list = ReadList(process, hList);
        Check(list.headings.empty() && list.rows.empty(), "no table: no columns and no rows");
        CheckSubset(hDlg, hList, 0);
        Close(pi.hProcess, hDlg, "ok");
    } else {
        Check(false, "unknown case %s", testCase.c_str());
        TerminateProcess(pi.hProcess, 1);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    printf("%d failures\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
