// Reading and working the windows of another process, for the Wine test
// driver of Brenvik.exe.  Messages whose arguments point at memory (the
// list-view and header texts, item rectangles) get buffers allocated inside
// the other process, where the control reads and writes them.
#ifndef TESTS_BRENVIK_REMOTEWINDOW_H
#define TESTS_BRENVIK_REMOTEWINDOW_H

#include <windows.h>

#include <string>
#include <vector>

// Scratch memory inside another process, freed with the object.
class RemoteProcess {
public:
    explicit RemoteProcess(HANDLE hProcess);
    ~RemoteProcess();
    RemoteProcess(const RemoteProcess&) = delete;
    RemoteProcess& operator=(const RemoteProcess&) = delete;

    // The remote scratch block (at least 4 KiB) and copies into and out of it.
    void* Remote() const { return m_pRemote; }
    bool Write(size_t offset, const void* data, size_t size);
    bool Read(size_t offset, void* data, size_t size);
    static const size_t kSize = 4096;

private:
    HANDLE m_hProcess;
    void* m_pRemote;
};

struct ListContents {
    std::vector<std::string> headings;          // header items in index order
    std::vector<std::vector<std::string>> rows;  // each row's text per column
};

// A list view's headings and every cell text (column i shows sub-item i).
ListContents ReadList(RemoteProcess& process, HWND hList);

HWND ListView_GetHeaderRemote(HWND hList);

// A left click in the middle of header item k, sent as button down and up.
bool ClickHeaderItem(RemoteProcess& process, HWND hHeader, int item);

// The entries of a drop-down list combo box, in order.  Selects each entry
// in turn on the way and restores the selection.
std::vector<std::string> ReadComboEntries(HWND hCombo);

// A visible top-level window of the process with exactly that title.
HWND WaitForWindow(DWORD pid, const char* title, DWORD timeoutMs);
bool WaitForGone(HWND hwnd, DWORD timeoutMs);

// A child window (any depth) whose text is exactly that text.
HWND FindChildByText(HWND parent, const char* text);

#endif  // TESTS_BRENVIK_REMOTEWINDOW_H
