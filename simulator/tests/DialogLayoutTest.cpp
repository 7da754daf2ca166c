// The dialog layout manager over a fake set of windows: recording, every
// flag combination of the rules, the one-pixel-smaller first move and the
// minimum tracking size.
#include "DialogLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

HWND Handle(int n) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(n)); }

// A dialog (handle 1) at screen (100, 50) whose client area starts 8
// pixels right and 30 down of its window's corner, and its children.
class FakeWindows : public LayoutWindowOps {
public:
    struct Window {
        RECT rcScreen;
        std::string strClass;
        int nID;
        int nDroppedHeight;  // of a drop-down, else 0
    };
    struct Move {
        HWND hWnd;
        int x, y, nWidth, nHeight;
        BOOL bRepaint;
    };

    FakeWindows() { windows[Handle(1)] = {{100, 50, 100 + 200, 50 + 100}, "#32770", 0, 0}; }

    // A child at client rectangle rc; its handle is 2, 3, ... in order.
    HWND AddChild(RECT rc, const char* pszClass = "Button", int nID = 0)
    {
        HWND hWnd = Handle(static_cast<int>(windows.size()) + 1);
        windows[hWnd] = {{rc.left + kClientX, rc.top + kClientY, rc.right + kClientX, rc.bottom + kClientY},
                         pszClass,
                         nID,
                         0};
        children.push_back(hWnd);
        return hWnd;
    }
    void SizeDialog(int nWidth, int nHeight)
    {
        RECT& rc = windows[Handle(1)].rcScreen;
        rc.right = rc.left + nWidth;
        rc.bottom = rc.top + nHeight;
    }
    // The final client rectangle of a child after the moves.
    RECT ClientRect(HWND hWnd)
    {
        const RECT& rc = windows[hWnd].rcScreen;
        return {rc.left - kClientX, rc.top - kClientY, rc.right - kClientX, rc.bottom - kClientY};
    }
    std::vector<Move> MovesOf(HWND hWnd) const
    {
        std::vector<Move> result;
        for (const Move& move : moves)
            if (move.hWnd == hWnd)
                result.push_back(move);
        return result;
    }

    BOOL IsWindow(HWND hWnd) override { return windows.count(hWnd) != 0; }
    BOOL GetWindowRect(HWND hWnd, RECT* pRect) override
    {
        if (!IsWindow(hWnd))
            return FALSE;
        *pRect = windows[hWnd].rcScreen;
        return TRUE;
    }
    BOOL ScreenToClient(HWND hWnd, POINT* pPoint) override
    {
        EXPECT_EQ(hWnd, Handle(1));
        const RECT& rc = windows[Handle(1)].rcScreen;
        pPoint->x -= rc.left + 8;
        pPoint->y -= rc.top + 30;
        return TRUE;
    }
    HWND GetTopWindow(HWND hWnd) override
    {
        return hWnd == Handle(1) && !children.empty() ? children.front() : nullptr;
    }
    HWND GetNextSibling(HWND hWnd) override
    {
        for (size_t i = 0; i + 1 < children.size(); ++i)
            if (children[i] == hWnd)
                return children[i + 1];
        return nullptr;
    }
    HWND GetDlgItem(HWND, int nID) override
    {
        for (HWND hChild : children)
            if (windows[hChild].nID == nID)
                return hChild;
        return nullptr;
    }
    int GetWindowClassName(HWND hWnd, char* pszBuffer, int nMaxCount) override
    {
        EXPECT_EQ(nMaxCount, 200);
        const std::string& strClass = windows[hWnd].strClass;
        std::strncpy(pszBuffer, strClass.c_str(), static_cast<size_t>(nMaxCount));
        return static_cast<int>(strClass.size());
    }
    // A combo box's opened height reads as the height of its last move
    // less nComboField (the field, on a system whose rectangle spans the
    // list alone).
    int GetDroppedHeight(HWND hWnd) override { return windows[hWnd].nDroppedHeight; }
    BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) override
    {
        moves.push_back({hWnd, x, y, nWidth, nHeight, bRepaint});
        if (!IsWindow(hWnd))
            return FALSE;
        if (windows[hWnd].nDroppedHeight > 0) {  // a drop-down: the window stays its field
            windows[hWnd].nDroppedHeight = nHeight - nComboField;
            nHeight = 20;
        }
        windows[hWnd].rcScreen = {x + kClientX, y + kClientY, x + nWidth + kClientX, y + nHeight + kClientY};
        return TRUE;
    }
    BOOL InvalidateClient(HWND hWnd, BOOL bErase) override
    {
        EXPECT_EQ(hWnd, Handle(1));
        EXPECT_TRUE(bErase);
        ++nInvalidations;
        return TRUE;
    }

    // The client origin in screen coordinates (the dialog does not move).
    static const int kClientX = 108;
    static const int kClientY = 80;

    std::map<HWND, Window> windows;
    int nComboField = 0;
    std::vector<HWND> children;
    std::vector<Move> moves;
    int nInvalidations = 0;
};

void ExpectRect(const RECT& rc, int l, int t, int r, int b)
{
    EXPECT_EQ(rc.left, l);
    EXPECT_EQ(rc.top, t);
    EXPECT_EQ(rc.right, r);
    EXPECT_EQ(rc.bottom, b);
}

// The edges for each flag value of one direction, for a control recorded
// at l 10, t 20, r 40, b 60 in a dialog that grows from 200 x 100 to
// 310 x 160: dW 110, dH 60, sx 1.55, sy 1.6.
struct Edges {
    int nNear;
    int nFar;
};
const Edges kHorizontal[8] = {
    {15, 61},    // 0: trunc(10 * 1.55), trunc(15 + 30 * 1.55)
    {15, 45},    // 1 keep size: L + 30
    {10, 56},    // 2 near: trunc(10 + 46.5)
    {10, 40},    // 3 near + keep size
    {103, 150},  // 4 far: trunc(150 - 46.5), 40 + 110
    {120, 150},  // 5 far + keep size: moves with the right edge
    {10, 150},   // 6 near + far: stretches
    {10, 150},   // 7 all
};
const Edges kVertical[8] = {
    {32, 96},   // 0: trunc(20 * 1.6), trunc(60 * 1.6)
    {32, 72},   // 1 keep size: T + 40
    {20, 96},   // 2 near: the bottom scales b itself
    {20, 60},   // 3 near + keep size
    {32, 120},  // 4 far alone: the top still scales
    {80, 120},  // 5 far + keep size
    {20, 120},  // 6 near + far
    {20, 120},  // 7 all
};

TEST(ComputeLayoutRect, FollowsTheRulesForEveryFlagCombination)
{
    for (int fh = 0; fh < 8; ++fh) {
        for (int fv = 0; fv < 8; ++fv) {
            const RECT rc = ComputeLayoutRect({10, 20, 40, 60}, fh, fv, 110, 60, 1.55, 1.6);
            SCOPED_TRACE(testing::Message() << "flags " << fh << ", " << fv);
            ExpectRect(rc, kHorizontal[fh].nNear, kVertical[fv].nNear, kHorizontal[fh].nFar,
                       kVertical[fv].nFar);
        }
    }
}

TEST(ComputeLayoutRect, TruncatesTowardZero)
{
    // -10 * 1.55 = -15.5 and -10 * 1.6 = -16: truncation, not rounding down.
    ExpectRect(ComputeLayoutRect({-10, -10, 20, 20}, 0, 0, 110, 60, 1.55, 1.6), -15, -16, 31, 32);
}

TEST(DialogLayout, RelayoutAppliesEveryFlagCombinationToItsControl)
{
    FakeWindows windows;
    DialogLayout layout(&windows);
    for (int i = 0; i < 64; ++i)
        windows.AddChild({10, 20, 40, 60});
    layout.Attach(Handle(1));
    ASSERT_EQ(layout.GetEntries().size(), 64u);
    for (int i = 0; i < 64; ++i)
        layout.SetControlFlags(windows.children[i], i / 8, i % 8);

    windows.SizeDialog(310, 160);
    layout.Relayout();

    for (int i = 0; i < 64; ++i) {
        const int fh = i / 8;
        const int fv = i % 8;
        SCOPED_TRACE(testing::Message() << "flags " << fh << ", " << fv);
        HWND hWnd = windows.children[i];
        ExpectRect(windows.ClientRect(hWnd), kHorizontal[fh].nNear, kVertical[fv].nNear, kHorizontal[fh].nFar,
                   kVertical[fv].nFar);
        const std::vector<FakeWindows::Move> moves = windows.MovesOf(hWnd);
        // A direction without flags means a first move one pixel smaller.
        ASSERT_EQ(moves.size(), fh == 0 || fv == 0 ? 2u : 1u);
        if (moves.size() == 2) {
            EXPECT_EQ(moves[0].nWidth, moves[1].nWidth - 1);
            EXPECT_EQ(moves[0].nHeight, moves[1].nHeight - 1);
            EXPECT_EQ(moves[0].x, moves[1].x);
            EXPECT_EQ(moves[0].y, moves[1].y);
        }
        for (const FakeWindows::Move& move : moves)
            EXPECT_FALSE(move.bRepaint);
    }
    EXPECT_EQ(windows.nInvalidations, 1);
}

TEST(DialogLayout, AtTheAttachSizeControlsStayButAreMovedTwice)
{
    FakeWindows windows;
    HWND hButton = windows.AddChild({12, 18, 72, 42});
    DialogLayout layout(&windows);
    layout.Attach(Handle(1));
    ExpectRect(layout.GetEntries()[0].rcWindow, 12, 18, 72, 42);

    layout.Relayout();
    const std::vector<FakeWindows::Move> moves = windows.MovesOf(hButton);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].nWidth, 59);
    EXPECT_EQ(moves[0].nHeight, 23);
    ExpectRect(windows.ClientRect(hButton), 12, 18, 72, 42);
}

TEST(DialogLayout, DoublingTheWidthScalesPositionAndSize)
{
    FakeWindows windows;
    HWND hControl = windows.AddChild({10, 5, 30, 25});
    DialogLayout layout(&windows);
    layout.Attach(Handle(1));
    windows.SizeDialog(400, 100);
    layout.Relayout();
    ExpectRect(windows.ClientRect(hControl), 20, 5, 60, 25);
}

// A drop-down with a closed field of 20 pixels, opened 250 high, moves and
// widens with the dialog and keeps its opened height, growing and shrinking
// back: on a system whose opened rectangle spans field and list (the move's
// height is the opened height) and on one whose rectangle spans the list
// alone (the move's height is the field's more), where a second move
// corrects the first.
TEST(DialogLayout, DropDownsKeepTheirOpenedHeight)
{
    for (const int nFieldInRect : {1, 0}) {
        FakeWindows windows;
        HWND hCombo = windows.AddChild({20, 10, 60, 30}, "ComboBox");
        windows.windows[hCombo].nDroppedHeight = 250;
        windows.nComboField = nFieldInRect ? 0 : 20;
        HWND hButton = windows.AddChild({20, 40, 60, 60});
        DialogLayout layout(&windows);
        layout.Attach(Handle(1));
        for (const int nWidth : {400, 200}) {
            windows.moves.clear();
            windows.SizeDialog(nWidth, 200);
            layout.Relayout();
            const int nScale = nWidth / 200;
            const std::vector<FakeWindows::Move> combo = windows.MovesOf(hCombo);
            ASSERT_EQ(nFieldInRect ? 2u : 3u, combo.size());
            EXPECT_EQ(249, combo[0].nHeight);
            EXPECT_EQ(250, combo[1].nHeight);
            EXPECT_EQ(20 * nScale, combo.back().x);
            EXPECT_EQ(20, combo.back().y);
            EXPECT_EQ(40 * nScale, combo.back().nWidth);
            EXPECT_EQ(250, windows.GetDroppedHeight(hCombo)) << "width " << nWidth;
            EXPECT_EQ(40, windows.MovesOf(hButton).back().nHeight);  // others scale
        }
    }
}

TEST(DialogLayout, AttachRecordsChildrenInOrderAndForgetsOldFlags)
{
    FakeWindows windows;
    windows.AddChild({1, 2, 3, 4}, "Button", 1000);
    windows.AddChild({5, 6, 7, 8}, "SysListView32", 1005);
    DialogLayout layout(&windows);
    layout.Attach(Handle(1));
    ASSERT_EQ(layout.GetEntries().size(), 2u);
    EXPECT_EQ(layout.GetEntries()[1].hWnd, windows.children[1]);
    ExpectRect(layout.GetEntries()[1].rcWindow, 5, 6, 7, 8);

    layout.SetControlFlagsById(1005, LAYOUT_ANCHOR_NEAR, LAYOUT_ANCHOR_FAR);
    EXPECT_EQ(layout.GetEntries()[1].nHorzFlags, LAYOUT_ANCHOR_NEAR);
    EXPECT_EQ(layout.GetEntries()[1].nVertFlags, LAYOUT_ANCHOR_FAR);
    EXPECT_EQ(layout.GetEntries()[0].nHorzFlags, 0);
    layout.SetControlFlagsById(4242, 1, 1);  // no such control

    layout.Attach(Handle(1));
    ASSERT_EQ(layout.GetEntries().size(), 2u);
    EXPECT_EQ(layout.GetEntries()[1].nHorzFlags, 0);
    EXPECT_EQ(layout.GetEntries()[1].nVertFlags, 0);
}

TEST(DialogLayout, SetClassFlagsMatchesTheClassNameExactly)
{
    FakeWindows windows;
    windows.AddChild({0, 0, 1, 1}, "Button");
    windows.AddChild({0, 0, 1, 1}, "button");
    windows.AddChild({0, 0, 1, 1}, "Button");
    DialogLayout layout(&windows);
    layout.Attach(Handle(1));
    layout.SetClassFlags("Button", LAYOUT_KEEP_SIZE, LAYOUT_ANCHOR_NEAR);
    EXPECT_EQ(layout.GetEntries()[0].nHorzFlags, LAYOUT_KEEP_SIZE);
    EXPECT_EQ(layout.GetEntries()[1].nHorzFlags, 0);
    EXPECT_EQ(layout.GetEntries()[2].nVertFlags, LAYOUT_ANCHOR_NEAR);

    layout.SetAllFlags(LAYOUT_ANCHOR_FAR, LAYOUT_KEEP_SIZE);
    for (const LayoutEntry& entry : layout.GetEntries()) {
        EXPECT_EQ(entry.nHorzFlags, LAYOUT_ANCHOR_FAR);
        EXPECT_EQ(entry.nVertFlags, LAYOUT_KEEP_SIZE);
    }
}

TEST(DialogLayout, AddControlNeedsAnAttachedDialogAndAHandle)
{
    FakeWindows windows;
    HWND hLate = windows.AddChild({10, 10, 20, 20});
    windows.children.clear();  // not a child yet when the dialog is attached
    DialogLayout layout(&windows);
    layout.AddControl(hLate);
    EXPECT_TRUE(layout.GetEntries().empty());
    layout.Attach(Handle(1));
    layout.AddControl(nullptr);
    EXPECT_TRUE(layout.GetEntries().empty());
    layout.AddControl(hLate);
    ASSERT_EQ(layout.GetEntries().size(), 1u);
    ExpectRect(layout.GetEntries()[0].rcWindow, 10, 10, 20, 20);
}

TEST(DialogLayout, MinimumTrackingSizeIsTheOuterSizeAtAttachTime)
{
    FakeWindows windows;
    DialogLayout layout(&windows);
    POINT size = {-1, -1};
    layout.GetMinTrackSize(&size);
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 0);

    layout.Attach(Handle(1));
    windows.SizeDialog(500, 400);  // later sizes do not change it
    layout.GetMinTrackSize(&size);
    EXPECT_EQ(size.x, 200);
    EXPECT_EQ(size.y, 100);
}

TEST(DialogLayout, NothingMovesBeforeAttachOrAfterTheDialogIsGone)
{
    FakeWindows windows;
    windows.AddChild({10, 10, 20, 20});
    DialogLayout layout(&windows);
    layout.Relayout();
    layout.Attach(Handle(7));  // not a window: nothing recorded
    layout.Relayout();
    EXPECT_TRUE(layout.GetEntries().empty());
    EXPECT_TRUE(windows.moves.empty());

    layout.Attach(Handle(1));
    windows.windows.erase(Handle(1));
    layout.Relayout();
    EXPECT_TRUE(windows.moves.empty());
    EXPECT_EQ(windows.nInvalidations, 0);
}

}  // namespace
