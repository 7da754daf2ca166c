// Drives the controls test dialog from another process under Wine and
// checks, with the real common controls: heading clicks sort by the
// column's type and keep the item data, sorting off and right clicks move
// nothing, the owner-drawn rows look as they should on a screenshot,
// columns dragged by the mouse (posted messages, and once the real mouse)
// land where they were dropped with their texts, and a resize puts every
// control where the layout rules say while the user cannot make the
// dialog smaller than it opened.
//
//   controls_dialog_driver <controls_dialog.exe> <artifact folder>
#include <cstdio>
#include <string>
#include <vector>

#include "ControlsDialogData.h"
#include "GuiDriver.h"

using namespace controls_dialog;

namespace {

typedef std::vector<std::vector<std::string>> Table;

HWND g_hDialog;
HWND g_hList;
HWND g_hHeader;

std::string Join(const std::vector<std::string>& texts) { return gui::Join(texts, " "); }

std::string ColumnOf(const Table& table, int nColumn)
{
    std::vector<std::string> texts;
    for (const std::vector<std::string>& row : table)
        texts.push_back(row[nColumn]);
    return Join(texts);
}

Table ReadTable() { return gui::ListViewTable(g_hList, kColumns); }

POINT HeadingCentre(int nIndex) { return gui::HeaderItemCentre(g_hHeader, nIndex); }

void ClickHeading(int nIndex, bool bRight = false) { gui::ClickHeaderItem(g_hHeader, nIndex, bRight); }

// Every row still carries its own item data: the data of the row inserted
// as row r sits on the row whose record number is that of row r.
bool ItemDataFollowsRows()
{
    for (int nRow = 0; nRow < kRows; ++nRow) {
        const LPARAM nData = gui::ListViewItemData(g_hList, nRow);
        const LPARAM nOriginal = nData - CONTROLS_DIALOG_ITEM_DATA;
        if (nOriginal < 0 || nOriginal >= kRows ||
            gui::ListViewItemText(g_hList, nRow, 0) != kCells[nOriginal][0])
            return false;
    }
    return true;
}

void CheckSorting()
{
    const std::string names = "Ash Birch cedar elm Maple oak pine Yew";
    ClickHeading(1);
    gui::Check(ColumnOf(ReadTable(), 1) == names, "first click on Name sorts ascending, letter case ignored");
    gui::Check(ItemDataFollowsRows(), "item data restored after the sort");

    ClickHeading(1);
    gui::Check(ColumnOf(ReadTable(), 1) == "Yew pine oak Maple elm cedar Birch Ash",
               "second click on Name sorts descending");

    ClickHeading(0);
    gui::Check(ColumnOf(ReadTable(), 0) == "1 2 3 4 9 10 11 22",
               "a click on Record sorts it ascending, as numbers");
    gui::Check(ItemDataFollowsRows(), "item data restored after the second column's sort");

    ClickHeading(2);
    gui::Check(ColumnOf(ReadTable(), 2) == "-1 NULL 0.5 2.5 3 7.25 10 100",
               "Value sorts as real numbers, NULL as 0");
    ClickHeading(3);
    gui::Check(ColumnOf(ReadTable(), 3) ==
                   "8/8/2020 11/11/2021 7/4/2022 1/15/2023 12/31/2023 2/29/2024 3/1/2024 6/30/2024",
               "Date sorts chronologically");
    ClickHeading(4);
    gui::Check(ColumnOf(ReadTable(), 4) == "22:05 23:30 23:59 0:45 1:15 3:00 12:00 21:59",
               "Time sorts from the reference time 22:00 on, across midnight");

    const Table before = ReadTable();
    ClickHeading(1, true);
    gui::Check(ReadTable() == before, "a right-button click on a heading moves nothing");

    gui::ClickButton(gui::FindChild(g_hDialog, IDC_SORT_CHECK));  // sorting off
    ClickHeading(1);
    ClickHeading(0);
    gui::Check(ReadTable() == before, "with sorting off a heading click moves nothing");
    gui::Check(ItemDataFollowsRows(), "item data unchanged while sorting is off");
}

std::string Hex(COLORREF c) { return gui::Format("%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c)); }

// Takes a screenshot and checks every row's colours: the background right
// of the columns, at the client area's right edge and inside the first
// column, and the one-pixel line under the row.
void CheckRows(const std::string& pngPath, const std::string& when)
{
    gui::Screenshot shot;
    if (!gui::Check(shot.CaptureWhenPainted(g_hList, pngPath), when + ": screenshot taken"))
        return;

    const RECT rcClient = gui::ClientRectOnScreen(g_hList);
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    const COLORREF crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF crHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    RECT rcRow0 = {0, 0, 0, 0};
    gui::ListViewItemRect(g_hList, 0, LVIR_BOUNDS, &rcRow0);
    gui::Check(rcRow0.right < rcClient.right - rcClient.left - 4,
               "the columns end left of the list's right edge");

    for (int nRow = 0; nRow < kRows; ++nRow) {
        RECT rc = {0, 0, 0, 0};
        gui::ListViewItemRect(g_hList, nRow, LVIR_BOUNDS, &rc);
        const bool bSelected = (gui::ListViewItemState(g_hList, nRow, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        const int yMiddle = rcClient.top + (rc.top + rc.bottom) / 2;
        const int yLine = rcClient.top + rc.bottom - 1;
        const int xStrip = rcClient.right - 3;  // right of every column
        const int xEdge = rcClient.right - 1;   // the client area's last pixel column
        const int xCell = rcClient.left + rc.left + 2;
        const COLORREF crExpected = bSelected ? crHighlight : (nRow % 2 == 0 ? RGB(223, 255, 223) : crWindow);
        const COLORREF crLine = bSelected ? crHighlightText : RGB(0, 0, 0);
        const std::string row = when + ", row " + std::to_string(nRow) + (bSelected ? " (selected)" : "");
        const COLORREF crStrip = shot.Pixel(xStrip, yMiddle);
        gui::Check(crStrip == crExpected, row + ": background " + Hex(crStrip) +
                                              " right of the columns, expected " + Hex(crExpected));
        gui::Check(shot.Pixel(xEdge, yMiddle) == crExpected,
                   row + ": background reaches the right edge of the client area");
        gui::Check(shot.Pixel(xCell, yMiddle) == crExpected, row + ": background inside the first column");
        const COLORREF crLineSeen = shot.Pixel(xStrip, yLine);
        gui::Check(crLineSeen == crLine && shot.Pixel(xCell, yLine) == crLine,
                   row + ": line " + Hex(crLineSeen) + " under the row, expected " + Hex(crLine));
        gui::Check(shot.Pixel(xStrip, yLine - 1) == crExpected, row + ": the line is one pixel high");
    }
}

int SelectedRow()
{
    for (int nRow = 0; nRow < kRows; ++nRow)
        if (gui::ListViewItemState(g_hList, nRow, LVIS_SELECTED) & LVIS_SELECTED)
            return nRow;
    return -1;
}

void CheckDrawing(const std::string& artifactDir)
{
    const int nSelected = SelectedRow();
    gui::Check(nSelected >= 0, "a row is selected");
    CheckRows(artifactDir + "/controls_dialog.png", "as opened");

    // The list repaints only the rows whose selection changes; the
    // highlight right of the columns must follow all the same.
    const int nNext = (nSelected + 3) % kRows;
    gui::SetListViewItemState(g_hList, nSelected, 0, LVIS_SELECTED);
    gui::SetListViewItemState(g_hList, nNext, LVIS_SELECTED, LVIS_SELECTED);
    gui::Check(gui::WaitUntil([&] { return SelectedRow() == nNext; }, 5000),
               "the selection moved to row " + std::to_string(nNext));
    CheckRows(artifactDir + "/controls_dialog_reselected.png", "after the selection moved");
}

// Drags heading nFrom and drops it at header x; the texts must follow.
void CheckDrag(int nFrom, int xDrop, const std::vector<int>& order, const char* pszWhat)
{
    const Table before = ReadTable();
    const std::vector<std::string> headingsBefore = gui::HeaderTexts(g_hHeader);
    const POINT from = HeadingCentre(nFrom);
    gui::Check(gui::SendDrag(g_hHeader, from.x, from.y, xDrop, from.y, 6),
               std::string(pszWhat) + ": the header takes the drag");

    std::vector<std::string> expectedHeadings;
    Table expected(before.size());
    for (int nSource : order) {
        expectedHeadings.push_back(headingsBefore[nSource]);
        for (size_t nRow = 0; nRow < before.size(); ++nRow)
            expected[nRow].push_back(before[nRow][nSource]);
    }
    const std::vector<std::string> headings = gui::HeaderTexts(g_hHeader);
    gui::Check(headings == expectedHeadings, std::string(pszWhat) + ": headings " + Join(headings) +
                                                 ", expected " + Join(expectedHeadings));
    gui::Check(ReadTable() == expected, std::string(pszWhat) + ": every cell moved with its column");
}

void CheckColumnDrag()
{
    // Sorting is off from CheckSorting, so a stray click would not reorder rows.
    CheckDrag(1, HeadingCentre(3).x, {0, 2, 1, 3, 4}, "Name dropped on Date");
    RECT rcLast = {0, 0, 0, 0};
    gui::HeaderItemRect(g_hHeader, kColumns - 1, &rcLast);
    CheckDrag(0, rcLast.right + 20, {1, 2, 3, 4, 0}, "Record dropped past the last heading");
    CheckDrag(3, -10, {3, 0, 1, 2, 4}, "a column dropped left of every heading");
    CheckDrag(2, HeadingCentre(2).x + 3, {0, 1, 2, 3, 4}, "a column dropped on itself");

    // Once with the real mouse, through the system's input: heading 4
    // dropped on heading 1.
    const Table before = ReadTable();
    const std::vector<std::string> headingsBefore = gui::HeaderTexts(g_hHeader);
    POINT from = HeadingCentre(4);
    POINT to = HeadingCentre(1);
    ::ClientToScreen(g_hHeader, &from);
    ::ClientToScreen(g_hHeader, &to);
    gui::MouseDrag(from.x, from.y, to.x, to.y);
    const std::vector<std::string> expected = {headingsBefore[0], headingsBefore[4], headingsBefore[1],
                                               headingsBefore[2], headingsBefore[3]};
    const bool bMoved = gui::WaitUntil([&] { return gui::HeaderTexts(g_hHeader) == expected; }, 3000);
    gui::Check(bMoved, "a column dragged with the real mouse: headings " + Join(gui::HeaderTexts(g_hHeader)) +
                           ", expected " + Join(expected));
    Table expectedTable;
    for (const std::vector<std::string>& row : before)
        expectedTable.push_back({row[0], row[4], row[1], row[2], row[3]});
    gui::Check(ReadTable() == expectedTable,
               "a column dragged with the real mouse: every cell moved with it");
}

void CheckLayout()
{
    const RECT rcDialog = gui::WindowRect(g_hDialog);
    const int nWidth0 = rcDialog.right - rcDialog.left;
    const int nHeight0 = rcDialog.bottom - rcDialog.top;
    std::vector<RECT> recorded;
    for (const ControlFlags& control : kLayout)
        recorded.push_back(gui::RectInClient(gui::FindChild(g_hDialog, control.nID), g_hDialog));

    gui::CheckMinTrackSize(g_hDialog, nWidth0, nHeight0);

    const int sizes[][2] = {{nWidth0 + 230, nHeight0 + 130}, {nWidth0 + 51, nHeight0 + 17}};
    for (const auto& size : sizes) {
        gui::SetWindowSize(g_hDialog, size[0], size[1]);
        gui::Sync(g_hDialog, 2);
        const RECT rcNow = gui::WindowRect(g_hDialog);
        const int nWidth = rcNow.right - rcNow.left;
        const int nHeight = rcNow.bottom - rcNow.top;
        const double sx = static_cast<double>(nWidth) / nWidth0;
        const double sy = static_cast<double>(nHeight) / nHeight0;
        for (size_t i = 0; i < recorded.size(); ++i) {
            const ControlFlags& control = kLayout[i];
            const RECT expected = ComputeLayoutRect(recorded[i], control.nHorzFlags, control.nVertFlags,
                                                    nWidth - nWidth0, nHeight - nHeight0, sx, sy);
            const RECT actual = gui::RectInClient(gui::FindChild(g_hDialog, control.nID), g_hDialog);
            gui::Check(
                ::EqualRect(&actual, &expected) != FALSE,
                gui::Format("control %d at %d x %d: (%ld %ld %ld %ld), expected (%ld %ld %ld %ld)",
                            control.nID, nWidth, nHeight, actual.left, actual.top, actual.right,
                            actual.bottom, expected.left, expected.top, expected.right, expected.bottom));
        }
    }
    // OK keeps its size and its distance to the bottom-right corner.
    const RECT rcOk = gui::RectInClient(gui::FindChild(g_hDialog, IDOK), g_hDialog);
    const RECT& rcOk0 = recorded.back();
    gui::Check(rcOk.right - rcOk.left == rcOk0.right - rcOk0.left && rcOk.bottom - rcOk0.bottom == 17 &&
                   rcOk.right - rcOk0.right == 51,
               "OK keeps its size and follows the bottom-right corner");

    // The user drags the bottom-right corner far inwards: the dialog stops
    // at its first size.
    const RECT rcBefore = gui::WindowRect(g_hDialog);
    gui::MouseDrag(rcBefore.right - 2, rcBefore.bottom - 2, rcBefore.left + 60, rcBefore.top + 40);
    gui::Sync(g_hDialog, 2);
    gui::WaitUntil(
        [&] {
            const RECT rcNow = gui::WindowRect(g_hDialog);
            return !::EqualRect(&rcBefore, &rcNow);
        },
        3000);
    const RECT rcShrunk = gui::WindowRect(g_hDialog);
    gui::Check(
        rcShrunk.right - rcShrunk.left == nWidth0 && rcShrunk.bottom - rcShrunk.top == nHeight0,
        gui::Format("a user cannot shrink the dialog below its first size: %ld x %ld from %ld x %ld, "
                    "first %d x %d",
                    rcShrunk.right - rcShrunk.left, rcShrunk.bottom - rcShrunk.top,
                    rcBefore.right - rcBefore.left, rcBefore.bottom - rcBefore.top, nWidth0, nHeight0));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: controls_dialog_driver <controls_dialog.exe> <artifact folder>\n");
        return 2;
    }
    gui::Process app;
    if (!gui::StartProgram(argv[1], "", "", &app))
        return 1;
    g_hDialog = gui::WaitForWindow(CONTROLS_DIALOG_TITLE, "#32770", app.dwProcessId, 60000);
    g_hList = g_hDialog != nullptr ? gui::FindChild(g_hDialog, IDC_TEST_LIST) : nullptr;
    g_hHeader = g_hList != nullptr ? gui::ListViewHeader(g_hList) : nullptr;
    if (!gui::Check(g_hHeader != nullptr, "the dialog opened with its list") ||
        !gui::Check(gui::WaitUntil([] { return gui::ListViewItemCount(g_hList) == kRows; }, 10000),
                    "the list holds its rows")) {
        gui::EndProcess(app);
        return 1;
    }

    CheckSorting();
    CheckDrawing(argv[2]);
    CheckColumnDrag();
    CheckLayout();

    // Its own exit code, so that a crash that exits with 0 is not taken for OK.
    gui::CheckClose(
        app, [] { gui::PostCommand(g_hDialog, IDOK); }, CONTROLS_DIALOG_EXIT_OK, "OK");
    std::printf("%d failure(s)\n", gui::FailureCount());
    return gui::FailureCount() == 0 ? 0 : 1;
}
