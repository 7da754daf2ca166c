// A small driver for testing Win32 programs from another process under
// Wine (or Windows): start a program, find its windows, post mouse input,
// read list views, headers and combo boxes across the process boundary,
// and sample the pixels of a screenshot of the X display.
//
// Every function works on window handles of the other process.  Messages
// whose structures the system does not carry between processes (the list
// view's and the header's) are given memory allocated in the target process
// (RemoteBuffer); the others (WM_GETMINMAXINFO, WM_GETTEXT) a local one.  Mouse input is posted to the window
// in client coordinates, not sent through the system's input queue, so two clicks never merge into a double
// click.  Posted input is asynchronous: call Sync() to wait until the target has handled what was posted, or
// poll with WaitUntil().
#ifndef TESTS_GUI_GUIDRIVER_H
#define TESTS_GUI_GUIDRIVER_H

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace gui {

// ---- Processes -------------------------------------------------------------

// "Z:\..." for an absolute Unix path (Wine's drive for "/"); other paths
// are returned unchanged.
std::string WindowsPath(const std::string& path);

struct Process {
    HANDLE hProcess = nullptr;
    DWORD dwProcessId = 0;
};

// Starts the program with its arguments in workingDir (or the current
// folder when empty); paths may be Unix paths.
bool StartProgram(const std::string& program, const std::string& arguments, const std::string& workingDir,
                  Process* pProcess);
bool IsRunning(const Process& process);
// Waits for the end; false on timeout.  *pExitCode gets the exit code.
bool WaitForExit(Process& process, DWORD dwTimeoutMs, DWORD* pExitCode);
// Ends the process if it still runs and closes its handle.
void EndProcess(Process& process);
// Checks that the program still runs, calls close() (which asks it to end,
// as a user would), and checks that it ends within dwTimeoutMs with exit
// code dwExpected; `how` names the way in the report.  The handle is closed
// afterwards.  A program that crashed under Wine may exit with 0, hence the
// check before.
bool CheckClose(Process& process, const std::function<void()>& close, DWORD dwExpected,
                const std::string& how, DWORD dwTimeoutMs = 20000);

// ---- Windows ---------------------------------------------------------------

// The first visible top-level window of process dwProcessId (any process
// for 0) with exactly this title (and class, when not null); waits up to
// dwTimeoutMs.  Null when none appeared.
HWND WaitForWindow(const char* pszTitle, const char* pszClass, DWORD dwProcessId, DWORD dwTimeoutMs);
HWND FindChild(HWND hParent, int nID);
// Whether a child window of hParent, at any depth, has exactly this text.
bool HasChildText(HWND hParent, const char* pszText);
// Polls condition every 20 ms until it holds or dwTimeoutMs passed.
bool WaitUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs);
// Waits until the window's thread has handled nPosted messages posted to
// it before: each message sent across threads is handled on the target's
// next message retrieval, and between two retrievals at most one posted
// message is dispatched.
bool Sync(HWND hWnd, int nPosted = 8);

RECT WindowRect(HWND hWnd);                  // screen coordinates
RECT ClientRectOnScreen(HWND hWnd);          // the client area in screen coordinates
RECT RectInClient(HWND hWnd, HWND hParent);  // hWnd's window rectangle in hParent's client coordinates
bool SetWindowSize(HWND hWnd, int nWidth, int nHeight);
// The window's answer to WM_GETMINMAXINFO: its minimum tracking size.
bool QueryMinTrackSize(HWND hWnd, POINT* pSize);
// Checks that the minimum tracking size is nWidth x nHeight, the size a
// dialog opened with: it can grow but not shrink below it.
bool CheckMinTrackSize(HWND hWnd, int nWidth, int nHeight);

// ---- Input (client coordinates) --------------------------------------------

// Posted: handled later, in the window's own time.  For controls that run
// a loop of their own on a button down (a list view's drag detection
// takes the button up from its queue), which a sent button down would
// block.
void PostClick(HWND hWnd, int x, int y, bool bRightButton = false);
// Sent: each message has been handled when the call returns, so whatever
// the click or drag does (a header's click sorting its list, a dropped
// column) is done by then.  False when the window did not answer.
bool SendClick(HWND hWnd, int x, int y, bool bRightButton = false);
// Button down at (x0, y0), nSteps moves with the button held ending at
// (x1, y1), button up there.
bool SendDrag(HWND hWnd, int x0, int y0, int x1, int y1, int nSteps = 4);
// A drag with the real mouse (system input, screen coordinates): the
// pointer moves to (x0, y0), the left button goes down, the pointer moves
// to (x1, y1) in nSteps and the button goes up.  Use it where the system
// itself must see the mouse, as for sizing a window by its frame.
void MouseDrag(int x0, int y0, int x1, int y1, int nSteps = 8);
// Clicks a button control as a user would (BM_CLICK, sent).
void ClickButton(HWND hButton);
// Posts a command to a window (a dialog's IDOK, ...).
void PostCommand(HWND hWnd, int nID);

// ---- Controls of another process ----------------------------------------------

// A block of memory in the process that owns a window.
class RemoteBuffer {
public:
    RemoteBuffer(HWND hWndOfProcess, size_t nSize);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    bool IsValid() const { return m_pAddress != nullptr; }
    LPARAM Param(size_t nOffset = 0) const
    {
        return reinterpret_cast<LPARAM>(static_cast<char*>(m_pAddress) + nOffset);
    }
    bool Write(const void* pData, size_t nSize, size_t nOffset = 0);
    bool Read(void* pData, size_t nSize, size_t nOffset = 0) const;

private:
    HANDLE m_hProcess;
    void* m_pAddress;
};

int ListViewItemCount(HWND hList);
std::string ListViewItemText(HWND hList, int nItem, int nSubItem);
// Every cell of a list: rows of nColumns texts.
std::vector<std::vector<std::string>> ListViewTable(HWND hList, int nColumns);
LPARAM ListViewItemData(HWND hList, int nItem);
UINT ListViewItemState(HWND hList, int nItem, UINT nMask);
bool SetListViewItemState(HWND hList, int nItem, UINT nState, UINT nMask);
// LVIR_BOUNDS, LVIR_LABEL, ... in the list's client coordinates.
bool ListViewItemRect(HWND hList, int nItem, int nCode, RECT* pRect);
HWND ListViewHeader(HWND hList);

int HeaderItemCount(HWND hHeader);
std::string HeaderItemText(HWND hHeader, int nIndex);
std::vector<std::string> HeaderTexts(HWND hHeader);
bool HeaderItemRect(HWND hHeader, int nIndex, RECT* pRect);  // header client coordinates
// The centre of item nIndex in header client coordinates; (0, 0) when
// there is no such item.
POINT HeaderItemCentre(HWND hHeader, int nIndex);
// Clicks item nIndex in its centre, after scrolling the list so that the
// heading lies inside the header's window (a header takes no click outside
// it), and returns once the header has handled the click and the list its
// HDN_ITEMCLICK; false when there is no such item or no answer.
bool ClickHeaderItem(HWND hHeader, int nIndex, bool bRightButton = false);

int ComboBoxCount(HWND hCombo);
int ComboBoxSelection(HWND hCombo);
// The text of entry nIndex (it is selected for a moment while it is read).
std::string ComboBoxText(HWND hCombo, int nIndex);

// ---- Screenshots -------------------------------------------------------------

// The whole X display of the Wine session ($WINE_SESSION_DIR/display),
// taken with ImageMagick's import and kept as a PNG file.
class Screenshot {
public:
    // Takes the picture, saves it as pngPath (a Unix path) and loads its
    // pixels; false when the display or the tools are missing.
    bool Capture(const std::string& pngPath, DWORD dwTimeoutMs = 30000);
    // Capture once hWnd's thread has handled what was posted to it and the
    // paints that follow.
    bool CaptureWhenPainted(HWND hWnd, const std::string& pngPath);
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // The colour at screen point (x, y); CLR_INVALID outside the picture.
    COLORREF Pixel(int x, int y) const;

private:
    bool LoadBitmap(const std::string& path);
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<unsigned char> m_pixels;  // rows top to bottom, RGB
};

// ---- Reporting --------------------------------------------------------------

// Prints "ok" or "FAIL" with the description, one line, to standard
// output or the report file, and counts failures.
bool Check(bool bCondition, const std::string& description);
int FailureCount();
// Where Check writes from now on; null for standard output.  The caller
// opens and closes the file.  (A program with windows of its own, checked
// from inside, has no console to write to.)
void SetReportFile(FILE* pFile);

// printf into a string (of up to 999 characters).
std::string Format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// The texts with pszSeparator between each two.
std::string Join(const std::vector<std::string>& texts, const char* pszSeparator);

}  // namespace gui

#endif  // TESTS_GUI_GUIDRIVER_H
