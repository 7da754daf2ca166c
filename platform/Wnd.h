// CWnd: a C++ object bound to a window handle.
//
// A window object becomes "permanent" for its handle by SubclassWindow (an
// existing window, usually a dialog control: its window procedure is
// replaced by the layer's, and the old one is kept in m_pfnSuper) or, for a
// dialog, when the dialog is created (Dialog.cpp).  From then on every
// message for the window goes through WindowProc: the message map chain
// (MessageMap.h) is searched, and a message that no entry handles gets the
// default processing, the window's original procedure.  A handler calls
// Default() (or its base class's handler, which does the same) to run that
// default processing for the message it is handling.
//
// Notifications (WM_NOTIFY) and WM_DRAWITEM that a parent receives from a
// child control are offered first to the child's own object, if the child
// has one (OnChildNotify: reflection; an owner-drawn list draws itself and
// watches its own item changes), and then to the parent's map.  WM_COMMAND
// goes to the window's map and then to the application's.
//
// When the window is destroyed (WM_NCDESTROY) the object lets go of the
// handle and PostNcDestroy runs.  An object destroyed while its window still
// exists gives the window back its original procedure.
#ifndef PLATFORM_WND_H
#define PLATFORM_WND_H

#include "CString.h"
#include "CmdTarget.h"
#include "TemporaryObjects.h"

class CDataExchange;
class CFont;
class CMenu;

class CWnd : public CCmdTarget {
public:
    CWnd();
    virtual ~CWnd();

    HWND m_hWnd;  // the window, or none

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object of a window: its permanent object, or else a temporary
    // wrapper (TemporaryObjects.h); none for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // As FromHandle, for a wrapper of class T (a CWnd class without data
    // of its own, such as CHeaderCtrl): the permanent object when it is a
    // T, else a temporary T.
    template <class T>
    static T* FromHandleAs(HWND hWnd);

    // Binds the object to a window without touching its procedure (Detach
    // unbinds); SubclassWindow also routes the window's messages here.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The default processing of the message being handled.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Data exchange between the controls and the object's members.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Window operations
    CWnd* GetDlgItem(int nID) const;
    BOOL IsChild(const CWnd* pWnd) const;
    BOOL IsIconic() const;
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL DestroyWindow();
    void SetRedraw(BOOL bRedraw = TRUE);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);  // the icon it replaces
    CMenu* GetSystemMenu(BOOL bRevert) const;
    // The font the window draws its text in (a temporary object); none
    // while it uses the system font.
    CFont* GetFont() const;

    DWORD GetStyle() const;
    // Removes and adds style bits; TRUE when the style changed.  nFlags
    // other than 0 also go to SetWindowPos (SWP_FRAMECHANGED, ...).
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;

    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();

    CWnd* SetCapture();

    // Help: the application's help file for this window (App.h).
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // Default handlers: each runs the default processing.
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    // Dialog creation hands its window to the object through this (the
    // window is subclassed as soon as it exists, before its first message).
    static void SubclassNextCreatedWindow(CWnd* pWnd);
    static void StopSubclassingNextWindow();

protected:
    // Called by SubclassWindow with m_hWnd set, before the window
    // procedure is replaced: the place to subclass child windows too.
    virtual void PreSubclassWindow();
    // Runs the map entry for a message; FALSE when there is none.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message the parent hands back to this control: WM_NOTIFY (runs a
    // reflected map entry, ON_NOTIFY_REFLECT) or WM_DRAWITEM (CListCtrl
    // draws itself).  FALSE: not taken, the parent's map is tried.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void DoDataExchange(CDataExchange* pDX);
    // After WM_NCDESTROY, when the object has let go of the handle.
    virtual void PostNcDestroy();

    WNDPROC m_pfnSuper;  // the window's original procedure once subclassed

    DECLARE_MESSAGE_MAP()

private:
    static LRESULT CALLBACK WindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int nCode, WPARAM wParam, LPARAM lParam);
    BOOL ReflectToChild(HWND hChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Gives the window its original procedure back and unbinds the object.
    HWND UnsubclassWindow();
    // Replaces the window's procedure by the layer's, keeping it in m_pfnSuper.
    void RouteMessagesHere();
    // Runs a map entry with the result preset to 0; FALSE for no entry.
    BOOL RunEntry(const MessageMapEntry* pEntry, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    struct TemporaryHandle {  // a temporary wrapper only borrows m_hWnd
        template <class T>
        static void Wrap(T* p, HWND h)
        {
            p->m_hWnd = h;
        }
        template <class T>
        static void Unwrap(T* p)
        {
            p->m_hWnd = nullptr;
        }
    };
};

template <class T>
T* CWnd::FromHandleAs(HWND hWnd)
{
    if (T* pPermanent = dynamic_cast<T*>(FromHandlePermanent(hWnd)))
        return pPermanent;
    return TemporaryObjects<T, HWND, TemporaryHandle>::Get(hWnd);
}

#endif  // PLATFORM_WND_H
