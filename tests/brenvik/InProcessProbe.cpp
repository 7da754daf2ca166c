// Test-only: a driver thread that a test build of Brenvik links in (the
// shipped Brenvik.exe never contains it).  Another process cannot read a
// window's menus under Wine, so the system menu is checked from inside the
// program's own process, on a thread of its own, outside the dialog's window
// procedure; so are the resources that no window shows.  It checks the
// version resource (file and product version 1, 0, 0, 1 and the string
// block 040904B0) and icon 128 (a 32 x 32 and a 16 x 16 image of 16
// colours); that the main dialog's system menu ends with a separator and
// the entry "&About Brenvik..." of command 16, which opens the About box
// (brenvik::CheckAboutBox, twice in one run); that the dialog's font is
// the 13-pixel MS Sans Serif; and that the system menu's Close command ends
// the program.
//
// Every finding goes to the report file named by BRENVIK_PROBE_REPORT, one
// line each, "ok ..." or "FAIL ..."; the last line is "done".  A failure
// also ends the process with exit code 1.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BrenvikWindows.h"
#include "GuiDriver.h"

namespace {

FILE* g_report = nullptr;

void CheckVersion()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    std::string data(size, '\0');
    if (size == 0 || !GetFileVersionInfoA(path, 0, size, &data[0])) {
        gui::Check(false, "the program has no version resource");
        return;
    }
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&pFixed), &length) && pFixed) {
        gui::Check(pFixed->dwFileVersionMS == 0x00010000 && pFixed->dwFileVersionLS == 0x00000001 &&
                       pFixed->dwProductVersionMS == 0x00010000 && pFixed->dwProductVersionLS == 0x00000001,
                   gui::Format("file and product version 1, 0, 0, 1 (%08lx %08lx, %08lx %08lx)",
                               pFixed->dwFileVersionMS, pFixed->dwFileVersionLS, pFixed->dwProductVersionMS,
                               pFixed->dwProductVersionLS));
    } else {
        gui::Check(false, "the version resource has no fixed part");
    }
    char* pText = nullptr;
    const bool found = VerQueryValueA(data.data(), "\\StringFileInfo\\040904B0\\ProductVersion",
                                      reinterpret_cast<void**>(&pText), &length) &&
                       pText;
    gui::Check(found && strcmp(pText, "1, 0, 0, 1") == 0,
               gui::Format("the string block 040904B0 holds the product version \"%s\"", found ? pText : ""));
}

// The icon group's directory: one entry per image, after a 6-byte header.
#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE bWidth, bHeight, bColorCount, bReserved;
    WORD wPlanes, wBitCount;
    DWORD dwBytesInRes;
    WORD nId;
};
#pragma pack(pop)

void CheckIcon()
{
    HRSRC hGroup = FindResourceA(nullptr, MAKEINTRESOURCEA(128), reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    const BYTE* pData =
        hGroup ? static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hGroup))) : nullptr;
    if (!pData) {
        gui::Check(false, "no icon 128");
        return;
    }
    const WORD count = *reinterpret_cast<const WORD*>(pData + 4);
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(pData + 6);
    bool has32 = false, has16 = false;
    for (WORD i = 0; i < count; ++i) {
        const bool sixteenColours = entries[i].bColorCount == 16 && entries[i].wBitCount == 4;
        has32 |= entries[i].bWidth == 32 && entries[i].bHeight == 32 && sixteenColours;
        has16 |= entries[i].bWidth == 16 && entries[i].bHeight == 16 && sixteenColours;
    }
    gui::Check(count == 2 && has32 && has16,
               gui::Format("icon 128: %u images, 32 x 32 and 16 x 16 of 16 colours", count));
}

void CheckSystemMenu(HWND hDlg)
{
    HMENU hMenu = GetSystemMenu(hDlg, FALSE);
    if (!hMenu) {
        gui::Check(false, "the main dialog has no system menu");
        return;
    }
    const int count = GetMenuItemCount(hMenu);
    if (count < 2) {
        gui::Check(false, gui::Format("the system menu has %d entries", count));
        return;
    }
    const UINT lastId = GetMenuItemID(hMenu, count - 1);
    char text[128] = "";
    GetMenuStringA(hMenu, count - 1, text, sizeof text, MF_BYPOSITION);
    gui::Check(lastId == brenvik::kAboutCommand && strcmp(text, "&About Brenvik...") == 0,
               gui::Format("last system-menu entry: command %u, text \"%s\"", lastId, text));
    const UINT state = GetMenuState(hMenu, count - 2, MF_BYPOSITION);
    gui::Check((state & MF_SEPARATOR) != 0, gui::Format("a separator before it (state 0x%x)", state));
}

// The dialog's 8-point "MS Sans Serif" is answered by a face of that name
// 13 pixels high, as on Windows at 96 dpi, and not by a substitute.
void CheckDialogFont(HWND hDlg)
{
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hDlg, WM_GETFONT, 0, 0));
    HDC hDC = GetDC(hDlg);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(hDC, sizeof face, face);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(hDC, &metrics);
    SelectObject(hDC, hOld);
    ReleaseDC(hDlg, hDC);
    gui::Check(strcmp(face, "MS Sans Serif") == 0 && metrics.tmHeight == 13,
               gui::Format("the dialog's font is \"%s\", %ld pixels high", face, metrics.tmHeight));
}

DWORD WINAPI ProbeThread(LPVOID)
{
    CheckVersion();
    CheckIcon();
    HWND hDlg = brenvik::WaitForMainDialog(GetCurrentProcessId());
    if (!hDlg) {
        gui::Check(false, "the main dialog did not open");
    } else {
        gui::Check(true, "main dialog open");
        CheckSystemMenu(hDlg);
        CheckDialogFont(hDlg);
        brenvik::CheckAboutBox(hDlg, "round 1");
        brenvik::CheckAboutBox(hDlg, "round 2");
    }
    if (g_report) {
        gui::SetReportFile(nullptr);
        fprintf(g_report, "done\n");
        fclose(g_report);
        g_report = nullptr;
    }
    if (gui::FailureCount() != 0 || !hDlg)
        ExitProcess(1);
    // Close through the system menu's Close command: the program must end
    // as it does when the user closes the window.
    PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

struct ProbeStarter {
    ProbeStarter()
    {
        const char* path = getenv("BRENVIK_PROBE_REPORT");
        if (path)
            g_report = fopen(path, "wb");
        gui::SetReportFile(g_report);
        HANDLE thread = CreateThread(nullptr, 0, ProbeThread, nullptr, 0, nullptr);
        if (thread)
            CloseHandle(thread);
    }
} g_probeStarter;

}  // namespace
