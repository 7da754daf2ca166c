// Windows and posted input of the GUI driver.
#include "GuiDriver.h"

namespace gui {

namespace {

// Carries the criteria into MatchWindow and the result back, through the LPARAM of EnumWindows. A
// null pszClass or a zero dwProcessId matches anything; the title has to match in every search.
struct WindowSearch {
    const char* pszTitle;
    const char* pszClass;
    DWORD dwProcessId;
    HWND hFound;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM lParam)
{
    WindowSearch* pSearch = reinterpret_cast<WindowSearch*>(lParam);
    char szText[256] = "";
    char szClass[256] = "";
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    ::GetWindowTextA(hWnd, szText, sizeof szText);
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    // A window that exists but is not shown yet is passed over, so WaitForWindow keeps polling
    // until it is visible. Returning FALSE ends the enumeration, which leaves the first match in
    // hFound.
    if (::IsWindowVisible(hWnd) && lstrcmpA(szText, pSearch->pszTitle) == 0 &&
        (pSearch->pszClass == nullptr || lstrcmpA(szClass, pSearch->pszClass) == 0) &&
        (pSearch->dwProcessId == 0 || pSearch->dwProcessId == dwProcessId)) {
        pSearch->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

struct TextSearch {
    const char* pszText;
    bool bFound;
};

BOOL CALLBACK MatchChildText(HWND hWnd, LPARAM lParam)
{
    TextSearch* pSearch = reinterpret_cast<TextSearch*>(lParam);
    char szText[256] = "";
    ::GetWindowTextA(hWnd, szText, sizeof szText);
    // Overwritten for every child visited; a match survives because the enumeration stops right
    // there.
    pSearch->bFound = lstrcmpA(szText, pSearch->pszText) == 0;
    return !pSearch->bFound;
}

}  // namespace

// Gives null when the time runs out without a match.
HWND WaitForWindow(const char* pszTitle, const char* pszClass, DWORD dwProcessId, DWORD dwTimeoutMs)
{
    WindowSearch search = {pszTitle, pszClass, dwProcessId, nullptr};
    WaitUntil(
        [&] {
            ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
            return search.hFound != nullptr;
        },
        dwTimeoutMs);
    return search.hFound;
}

HWND FindChild(HWND hParent, int nID) { return ::GetDlgItem(hParent, nID); }

bool HasChildText(HWND hParent, const char* pszText)
{
    TextSearch search = {pszText, false};
    ::EnumChildWindows(hParent, &MatchChildText, reinterpret_cast<LPARAM>(&search));
    return search.bFound;
}

// The condition is tested before the clock, so a timeout of 0 still gives it one try, and it is
// tested again after the last sleep. A slow condition is not interrupted and can overrun the
// timeout.
bool WaitUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (condition())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        if (::GetTickCount() - dwStart >= dwTimeoutMs)
            return false;
        ::Sleep(20);
    }
}

// A sent message overtakes posted ones, so one answered WM_NULL says little about the queue.
// Sending nPosted + 2 of them, 4 for nPosted = 2, gives the thread turns at its queue in between.
// The first one that fails or times out ends the loop with false.
bool Sync(HWND hWnd, int nPosted)
{
    for (int i = 0; i <= nPosted + 1; ++i) {
        DWORD_PTR dwResult = 0;
        if (!::SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &dwResult))
            return false;
    }
    return true;
}

RECT WindowRect(HWND hWnd)
{
    RECT rc = {0, 0, 0, 0};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// MapWindowPoints takes the RECT as two points, left/top and right/bottom, hence the count of 2;
// the null window stands for the screen.
RECT ClientRectOnScreen(HWND hWnd)
{
    RECT rc = {0, 0, 0, 0};
    ::GetClientRect(hWnd, &rc);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

RECT RectInClient(HWND hWnd, HWND hParent)
{
    RECT rc = WindowRect(hWnd);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool SetWindowSize(HWND hWnd, int nWidth, int nHeight)
{
    return ::SetWindowPos(hWnd, nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) !=
           FALSE;
}

// On failure *pSize is left as it was. The structure starts zeroed, without the system's defaults,
// so a window that does not fill in ptMinTrackSize yields 0 x 0.
bool QueryMinTrackSize(HWND hWnd, POINT* pSize)
{
    // The system copies this message's structure between the processes.
    MINMAXINFO info = {};
    DWORD_PTR dwResult = 0;
    if (!::SendMessageTimeoutA(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), SMTO_ABORTIFHUNG,
                               10000, &dwResult))
        return false;
    *pSize = info.ptMinTrackSize;
    return true;
}

bool CheckMinTrackSize(HWND hWnd, int nWidth, int nHeight)
{
    POINT size = {0, 0};
    const bool bAnswered = QueryMinTrackSize(hWnd, &size);
    // A query without an answer goes through Check too, so it is reported and counted as a
    // failure, with 0 x 0 in the text.
    return Check(bAnswered && size.x == nWidth && size.y == nHeight,
                 Format("minimum tracking size %ld x %ld is the opening size %d x %d", size.x, size.y, nWidth,
                        nHeight));
}

// Returns before the window has handled the click, so a click that opens a modal dialog or menu
// does not hold up the caller as SendClick would.
void PostClick(HWND hWnd, int x, int y, bool bRightButton)
{
    const LPARAM lParam = MAKELPARAM(x, y);
    if (bRightButton) {
        ::PostMessageA(hWnd, WM_RBUTTONDOWN, MK_RBUTTON, lParam);
        ::PostMessageA(hWnd, WM_RBUTTONUP, 0, lParam);
    } else {
        ::PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
        ::PostMessageA(hWnd, WM_LBUTTONUP, 0, lParam);
    }
}

namespace {
// Sends a mouse message and returns once the window has handled it.
bool SendMouseMessage(HWND hWnd, UINT message, WPARAM wParam, int x, int y)
{
    DWORD_PTR dwResult = 0;
    return ::SendMessageTimeoutA(hWnd, message, wParam, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 10000,
                                 &dwResult) != 0;
}
}  // namespace

bool SendClick(HWND hWnd, int x, int y, bool bRightButton)
{
    if (bRightButton)
        return SendMouseMessage(hWnd, WM_RBUTTONDOWN, MK_RBUTTON, x, y) &&
               SendMouseMessage(hWnd, WM_RBUTTONUP, 0, x, y);
    return SendMouseMessage(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y) &&
           SendMouseMessage(hWnd, WM_LBUTTONUP, 0, x, y);
}

// A message that is not handled ends the drag early, without the button-up.
bool SendDrag(HWND hWnd, int x0, int y0, int x1, int y1, int nSteps)
{
    if (nSteps < 1)
        nSteps = 1;
    bool bHandled = SendMouseMessage(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, x0, y0);
    // Multiplying before dividing keeps the steps even, and the last one lands exactly on the end:
    // from 10 to 110 in 4 steps gives 35, 60, 85, 110.
    for (int i = 1; i <= nSteps && bHandled; ++i)
        bHandled = SendMouseMessage(hWnd, WM_MOUSEMOVE, MK_LBUTTON, x0 + (x1 - x0) * i / nSteps,
                                    y0 + (y1 - y0) * i / nSteps);
    return bHandled && SendMouseMessage(hWnd, WM_LBUTTONUP, 0, x1, y1);
}

namespace {
void SendMouse(DWORD dwFlags, int x, int y)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    input.mi.dx = static_cast<LONG>(x * 65535LL / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    // On a screen 1080 high, y = 540 becomes 540 * 65535 / 1079 = 32797, and the last row, 1079,
    // becomes 65535.
    input.mi.dy = static_cast<LONG>(y * 65535LL / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof input);
    ::Sleep(30);
}
}  // namespace

// Takes screen coordinates, unlike SendDrag: the input goes through the system to whatever window
// lies under the pointer.
void MouseDrag(int x0, int y0, int x1, int y1, int nSteps)
{
    if (nSteps < 1)
        nSteps = 1;
    SendMouse(0, x0, y0);
    SendMouse(MOUSEEVENTF_LEFTDOWN, x0, y0);
    for (int i = 1; i <= nSteps; ++i)
        SendMouse(0, x0 + (x1 - x0) * i / nSteps, y0 + (y1 - y0) * i / nSteps);
    SendMouse(MOUSEEVENTF_LEFTUP, x1, y1);
}

void ClickButton(HWND hButton)
{
    DWORD_PTR dwResult = 0;
    ::SendMessageTimeoutA(hButton, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, &dwResult);
}

// Posted with no control handle in lParam; unlike ClickButton it does not wait for the command to
// be handled.
void PostCommand(HWND hWnd, int nID) { ::PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }

}  // namespace gui
