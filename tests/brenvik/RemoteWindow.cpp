// Cross-process window access for the Brenvik test driver.
#include "RemoteWindow.h"

#include <commctrl.h>

#include <cstring>

// Keeps the caller's handle without duplicating or closing it, so the handle must stay open until
// the destructor has used it to free the block. If the allocation fails, m_pRemote stays null and
// Write and Read return false.
RemoteProcess::RemoteProcess(HANDLE hProcess)
    : m_hProcess(hProcess),
      m_pRemote(VirtualAllocEx(hProcess, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
{
}

RemoteProcess::~RemoteProcess()
{
    if (m_pRemote)
        VirtualFreeEx(m_hProcess, m_pRemote, 0, MEM_RELEASE);
}

bool RemoteProcess::Write(size_t offset, const void* data, size_t size)
{
    SIZE_T written = 0;
    // The tests run left to right, so nothing is copied without a block or past its end: at offset
    // 256, 3840 bytes just fit and 3841 are refused. A partial copy also counts as failure.
    return m_pRemote && offset + size <= kSize &&
           WriteProcessMemory(m_hProcess, static_cast<char*>(m_pRemote) + offset, data, size, &written) &&
           written == size;
}

bool RemoteProcess::Read(size_t offset, void* data, size_t size)
{
    SIZE_T read = 0;
    return m_pRemote && offset + size <= kSize &&
           ReadProcessMemory(m_hProcess, static_cast<char*>(m_pRemote) + offset, data, size, &read) &&
           read == size;
}

namespace {

// Layout of the scratch block: the item structure, then the text buffer.
const size_t kTextOffset = 256;
// 4096 - 256 = 3840 bytes, the limit given to the controls as cchTextMax.
const int kTextCapacity = static_cast<int>(RemoteProcess::kSize - kTextOffset);

// The result is an address in the other process: it may be put into a structure sent there, but
// not dereferenced here.
char* RemoteText(RemoteProcess& process)
{
    return static_cast<char*>(process.Remote()) + kTextOffset;
}

std::string ReadRemoteText(RemoteProcess& process)
{
    // The extra byte lies beyond what Read fills, so the string ends even if the control used all
    // 3840 bytes.
    std::vector<char> text(kTextCapacity + 1, '\0');
    process.Read(kTextOffset, text.data(), kTextCapacity);
    return std::string(text.data());
}

std::string HeadingText(RemoteProcess& process, HWND hHeader, int item)
{
    HDITEMA hdi = {};
    hdi.mask = HDI_TEXT;
    hdi.pszText = RemoteText(process);
    hdi.cchTextMax = kTextCapacity;
    const char zero = '\0';
    // Empties the text left by the previous query, which would otherwise be returned again if the
    // control wrote nothing.
    process.Write(kTextOffset, &zero, 1);
    process.Write(0, &hdi, sizeof hdi);
    SendMessageA(hHeader, HDM_GETITEMA, item, reinterpret_cast<LPARAM>(process.Remote()));
    return ReadRemoteText(process);
}

std::string CellText(RemoteProcess& process, HWND hList, int row, int column)
{
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = RemoteText(process);
    item.cchTextMax = kTextCapacity;
    const char zero = '\0';
    process.Write(kTextOffset, &zero, 1);
    process.Write(0, &item, sizeof item);
    // The row travels in wParam and the column in the structure's iSubItem, so no mask is needed.
    // Every query reuses the same scratch block, so the text must be read before the next one.
    SendMessageA(hList, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(process.Remote()));
    return ReadRemoteText(process);
}

}  // namespace

HWND ListView_GetHeaderRemote(HWND hList)
{
    return reinterpret_cast<HWND>(SendMessageA(hList, LVM_GETHEADER, 0, 0));
}

ListContents ReadList(RemoteProcess& process, HWND hList)
{
    ListContents list;
    HWND hHeader = ListView_GetHeaderRemote(hList);
    // Without a header the column count is 0, and each row then comes back as an empty vector.
    const int columns = hHeader ? static_cast<int>(SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int c = 0; c < columns; ++c)
        list.headings.push_back(HeadingText(process, hHeader, c));
    const int rows = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(CellText(process, hList, r, c));
        list.rows.push_back(row);
    }
    return list;
}

bool ClickHeaderItem(RemoteProcess& process, HWND hHeader, int item)
{
    RECT rc = {};
    if (!process.Write(0, &rc, sizeof rc) ||
        !SendMessageA(hHeader, HDM_GETITEMRECT, item, reinterpret_cast<LPARAM>(process.Remote())) ||
        !process.Read(0, &rc, sizeof rc))
        return false;
    // The rectangle is in the header's client coordinates, as the mouse messages expect. An item
    // from 100 to 200 across is clicked at x = 150.
    const LPARAM point = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMessageA(hHeader, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(hHeader, WM_LBUTTONUP, 0, point);
    return true;
}

// CB_GETLBTEXT across processes delivers no text under Wine 8 (and with a
// local buffer crashes the caller), while WM_GETTEXT is carried across: so
// each entry is selected in turn and the combo's text read.  The selection
// is put back afterwards.
std::vector<std::string> ReadComboEntries(HWND hCombo)
{
    std::vector<std::string> entries;
    // With nothing selected this is CB_ERR (-1), and sending -1 back at the end clears the
    // selection again.
    const LRESULT selection = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    const int count = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        SendMessageA(hCombo, CB_SETCURSEL, i, 0);
        char text[512] = "";
        SendMessageA(hCombo, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    SendMessageA(hCombo, CB_SETCURSEL, selection, 0);
    return entries;
}

namespace {

// Passed through lParam to both callbacks; MatchChild ignores pid.
struct WindowSearch {
    DWORD pid;
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[256] = "";
    GetWindowTextA(hwnd, title, sizeof title);
    if (pid == search->pid && IsWindowVisible(hwnd) && strcmp(title, search->title) == 0) {
        search->found = hwnd;
        // Returning FALSE stops the enumeration, so the first match wins.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    char text[256] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    if (strcmp(text, search->title) == 0) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WaitForWindow(DWORD pid, const char* title, DWORD timeoutMs)
{
    // Counts the sleeps, not real time. A timeout of 100 looks at 0, 50 and 100, and a timeout of
    // 0 still looks once.
    for (DWORD waited = 0; waited <= timeoutMs; waited += 50) {
        WindowSearch search = {pid, title, nullptr};
        EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(50);
    }
    return nullptr;
}

bool WaitForGone(HWND hwnd, DWORD timeoutMs)
{
    for (DWORD waited = 0; waited <= timeoutMs; waited += 50) {
        // A handle that is already invalid returns true at once, without sleeping.
        if (!IsWindow(hwnd))
            return true;
        Sleep(50);
    }
    return false;
}

HWND FindChildByText(HWND parent, const char* text)
{
    WindowSearch search = {0, text, nullptr};
    // The search descends into nested children itself; found stays null when no text matches.
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
