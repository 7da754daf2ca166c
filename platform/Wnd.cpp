// CWnd: the handle map, subclassing, the layer's window procedure and
// message dispatch, and the thin wrappers of window operations.
#include "Wnd.h"

#include <unordered_map>

#include "App.h"
#include "DataExchange.h"
#include "Gdi.h"
#include "Menu.h"

namespace {

// Every window that has a permanent object.
std::unordered_map<HWND, CWnd*>& PermanentObjects()
{
    // The map is created on first use and holds plain pointers: it doesn't own the objects, so
    // each must take itself out before it goes.
    static std::unordered_map<HWND, CWnd*> objects;
    return objects;
}

// The message being handled, for Default(); saved and restored around each
// nested dispatch.
struct CurrentMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// A null window means that no message is being handled.
CurrentMessage g_current = {nullptr, 0, 0, 0};
// Counts the WindowProcedure calls in progress; temporary wrappers are freed when it falls back to
// 0.
int g_nDispatchDepth = 0;

// The object that the next created window is handed to (dialog creation).
CWnd* g_pWndToSubclass = nullptr;
// Set while an object waits for its window; StopSubclassingNextWindow clears both together.
HHOOK g_hCreationHook = nullptr;

}  // namespace

// Lets the focus thunks of the message map get a window object while CWnd is only declared there.
// A null handle gives a null pointer, so focus handlers must expect one.
CWnd* MessageMapWindow(HWND hWnd) { return CWnd::FromHandle(hWnd); }

// CWnd has no entries of its own, so a message that no derived class lists falls through to
// DefWindowProc.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr) {}

CWnd::~CWnd()
{
    // Only the object registered for the window lets go of it. If it took over the window
    // procedure, the old one must be put back, or the window would lose its own behavior. The
    // window itself is not destroyed.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        if (m_pfnSuper != nullptr)
            UnsubclassWindow();
        else
            Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    auto it = PermanentObjects().find(hWnd);
    return it != PermanentObjects().end() ? it->second : nullptr;
}

// Prefers the registered object, so derived overrides and state are reached. Otherwise the result
// is a temporary wrapper that must not be kept beyond the current handler.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (CWnd* pPermanent = FromHandlePermanent(hWnd))
        return pPermanent;
    return TemporaryObjects<CWnd, HWND, TemporaryHandle>::Get(hWnd);
}

BOOL CWnd::Attach(HWND hWnd)
{
    // Keeps the pairing one to one: an object holds one window at most, and a window has one
    // permanent object at most.
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    m_hWnd = hWnd;
    PermanentObjects()[hWnd] = this;
    return TRUE;
}

// Gives up the handle without restoring the window procedure; UnsubclassWindow does both. The map
// entry is erased only if it names this object.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr && FromHandlePermanent(hWnd) == this)
        PermanentObjects().erase(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    // Runs with m_hWnd already set but before messages arrive here. Attach has to come before the
    // routing, since WindowProcedure finds the object through the map.
    PreSubclassWindow();
    RouteMessagesHere();
    return TRUE;
}

void CWnd::RouteMessagesHere()
{
    // The call returns the procedure it replaces, which DefWindowProc later calls for unhandled
    // messages.
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WindowProcedure)));
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr)
        return FALSE;
    // A missing control gives a null handle, which SubclassWindow turns down with FALSE.
    return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow()
{
    // Must come before Detach, which clears m_hWnd.
    if (m_hWnd != nullptr && m_pfnSuper != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// The window procedure of every window that has a permanent object.
LRESULT CALLBACK CWnd::WindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = FromHandlePermanent(hWnd);
    // A window can still route here after its object has detached; it then gets the system's
    // default processing.
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    // A handler may send messages that come back in here before it returns, so the outer message
    // is kept and put back for its later calls to Default.
    const CurrentMessage saved = g_current;
    g_current = {hWnd, message, wParam, lParam};
    ++g_nDispatchDepth;

    const LRESULT lResult = pWnd->WindowProc(message, wParam, lParam);
    // The map is asked again because the handler may have detached or deleted the object.
    // WM_NCDESTROY is the window's last message, so the old procedure is dropped, not restored.
    if (message == WM_NCDESTROY && FromHandlePermanent(hWnd) == pWnd) {
        pWnd->m_pfnSuper = nullptr;
        pWnd->Detach();
        pWnd->PostNcDestroy();  // may delete the object
    }

    g_current = saved;
    // Only the outermost call frees the wrappers. If a handler at depth 1 sends a message to
    // another subclassed window, the depth goes 1, 2, 1 and the handler's pointers stay valid;
    // they go when it reaches 0.
    if (--g_nDispatchDepth == 0)
        DeleteTemporaryObjects();
    return lResult;
}

// Subclasses the window being created for the waiting object, before the
// window receives its first message.
LRESULT CALLBACK CWnd::CreationHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && g_pWndToSubclass != nullptr) {
        CWnd* pWnd = g_pWndToSubclass;
        // Ends the wait before anything else is created, so that child windows made during
        // creation are not taken instead. The pointer was copied first because this call clears
        // it.
        StopSubclassingNextWindow();
        if (pWnd->Attach(reinterpret_cast<HWND>(wParam)))
            pWnd->RouteMessagesHere();
        // Zero lets the creation go ahead; another value would refuse the window.
        return 0;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void CWnd::SubclassNextCreatedWindow(CWnd* pWnd)
{
    // Only one object can wait at a time, so a new request replaces an earlier one. The hook
    // covers this thread only and stays until a window is created or StopSubclassingNextWindow is
    // called.
    StopSubclassingNextWindow();
    g_pWndToSubclass = pWnd;
    g_hCreationHook = ::SetWindowsHookExA(WH_CBT, &CWnd::CreationHook, nullptr, ::GetCurrentThreadId());
}

void CWnd::StopSubclassingNextWindow()
{
    if (g_hCreationHook != nullptr)
        ::UnhookWindowsHookEx(g_hCreationHook);
    g_hCreationHook = nullptr;
    g_pWndToSubclass = nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // FALSE from OnWndMsg means that nothing handled the message, so the window's previous
    // procedure or the system decides the result.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the current message with its original parameters, so values that a handler changed in
// its own arguments have no effect here.
LRESULT CWnd::Default()
{
    if (g_current.hWnd != m_hWnd || m_hWnd == nullptr)
        return 0;  // not inside a handler of this window
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, pResult);
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu, hwndItem holds a menu handle and must not be looked up as a window. When the
        // child declines, the window's own table gets its turn.
        if (pDraw != nullptr && pDraw->CtlType != ODT_MENU &&
            ReflectToChild(pDraw->hwndItem, message, wParam, lParam, pResult))
            return TRUE;
        break;
    }
    default:
        break;
    }
    return RunEntry(FindMessageEntry(GetMessageMap(), message, 0, 0), wParam, lParam, pResult);
}

// Clears the result before calling the thunk, since thunks for handlers without a result leave it
// untouched.
BOOL CWnd::RunEntry(const MessageMapEntry* pEntry, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (pEntry == nullptr)
        return FALSE;
    *pResult = 0;
    return pEntry->pfnThunk(this, wParam, lParam, pResult);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The id is in the low word and the notification code in the high word: 0x030003E9 gives id
    // 1001 and code 0x0300.
    const UINT nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if (OnCmdMsg(nID, nCode))
        return TRUE;
    // The application is asked only after this window's own handlers have declined the command.
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader == nullptr)
        return FALSE;
    // The sending control comes first, so a notification it handles itself never reaches the
    // parent's ON_NOTIFY entries.
    if (ReflectToChild(pHeader->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    return RunEntry(
        FindMessageEntry(GetMessageMap(), WM_NOTIFY, pHeader->code, static_cast<UINT>(pHeader->idFrom)),
        wParam, lParam, pResult);
}

BOOL CWnd::ReflectToChild(HWND hChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hChild);
    // Only a child with a permanent object can take its message back, and a window's message to
    // itself is not reflected.
    return pChild != nullptr && pChild != this && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_NOTIFY)
        return FALSE;
    const UINT nCode = reinterpret_cast<const NMHDR*>(lParam)->code;
    // The added base keeps reflected notifications apart from those of the control's own children:
    // WM_NOTIFY, 0x004E, is looked up as 0xBC4E. The id is 0 because reflected entries accept the
    // whole id range.
    return RunEntry(FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_NOTIFY, nCode, 0), wParam, lParam,
                    pResult);
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // One DoDataExchange serves both directions; the flag travels in dx.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

// Messages and window operations: thin wrappers of the Win32 API.

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd); }

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr && ::DestroyWindow(m_hWnd); }
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw)); }

// Returns the icon set before. The window doesn't take ownership, so the caller must keep hIcon
// alive while it is in use.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

// With bRevert TRUE the system resets the menu and returns no handle, so the result is null.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = GetStyle();
    // Removal comes first, so a bit in both masks ends up set: style 5 with 1 removed and 2 added
    // gives 6.
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(dwNewStyle));
    // Frame styles are cached by the system; passing SWP_FRAMECHANGED in nFlags makes the change
    // take effect without moving, resizing or reordering the window.
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

// Returns the window that had the capture before, or null if there was none.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(dwData, nCmd);
    else
        ::WinHelpA(m_hWnd, nullptr, nCmd, dwData);
}

// Default handlers.
void CWnd::OnPaint() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
