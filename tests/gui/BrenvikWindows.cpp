// Brenvik's windows as its tests find and check them.
#include "BrenvikWindows.h"

#include "GuiDriver.h"

namespace brenvik {

// Finds the main dialog by its title and the system dialog class, and takes its About box through
// one cycle of opening, checking and closing. The commands are posted, not sent, so the caller
// never blocks in the box's modal loop and instead polls for each result.
const char kMainTitle[] = "Brenvik simulator for Quillmar";
const char kAboutTitle[] = "About Brenvik";
const char kAboutText[] = "Brenvik Version 1.0";

HWND WaitForMainDialog(DWORD dwProcessId, DWORD dwTimeoutMs)
{
    return gui::WaitForWindow(kMainTitle, "#32770", dwProcessId, dwTimeoutMs);
}

void CheckAboutBox(HWND hDlg, const std::string& round, const std::function<void(HWND hAbout)>& whileOpen)
{
    // Limits the search to the process that owns hDlg, so an About box of another running instance
    // does not match.
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hDlg, &dwProcessId);
    ::PostMessageA(hDlg, WM_SYSCOMMAND, kAboutCommand, 0);
    HWND hAbout = gui::WaitForWindow(kAboutTitle, "#32770", dwProcessId, 10000);
    if (!gui::Check(hAbout != nullptr,
                    gui::Format("%s: the About command opens \"%s\"", round.c_str(), kAboutTitle)))
        return;
    gui::Check(::GetWindow(hAbout, GW_OWNER) == hDlg, round + ": the About box is owned by the main dialog");
    gui::Check(!::IsWindowEnabled(hDlg), round + ": the main dialog is disabled while it is open");
    gui::Check(gui::HasChildText(hAbout, kAboutText),
               gui::Format("%s: it shows \"%s\"", round.c_str(), kAboutText));
    gui::Check(::GetDlgItem(hAbout, IDOK) != nullptr, round + ": it has its OK button");
    if (whileOpen)
        whileOpen(hAbout);

    // The post returns before the box has handled it, so both the closing and the re-enabling
    // below are polled, each for up to 10 seconds.
    gui::PostCommand(hAbout, IDOK);
    gui::Check(gui::WaitUntil([&] { return !::IsWindow(hAbout); }, 10000),
               round + ": OK closes the About box");
    gui::Check(gui::WaitUntil([&] { return ::IsWindowEnabled(hDlg) != FALSE; }, 10000),
               round + ": the main dialog is enabled again");
}

}  // namespace brenvik
