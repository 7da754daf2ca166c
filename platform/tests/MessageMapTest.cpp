// Message maps and windows of the layer on real windows (Windows builds,
// run under Wine): the map chain, default processing through the original
// window procedure, notifications and their reflection, owner drawing
// handed to the control, command routing to the application, and what
// happens to the object when its window goes or the object goes first.
#include "ClassLibrary.h"

#include <gtest/gtest.h>

namespace {

// Messages from WM_APP upwards are left to applications, so the system does not send this one by
// itself and the count stays exact.
const UINT WM_TEST_UNHANDLED = WM_APP + 2;
// Not 0, which DefWindowProc answers for a message it does not know; 42 therefore proves that
// OriginalProcedure gave the answer.
const LRESULT kOriginalAnswer = 42;

// The original procedure of the test windows: counts what reaches it.
int g_nOriginalSize = 0;
int g_nOriginalUnhandled = 0;

// WM_SIZE is counted and still goes on to the system's default processing, while the test message
// is answered here and ends here.
LRESULT CALLBACK OriginalProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
        ++g_nOriginalSize;
    if (message == WM_TEST_UNHANDLED) {
        ++g_nOriginalUnhandled;
        return kOriginalAnswer;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// Makes a hidden window whose procedure is OriginalProcedure. With a parent it is a child window,
// and the menu argument then carries its control ID; without one, the default ID 0 means no menu.
HWND CreateTestWindow(HWND hParent = nullptr, int nID = 0)
{
    // The static initialiser registers the window class on the first call only, since registering
    // the same name twice would fail.
    static const ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &OriginalProcedure;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "LayerTestWindow";
        return ::RegisterClassA(&wc);
    }();
    static_cast<void>(atom);
    return ::CreateWindowExA(0, "LayerTestWindow", "", hParent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 100, 50,
                             hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)),
                             ::GetModuleHandleA(nullptr), nullptr);
}

// Counts what reaches the base class's entries. The size and destroy handlers pass on to CWnd,
// which runs the default processing; without that call OriginalProcedure would not see the
// message.
class BaseWnd : public CWnd {
public:
    int nBaseSize = 0;
    int nBaseDestroy = 0;
    int nNotify = 0;
    int nPostNcDestroy = 0;

    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        ++nBaseSize;
        CWnd::OnSize(nType, cx, cy);
    }
    afx_msg void OnDestroy()
    {
        ++nBaseDestroy;
        CWnd::OnDestroy();
    }
    // The value stored through pResult becomes the answer of SendMessage. 7 marks the parent's
    // handler, as 3 marks the reflecting child's.
    afx_msg void OnChildClick(NMHDR*, LRESULT* pResult)
    {
        ++nNotify;
        *pResult = 7;
    }

protected:
    // Only counts: the test objects live on the stack, so they must not delete themselves when
    // their window goes.
    void PostNcDestroy() override { ++nPostNcDestroy; }
    DECLARE_MESSAGE_MAP()
};

// Both notification entries apply to control 5 alone and share one handler, so nNotify adds up the
// two codes.
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_NOTIFY(NM_CLICK, 5, OnChildClick)
    ON_NOTIFY(NM_RCLICK, 5, OnChildClick)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    int nDerivedSize = 0;
    int nLastCx = 0;

    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        ++nDerivedSize;
        nLastCx = cx;
        // The search of the maps stops at the derived entry, so the base handler runs only through
        // this call.
        BaseWnd::OnSize(nType, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

// There is no entry for WM_DESTROY here, so that message is found in BaseWnd's map.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// An owner-drawn list: its parent hands WM_DRAWITEM to it.
class DrawnList : public CListCtrl {
public:
    int nDrawn = 0;
    // Counting item 4 alone shows that the structure arrived with its contents, not just that the
    // call was made.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        if (lpDrawItemStruct->itemID == 4)
            ++nDrawn;
    }
};

// A child that handles one notification itself when its parent reflects it.
class ReflectingChild : public CWnd {
public:
    int nReflected = 0;
    afx_msg void OnClickReflected(NMHDR*, LRESULT* pResult)
    {
        ++nReflected;
        *pResult = 3;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingChild, CWnd)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClickReflected)
END_MESSAGE_MAP()

class CommandApp : public CWinApp {
public:
    int nCommands = 0;
    afx_msg void OnTestCommand() { ++nCommands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandApp, CWinApp)
    ON_COMMAND(300, OnTestCommand)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    // The counters are globals and would otherwise carry over from one test to the next.
    void SetUp() override
    {
        g_nOriginalSize = 0;
        g_nOriginalUnhandled = 0;
    }
};

TEST_F(MessageMapTest, DerivedEntriesComeFirstAndDefaultReachesTheOriginalProcedure)
{
    DerivedWnd wnd;
    HWND hWnd = CreateTestWindow();
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    // Drops any WM_SIZE counted before this point, such as one sent while the window was created.
    g_nOriginalSize = 0;

    ::SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 60));
    EXPECT_EQ(wnd.nDerivedSize, 1);
    EXPECT_EQ(wnd.nBaseSize, 1);  // called by the derived handler only
    EXPECT_EQ(wnd.nLastCx, 120);
    EXPECT_EQ(g_nOriginalSize, 1);  // the default processing, once

    // No map in the chain has an entry for this message, so the original procedure's 42 must come
    // back unchanged through the layer.
    EXPECT_EQ(::SendMessageA(hWnd, WM_TEST_UNHANDLED, 0, 0), kOriginalAnswer);
    EXPECT_EQ(g_nOriginalUnhandled, 1);

    ::DestroyWindow(hWnd);
    EXPECT_EQ(wnd.nBaseDestroy, 1);  // the base class's entry
    EXPECT_EQ(wnd.nPostNcDestroy, 1);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(MessageMapTest, AnObjectThatGoesFirstGivesTheWindowBackItsProcedure)
{
    // Created outside the block so that the window outlives both objects bound or offered to it.
    HWND hWnd = CreateTestWindow();
    {
        DerivedWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(hWnd));
        DerivedWnd second;
        // At the end of the block this object is destroyed first. It never got the window, so its
        // destructor must leave the binding of wnd alone; wnd then restores the procedure.
        EXPECT_FALSE(second.SubclassWindow(hWnd));  // one object per window
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC),  // no map any more
              reinterpret_cast<LONG_PTR>(&OriginalProcedure));
    EXPECT_EQ(::SendMessageA(hWnd, WM_TEST_UNHANDLED, 0, 0), kOriginalAnswer);
    ::DestroyWindow(hWnd);
}

TEST_F(MessageMapTest, NotificationsGoToTheChildsReflectionFirstThenToTheParent)
{
    BaseWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(CreateTestWindow()));
    ReflectingChild child;
    HWND hChild = CreateTestWindow(parent.m_hWnd, 5);
    // Finds the child by its control ID, 5, among the parent's children.
    ASSERT_TRUE(child.SubclassDlgItem(5, &parent));

    // The fields are the sending window, its ID and the code. The test sends the notification by
    // hand, as its plain windows send none of their own.
    NMHDR header = {hChild, 5, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 3);
    EXPECT_EQ(child.nReflected, 1);
    // The parent has an entry for this code and control too; a count of 0 shows that the child's
    // answer ended the search.
    EXPECT_EQ(parent.nNotify, 0);

    header.code = static_cast<UINT>(NM_RCLICK);  // the child has no entry for it
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 7);
    EXPECT_EQ(parent.nNotify, 1);
    parent.DestroyWindow();
}

TEST_F(MessageMapTest, NotificationsGoToTheParentsEntryAndDrawingToTheControl)
{
    BaseWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(CreateTestWindow()));
    DrawnList child;
    // The failed call must leave the object unbound, or the same call could not succeed once the
    // child window exists.
    ASSERT_TRUE(child.SubclassDlgItem(5, &parent) == FALSE);  // no child yet
    HWND hChild = CreateTestWindow(parent.m_hWnd, 5);
    ASSERT_TRUE(child.SubclassDlgItem(5, &parent));

    NMHDR header = {hChild, 5, static_cast<UINT>(NM_CLICK)};
    // DrawnList has no reflected entry for a click, so the parent's handler answers with 7.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 7);
    header.code = static_cast<UINT>(NM_RCLICK);
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 7);
    EXPECT_EQ(parent.nNotify, 2);
    header.code = static_cast<UINT>(NM_DBLCLK);  // no entry: the default answer
    // Neither child nor parent takes this code, so it runs through OriginalProcedure to the
    // system's default, which answers 0.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 0);
    header.code = static_cast<UINT>(NM_CLICK);
    // The sending window is still the same child; only the ID differs, and that is enough for the
    // parent's entries for control 5 not to match.
    header.idFrom = 6;  // nor for another control
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 6, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(parent.nNotify, 2);

    // hwndItem names the control that is to draw, and itemID 4 is the item that DrawItem counts.
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = 5;
    draw.itemID = 4;
    draw.hwndItem = hChild;
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&draw)), TRUE);
    EXPECT_EQ(child.nDrawn, 1);

    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);  // children go with their parent
}

TEST_F(MessageMapTest, CommandsNoWindowHandlesReachTheApplication)
{
    CommandApp app;
    // Constructing the application object is what makes AfxGetApp return it; command routing
    // depends on that.
    ASSERT_EQ(AfxGetApp(), &app);
    BaseWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(CreateTestWindow()));
    // BaseWnd has no command entries, so 300 goes on to the application's map and is counted. 301
    // matches nothing there either, which leaves the count at 1.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(300, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(301, 0), 0);  // nobody's command
    EXPECT_EQ(app.nCommands, 1);
    wnd.DestroyWindow();
}

TEST_F(MessageMapTest, TemporaryObjectsStandForWindowsWithoutAnObject)
{
    BaseWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(CreateTestWindow()));
    // This child is never subclassed, so looking it up has to produce a temporary wrapper.
    HWND hChild = CreateTestWindow(parent.m_hWnd, 9);
    CWnd* pChild = parent.GetDlgItem(9);
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->m_hWnd, hChild);
    EXPECT_EQ(parent.GetDlgItem(9), pChild);  // one wrapper per window
    // Wrapping a window must not register the wrapper as its permanent object.
    EXPECT_EQ(CWnd::FromHandlePermanent(hChild), nullptr);
    EXPECT_EQ(parent.GetDlgItem(10), nullptr);
    // The type of the wrapper is the caller's choice: the window belongs to the test class and is
    // no real header control, yet it gets a CHeaderCtrl wrapper.
    CHeaderCtrl* pHeader = CWnd::FromHandleAs<CHeaderCtrl>(hChild);
    ASSERT_NE(pHeader, nullptr);
    EXPECT_EQ(pHeader->m_hWnd, hChild);
    parent.DestroyWindow();
}

TEST(SystemMenu, TakesAppendedEntries)
{
    BaseWnd wnd;
    ASSERT_TRUE(
        wnd.SubclassWindow(::CreateWindowExA(0, "LayerTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50,
                                             nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr)));
    // FALSE asks for the window's own copy of the system menu, which may be changed; TRUE would
    // reset it to the standard one.
    CMenu* pMenu = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    // Read back with the system's own menu functions, not through the layer.
    const int nCount = ::GetMenuItemCount(pMenu->GetSafeHandle());
    EXPECT_TRUE(pMenu->AppendMenu(MF_SEPARATOR));
    // The system uses the low four bits of a system command ID itself, so an added entry needs
    // them clear, as in 0x10.
    EXPECT_TRUE(pMenu->AppendMenu(MF_STRING, 0x10, "&About..."));
    // Fetching the menu again shows that the entries went into the window's menu. The separator is
    // at position nCount and the text entry at nCount + 1.
    CMenu* pAgain = wnd.GetSystemMenu(FALSE);
    ASSERT_EQ(::GetMenuItemCount(pAgain->GetSafeHandle()), nCount + 2);
    EXPECT_EQ(::GetMenuItemID(pAgain->GetSafeHandle(), nCount + 1), 0x10u);
    char szText[32] = "";
    ::GetMenuStringA(pAgain->GetSafeHandle(), 0x10, szText, sizeof szText, MF_BYCOMMAND);
    EXPECT_STREQ(szText, "&About...");
    wnd.DestroyWindow();
}

TEST(WaitCursor, NestedCallsCount)
{
    CCmdTarget target;
    // System cursors are shared: loading one again gives the same handle, so handles can be
    // compared directly, and they are not destroyed.
    HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(hArrow);
    CCmdTarget other;  // every command target shares one count
    target.BeginWaitCursor();
    // The shared count goes 1, 2, then 1 and 0 with the two End calls; the arrow returns only at
    // 0.
    other.BeginWaitCursor();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
    other.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));  // the outer one still runs
    target.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), hArrow);
    target.EndWaitCursor();  // one End too many changes nothing
    EXPECT_EQ(::GetCursor(), hArrow);
}

}  // namespace
