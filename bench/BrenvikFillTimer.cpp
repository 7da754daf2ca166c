// Benchmark build of Brenvik: the program's own objects plus this timer.
// It times the main dialog's WM_INITDIALOG, which is the fill of the log
// list and little else, and reads the process's peak working set; then it
// closes the dialog.  One line goes to the file named
// by BRENVIK_BENCH_REPORT:
//   rows <list rows> columns <list columns> ms <milliseconds> peak_kib <KiB>
// Used by bench/brenvik_fill_bench.sh.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

HHOOK g_hBefore = nullptr, g_hAfter = nullptr;
LARGE_INTEGER g_started = {};

void Report(HWND hDialog, const LARGE_INTEGER& ended)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const double ms = 1000.0 * double(ended.QuadPart - g_started.QuadPart) / double(frequency.QuadPart);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    HWND hList = GetDlgItem(hDialog, 1005);
    HWND hHeader = reinterpret_cast<HWND>(SendMessageA(hList, LVM_GETHEADER, 0, 0));
    const char* path = getenv("BRENVIK_BENCH_REPORT");
    FILE* f = path ? fopen(path, "wb") : nullptr;
    if (f) {
        fprintf(f, "rows %ld columns %ld ms %.1f peak_kib %lu\n",
                long(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0)),
                long(SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0)), ms,
                static_cast<unsigned long>(counters.PeakWorkingSetSize / 1024));
        fclose(f);
    }
    // Destroying a list of 100 000 rows takes Wine seconds of its own: a
    // profile of the fill ends here when BRENVIK_BENCH_EXIT is set.
    if (getenv("BRENVIK_BENCH_EXIT"))
        ExitProcess(0);
    PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
}

// The start: WM_INITDIALOG of the main dialog on its way in.  The hook
// then goes, since while any such hook is set Wine asks its server about
// hooks for every message sent, which would be most of what is timed.  The
// end: the message posted at the start, which the dialog's loop takes once
// WM_INITDIALOG has returned.
UINT g_nDoneMessage = 0;

LRESULT CALLBACK BeforeHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMessage->message == WM_INITDIALOG && g_hBefore != nullptr) {
        UnhookWindowsHookEx(g_hBefore);
        g_hBefore = nullptr;
        PostMessageA(pMessage->hwnd, g_nDoneMessage, 0, 0);
        QueryPerformanceCounter(&g_started);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK AfterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG* pMessage = reinterpret_cast<const MSG*>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && pMessage->message == g_nDoneMessage &&
        g_hAfter != nullptr) {
        LARGE_INTEGER ended;
        QueryPerformanceCounter(&ended);
        UnhookWindowsHookEx(g_hAfter);
        g_hAfter = nullptr;
        Report(pMessage->hwnd, ended);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

struct TimerStarter {
    TimerStarter()
    {
        g_nDoneMessage = RegisterWindowMessageA("BrenvikFillTimerDone");
        g_hBefore = SetWindowsHookExA(WH_CALLWNDPROC, BeforeHook, nullptr, GetCurrentThreadId());
        g_hAfter = SetWindowsHookExA(WH_GETMESSAGE, AfterHook, nullptr, GetCurrentThreadId());
    }
} g_timerStarter;

}  // namespace
