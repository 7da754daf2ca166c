// DragHeaderCtrl on a real header (Windows builds, run under Wine): which
// drags call the drop callback with what, and that the mouse capture ends
// the drag wherever the button goes up.
#include "DragHeaderCtrl.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WindowTestSupport.h"

namespace {

class DropRecorder : public CWnd {
public:
    std::vector<std::pair<int, int>> drops;
    void OnDrop(int nDragColumn, int nDropIndex) { drops.push_back({nDragColumn, nDropIndex}); }
};

class DragHeader : public ::testing::Test {
protected:
    void SetUp() override
    {
        HWND hList = parent.AddList(4, {{"a", "b", "c", "d"}});
        HWND hHeader = reinterpret_cast<HWND>(::SendMessageA(hList, LVM_GETHEADER, 0, 0));
        ASSERT_TRUE(header.SubclassWindow(hHeader));
        header.SetDragEnabled(1);
    }

    int Centre(int nIndex)
    {
        CRect rc;
        header.GetItemRect(nIndex, &rc);
        return (rc.left + rc.right) / 2;
    }

    // Button down at x0, moves with the button held through xs, button up at xUp.
    void Drag(int x0, const std::vector<int>& xs, int xUp, int yUp = 5)
    {
        header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, 5));
        for (int x : xs)
            header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 5));
        header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(xUp, yUp));
    }

    TestParent parent;
    DropRecorder recorder;
    DragHeaderCtrl header{&recorder, static_cast<DragHeaderCtrl::DropCallback>(&DropRecorder::OnDrop)};
};

TEST_F(DragHeader, CallsBackOnlyWhenTheColumnWouldMove)
{
    Drag(Centre(2), {Centre(2) + 1, Centre(2) + 3}, Centre(2));  // on itself
    Drag(Centre(2), {Centre(2) + 1, Centre(3)}, Centre(3));      // before its right neighbour
    EXPECT_TRUE(recorder.drops.empty());

    Drag(Centre(0), {Centre(0) + 1, 1000}, 1000);  // past the last heading
    Drag(Centre(2), {Centre(2) + 1, 0}, 0);        // left of every heading
    Drag(Centre(0), {Centre(0) + 1, -30}, -30);    // heading 0 to 0: no move
    Drag(Centre(3), {Centre(3) - 1, Centre(1)}, Centre(1));
    const std::vector<std::pair<int, int>> expected = {{0, 4}, {2, 0}, {3, 1}};
    EXPECT_EQ(recorder.drops, expected);
    EXPECT_NE(::GetCapture(), header.m_hWnd);
}

TEST_F(DragHeader, ReleasingOutsideTheHeaderEndsTheDrag)
{
    Drag(Centre(1), {Centre(1) + 1, Centre(3) + 5}, Centre(3) + 5, 400);
    ASSERT_EQ(recorder.drops.size(), 1u);
    EXPECT_EQ(recorder.drops[0], std::make_pair(1, 3));
    EXPECT_NE(::GetCapture(), header.m_hWnd);
    // The next press starts afresh: a move without the button held cancels.
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Centre(0), 5));
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Centre(2), 5));
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Centre(3), 5));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Centre(3), 5));
    EXPECT_EQ(recorder.drops.size(), 1u);
}

TEST_F(DragHeader, RedrawsTheMarkerOnlyWhenTheDropPositionChanges)
{
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    ::RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    CRect rcHeader;
    header.GetWindowRect(&rcHeader);
    const int h = rcHeader.Height();
    CRect rcHeading3;
    header.GetItemRect(3, &rcHeading3);

    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Centre(1), 5));
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Centre(1) + 1, 5));  // the drag starts
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Centre(3), 5));      // marker at heading 3
    ::ValidateRect(header.m_hWnd, nullptr);
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Centre(3) + 2, 5));  // same place
    EXPECT_FALSE(::GetUpdateRect(header.m_hWnd, nullptr, FALSE));

    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Centre(2), 5));  // a new place
    CRect rcUpdate;
    ASSERT_TRUE(::GetUpdateRect(header.m_hWnd, &rcUpdate, FALSE));
    // The old marker's area is erased: around the left edge of heading 3,
    // down to the header's bottom (the area's last row lies outside).
    const int x = rcHeading3.left;
    EXPECT_TRUE(rcUpdate == CRect(x - h / 4 - 1, h - h / 2 - 1, x + h / 4 + 1, h))
        << rcUpdate.left << " " << rcUpdate.top << " " << rcUpdate.right << " " << rcUpdate.bottom;
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Centre(2), 5));  // before its neighbour: no move
    EXPECT_TRUE(recorder.drops.empty());
    parent.ShowWindow(SW_HIDE);
}

TEST_F(DragHeader, DoesNothingWhenDisabled)
{
    EXPECT_EQ(header.SetDragEnabled(0), 1);
    Drag(Centre(0), {Centre(0) + 1, 1000}, 1000);
    EXPECT_TRUE(recorder.drops.empty());
    EXPECT_EQ(header.SetDragEnabled(1), 0);
}

}  // namespace
