// ListCtrlEx on a real list control (Windows builds, run under Wine): its
// header subclassing, settings, the heading-click sort through a real
// notification, and the state image toggle.
#include "ListCtrlEx.h"

#include <gtest/gtest.h>

#include <string>

#include "WindowTestSupport.h"

namespace {

// Counts the rows it draws.
class CountingListCtrlEx : public ListCtrlEx {
public:
    int nDrawn = 0;

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++nDrawn;
        ListCtrlEx::DrawItem(lpDrawItemStruct);
    }
};

class ListCtrlExWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        HWND hList = parent.AddList(3, {{"9", "pine", "b"}, {"10", "Ash", "a"}, {"1", "oak", "c"}});
        ASSERT_TRUE(list.SubclassWindow(hList));
        const BYTE types[] = {COLTYPE_INTEGER, COLTYPE_TEXT_NOCASE, COLTYPE_TEXT};
        ASSERT_TRUE(list.SetColumnTypes(types, 3));
        list.EnableSort(TRUE);
    }

    std::string Column(int nColumn)
    {
        std::string text;
        for (int nRow = 0; nRow < list.GetItemCount(); ++nRow)
            text += (nRow ? " " : "") + std::string(list.GetItemText(nRow, nColumn));
        return text;
    }

    // The header's notification of a click, as the real header sends it.
    void ClickHeading(int nColumn, int nButton = 0)
    {
        NMHEADERA notify = {};
        notify.hdr.hwndFrom = list.GetHeaderCtrl()->m_hWnd;
        notify.hdr.idFrom = 0;
        notify.hdr.code = static_cast<UINT>(HDN_ITEMCLICKA);
        notify.iItem = nColumn;
        notify.iButton = nButton;
        EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 0);
    }

    TestParent parent;
    CountingListCtrlEx list;
};

TEST_F(ListCtrlExWindow, SubclassesItsHeaderIntoTheDragHeader)
{
    HWND hHeader = reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER));
    EXPECT_NE(dynamic_cast<DragHeaderCtrl*>(CWnd::FromHandlePermanent(hHeader)), nullptr);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
}

TEST_F(ListCtrlExWindow, HeadingClicksSortAndKeepTheItemData)
{
    ClickHeading(0);
    EXPECT_EQ(Column(0), "1 9 10");
    ClickHeading(0);
    EXPECT_EQ(Column(0), "10 9 1");
    ClickHeading(1);
    EXPECT_EQ(Column(1), "Ash oak pine");
    for (int nRow = 0; nRow < 3; ++nRow) {
        const DWORD_PTR dwData = list.GetItemData(nRow);
        const char* const names[] = {"pine", "Ash", "oak"};
        ASSERT_GE(dwData, 100u);
        ASSERT_LE(dwData, 102u);
        EXPECT_STREQ(list.GetItemText(nRow, 1), names[dwData - 100]);
    }

    ClickHeading(2, 1);  // right button
    EXPECT_EQ(Column(1), "Ash oak pine");
    list.EnableSort(FALSE);
    ClickHeading(2);
    EXPECT_EQ(Column(1), "Ash oak pine");
    list.EnableSort(TRUE);
    ClickHeading(5);  // a column without a type entry
    EXPECT_EQ(Column(1), "Ash oak pine");

    const BYTE refused[] = {2, 1, 7};
    EXPECT_FALSE(list.SetColumnTypes(refused, 3));
    ClickHeading(0);  // no types any more: nothing sorts
    EXPECT_EQ(Column(1), "Ash oak pine");
}

TEST_F(ListCtrlExWindow, SettersReturnWhatTheyReplace)
{
    EXPECT_TRUE(list.EnableSort(FALSE));
    EXPECT_FALSE(list.EnableSort(TRUE));
    EXPECT_FALSE(list.SetAlternateRowColour(TRUE, RGB(1, 2, 3)));
    EXPECT_TRUE(list.SetAlternateRowColour(FALSE, RGB(1, 2, 3)));
    EXPECT_FALSE(list.SetGridLines(TRUE, GRID_BOTTOM | GRID_LEFT, RGB(0, 0, 0)));
    EXPECT_TRUE(list.SetGridLines(TRUE, GRID_TOP, RGB(0, 0, 0)));

    EXPECT_FALSE(list.SetReferenceTime("not a time"));
    EXPECT_TRUE(list.SetReferenceTime("22:00"));
}

TEST_F(ListCtrlExWindow, HighlightModesAboveZeroMakeTheListOwnerDrawnForGood)
{
    EXPECT_EQ(list.SetHighlightMode(3), SEL_FIRST_COLUMN);  // refused
    EXPECT_EQ(list.GetStyle() & LVS_OWNERDRAWFIXED, 0u);
    EXPECT_EQ(list.SetHighlightMode(SEL_FULL_ROW), SEL_FIRST_COLUMN);
    EXPECT_NE(list.GetStyle() & LVS_OWNERDRAWFIXED, 0u);
    EXPECT_EQ(list.SetHighlightMode(3), SEL_FULL_ROW);
    EXPECT_EQ(list.SetHighlightMode(SEL_FIRST_COLUMN), SEL_FULL_ROW);
    EXPECT_NE(list.GetStyle() & LVS_OWNERDRAWFIXED, 0u);  // the style stays
    // The parent reflects WM_DRAWITEM to the list: every row is drawn in
    // each mode.
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    for (int nMode : {SEL_FIRST_COLUMN, SEL_ITEM_BOUNDS, SEL_FULL_ROW}) {
        list.nDrawn = 0;
        list.SetHighlightMode(nMode);
        list.SetGridLines(TRUE, GRID_BOTTOM | GRID_TOP | GRID_LEFT | GRID_RIGHT, RGB(0, 0, 0));
        list.UpdateWindow();
        EXPECT_GE(list.nDrawn, 3) << "mode " << nMode;
    }
    parent.ShowWindow(SW_HIDE);
}

// In every highlight mode an unselected pale row is pale from its left
// edge to its right one (the client area's in the full-row mode), under
// its texts too: the texts are drawn without a background box.  Read back
// from the window on the display.  The first-column mode draws rows only
// once an owner-draw mode has been set, so it comes last.
TEST_F(ListCtrlExWindow, UnselectedRowsKeepTheirColourUnderTheTexts)
{
    const COLORREF crPale = RGB(223, 255, 223);
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    list.SetAlternateRowColour(TRUE, crPale);
    list.SetGridLines(TRUE, GRID_BOTTOM, RGB(0, 0, 0));
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    CRect rcClient;
    list.GetClientRect(&rcClient);
    for (int nMode : {SEL_FULL_ROW, SEL_ITEM_BOUNDS, SEL_FIRST_COLUMN}) {
        list.SetHighlightMode(nMode);
        list.UpdateWindow();
        HDC hdc = ::GetDC(list.m_hWnd);
        for (int nRow : {0, 2}) {
            CRect rc;
            list.GetItemRect(nRow, &rc, LVIR_BOUNDS);
            if (nMode == SEL_FULL_ROW)
                rc.right = rcClient.right;
            int nWindow = 0;
            int nPale = 0;
            for (int y = rc.top; y < rc.bottom - 1; ++y) {  // above the grid line
                for (int x = rc.left; x < rc.right; ++x) {
                    const COLORREF cr = ::GetPixel(hdc, x, y);
                    nWindow += cr == crWindow;
                    nPale += cr == crPale;
                }
            }
            EXPECT_LE(nWindow, 1) << "mode " << nMode << ", row " << nRow;
            EXPECT_GT(nPale, rc.Width() * (rc.Height() - 1) * 3 / 4) << "mode " << nMode << ", row " << nRow;
        }
        ::ReleaseDC(list.m_hWnd, hdc);
    }
    parent.ShowWindow(SW_HIDE);
}

TEST_F(ListCtrlExWindow, AClickOnTheStateImageTogglesItLikeACheckBox)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0));
    images.Add(::LoadIcon(nullptr, IDI_APPLICATION));
    images.Add(::LoadIcon(nullptr, IDI_QUESTION));
    list.SetImageList(&images, LVSIL_STATE);
    list.SetItemState(0, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);

    // A point on row 0's state image.
    CRect rcRow;
    list.GetItemRect(0, &rcRow, LVIR_BOUNDS);
    CPoint point(-1, (rcRow.top + rcRow.bottom) / 2);
    for (int x = rcRow.left; x < rcRow.left + 40 && point.x < 0; ++x) {
        UINT nFlags = 0;
        if (list.HitTest(CPoint(x, point.y), &nFlags) == 0 && (nFlags & LVHT_ONITEMSTATEICON))
            point.x = x;
    }
    ASSERT_GE(point.x, 0);

    for (UINT nExpected : {2u, 1u, 2u}) {
        // The button-up first, so that the list's own drag detection ends at once.
        list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        EXPECT_EQ(list.GetItemState(0, LVIS_STATEIMAGEMASK) >> 12, nExpected);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    list.SetImageList(nullptr, LVSIL_STATE);
}

}  // namespace
