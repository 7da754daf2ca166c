// Message maps: one static table per class, chained to its base class's.
//
// A class that handles messages declares DECLARE_MESSAGE_MAP() and lists
// its handlers in its source file:
//
//   BEGIN_MESSAGE_MAP(MyDialog, CDialog)
//       ON_WM_SIZE()                      // void OnSize(UINT, int, int)
//       ON_BN_CLICKED(IDC_GO, OnGo)       // void OnGo()
//   END_MESSAGE_MAP()
//
// Each entry holds the message, its notification code and control id range
// where they matter, and a handler thunk: a small function made by a
// template for that one handler, which unpacks WPARAM/LPARAM into the
// handler's parameters and calls it.  The handler's signature is checked by
// the compiler when the thunk is made, so a map entry cannot call a handler
// with the wrong arguments.  Dispatch (CCmdTarget::FindMessageEntry) looks
// through the most derived table first and then up the chain, so a derived
// class's entry hides its base's.  A message that no table handles gets the
// window's default processing (CWnd::Default).
#ifndef PLATFORM_MESSAGEMAP_H
#define PLATFORM_MESSAGEMAP_H

#include <windows.h>

#include "Geometry.h"

class CCmdTarget;
class CWnd;

// Marks message handlers in class declarations; it expands to nothing.
#define afx_msg

// Calls the handler of one entry; TRUE when the message counts as handled.
typedef BOOL (*MessageThunk)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

struct MessageMapEntry {
    UINT nMessage;  // WM_... or a reflected message; 0 ends the table
    UINT nCode;     // notification code (WM_COMMAND, WM_NOTIFY), else 0
    UINT nID;       // first control or command id (WM_COMMAND, WM_NOTIFY)
    UINT nLastID;   // last id of the range
    MessageThunk pfnThunk;
};

struct MessageMap {
    const MessageMap* pBaseMap;       // the base class's table, or none
    const MessageMapEntry* pEntries;  // ends with an entry of message 0
};

// Notifications that a parent hands back to the child control that sent
// them arrive at the child as this base plus the message.
#define WM_REFLECT_BASE 0xBC00

// The signed coordinates packed into a mouse message's LPARAM.
#define PLATFORM_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define PLATFORM_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))

// The window object for a window handle (declared in Wnd.h).
CWnd* MessageMapWindow(HWND hWnd);

// Thunks: one template per handler signature.
namespace message_thunk {

template <class T, auto F>
BOOL Void(CCmdTarget* p, WPARAM, LPARAM, LRESULT*)
{
    (static_cast<T*>(p)->*F)();
    return TRUE;
}

template <class T, auto F>
BOOL Size(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    (static_cast<T*>(p)->*F)(static_cast<UINT>(wParam), PLATFORM_X_LPARAM(lParam), PLATFORM_Y_LPARAM(lParam));
    return TRUE;
}

template <class T, auto F>
BOOL MinMaxInfo(CCmdTarget* p, WPARAM, LPARAM lParam, LRESULT*)
{
    (static_cast<T*>(p)->*F)(reinterpret_cast<MINMAXINFO*>(lParam));
    return TRUE;
}

template <class T, auto F>
BOOL SysCommand(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    (static_cast<T*>(p)->*F)(static_cast<UINT>(wParam), lParam);
    return TRUE;
}

template <class T, auto F>
BOOL Cursor(CCmdTarget* p, WPARAM, LPARAM, LRESULT* pResult)
{
    *pResult = reinterpret_cast<LRESULT>((static_cast<T*>(p)->*F)());
    return TRUE;
}

template <class T, auto F>
BOOL Code(CCmdTarget* p, WPARAM, LPARAM, LRESULT* pResult)
{
    *pResult = static_cast<LRESULT>((static_cast<T*>(p)->*F)());
    return TRUE;
}

template <class T, auto F>
BOOL Message(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = (static_cast<T*>(p)->*F)(wParam, lParam);
    return TRUE;
}

template <class T, auto F>
BOOL Focus(CCmdTarget* p, WPARAM wParam, LPARAM, LRESULT*)
{
    (static_cast<T*>(p)->*F)(MessageMapWindow(reinterpret_cast<HWND>(wParam)));
    return TRUE;
}

template <class T, auto F>
BOOL Mouse(CCmdTarget* p, WPARAM wParam, LPARAM lParam, LRESULT*)
{
    (static_cast<T*>(p)->*F)(static_cast<UINT>(wParam),
                             CPoint(PLATFORM_X_LPARAM(lParam), PLATFORM_Y_LPARAM(lParam)));
    return TRUE;
}

template <class T, auto F>
BOOL Notify(CCmdTarget* p, WPARAM, LPARAM lParam, LRESULT* pResult)
{
    (static_cast<T*>(p)->*F)(reinterpret_cast<NMHDR*>(lParam), pResult);
    return TRUE;
}

}  // namespace message_thunk

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const MessageMap* GetThisMessageMap();     \
    const MessageMap* GetMessageMap() const override; \
                                                      \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        typedef theClass ThisClass;                                                   \
        typedef baseClass TheBaseClass;                                               \
        static_cast<void>(sizeof(ThisClass*));                                        \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                       \
    {                                                                           \
        0, 0, 0, 0, nullptr                                                     \
    }                                                                           \
    }                                                                           \
    ;                                                                           \
    static const MessageMap map = {TheBaseClass::GetThisMessageMap(), entries}; \
    return &map;                                                                \
    }

#define PLATFORM_MSG_ENTRY(msg, thunk, fn) {msg, 0, 0, 0, &message_thunk::thunk<ThisClass, &ThisClass::fn>},

// Window messages, each with its handler's fixed name and signature.
#define ON_WM_PAINT() PLATFORM_MSG_ENTRY(WM_PAINT, Void, OnPaint)        // void ()
#define ON_WM_DESTROY() PLATFORM_MSG_ENTRY(WM_DESTROY, Void, OnDestroy)  // void ()
#define ON_WM_SIZE() PLATFORM_MSG_ENTRY(WM_SIZE, Size, OnSize)           // void (UINT nType, int cx, int cy)
#define ON_WM_GETMINMAXINFO() \
    PLATFORM_MSG_ENTRY(WM_GETMINMAXINFO, MinMaxInfo, OnGetMinMaxInfo)  // void (MINMAXINFO*)
#define ON_WM_SYSCOMMAND() \
    PLATFORM_MSG_ENTRY(WM_SYSCOMMAND, SysCommand, OnSysCommand)  // void (UINT nID, LPARAM)
#define ON_WM_QUERYDRAGICON() PLATFORM_MSG_ENTRY(WM_QUERYDRAGICON, Cursor, OnQueryDragIcon)  // HCURSOR ()
#define ON_WM_GETDLGCODE() PLATFORM_MSG_ENTRY(WM_GETDLGCODE, Code, OnGetDlgCode)             // UINT ()
#define ON_WM_SETFOCUS() PLATFORM_MSG_ENTRY(WM_SETFOCUS, Focus, OnSetFocus)     // void (CWnd* pOldWnd)
#define ON_WM_KILLFOCUS() PLATFORM_MSG_ENTRY(WM_KILLFOCUS, Focus, OnKillFocus)  // void (CWnd* pNewWnd)
#define ON_WM_LBUTTONDOWN() \
    PLATFORM_MSG_ENTRY(WM_LBUTTONDOWN, Mouse, OnLButtonDown)                    // void (UINT nFlags, CPoint)
#define ON_WM_LBUTTONUP() PLATFORM_MSG_ENTRY(WM_LBUTTONUP, Mouse, OnLButtonUp)  // void (UINT nFlags, CPoint)
#define ON_WM_MOUSEMOVE() PLATFORM_MSG_ENTRY(WM_MOUSEMOVE, Mouse, OnMouseMove)  // void (UINT nFlags, CPoint)

// Any other window message: LRESULT fn(WPARAM, LPARAM), whose result is the
// message's answer.
#define ON_MESSAGE(msg, fn) {(UINT)(msg), 0, 0, 0, &message_thunk::Message<ThisClass, &ThisClass::fn>},

// Commands (menus, accelerators) and button clicks: void fn().
#define ON_COMMAND(id, fn) \
    {WM_COMMAND, 0, (UINT)(id), (UINT)(id), &message_thunk::Void<ThisClass, &ThisClass::fn>},
#define ON_BN_CLICKED(id, fn) \
    {WM_COMMAND, (UINT)(BN_CLICKED), (UINT)(id), (UINT)(id), &message_thunk::Void<ThisClass, &ThisClass::fn>},

// WM_NOTIFY from a child control: void fn(NMHDR*, LRESULT* pResult).
#define ON_NOTIFY(code, id, fn) \
    {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), &message_thunk::Notify<ThisClass, &ThisClass::fn>},
// A notification this control sent, handed back by its parent.
#define ON_NOTIFY_REFLECT(code, fn)                             \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0xFFFFFFFFu, \
     &message_thunk::Notify<ThisClass, &ThisClass::fn>},
#endif  // PLATFORM_MESSAGEMAP_H
