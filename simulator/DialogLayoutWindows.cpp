// The system's windows for DialogLayout, and the constructor that uses them
// (here, so that the window-free part of the manager needs no window system).
#include "DialogLayout.h"

namespace {

class SystemWindows : public LayoutWindowOps {
public:
    BOOL IsWindow(HWND hWnd) override { return ::IsWindow(hWnd); }
    BOOL GetWindowRect(HWND hWnd, RECT* pRect) override { return ::GetWindowRect(hWnd, pRect); }
    BOOL ScreenToClient(HWND hWnd, POINT* pPoint) override { return ::ScreenToClient(hWnd, pPoint); }
    HWND GetTopWindow(HWND hWnd) override { return ::GetTopWindow(hWnd); }
    HWND GetNextSibling(HWND hWnd) override { return ::GetWindow(hWnd, GW_HWNDNEXT); }
    HWND GetDlgItem(HWND hDialog, int nID) override { return ::GetDlgItem(hDialog, nID); }
    int GetWindowClassName(HWND hWnd, char* pszBuffer, int nMaxCount) override
    {
        return ::GetClassNameA(hWnd, pszBuffer, nMaxCount);
    }
    int GetDroppedHeight(HWND hWnd) override
    {
        char szClass[16] = "";
        if (::GetClassNameA(hWnd, szClass, sizeof szClass) <= 0 || lstrcmpiA(szClass, "ComboBox") != 0)
            return 0;
        // A simple combo box (its list always shown) has no separate opened height.
        if ((::GetWindowLongA(hWnd, GWL_STYLE) & 3) == CBS_SIMPLE)
            return 0;
        RECT rc = {0, 0, 0, 0};
        ::SendMessageA(hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
        return rc.bottom - rc.top > 0 ? rc.bottom - rc.top : 0;
    }
    BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) override
    {
        return ::MoveWindow(hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    BOOL InvalidateClient(HWND hWnd, BOOL bErase) override { return ::InvalidateRect(hWnd, nullptr, bErase); }
};

}  // namespace

LayoutWindowOps& SystemLayoutWindowOps()
{
    static SystemWindows windows;
    return windows;
}

DialogLayout::DialogLayout() : DialogLayout(&SystemLayoutWindowOps()) {}
