// The Wine test driver of Brenvik.exe.  It runs in its own process, starts
// the program and works the main dialog from outside, as a user would
// (tests/gui): it reads the log list across processes, clicks headings,
// presses buttons, resizes the window, opens the About box and takes
// screenshots.
//
//   BrenvikDriver PROGRAM CASE OUT_DIR
//
// CASE names the table the test put at C:\logsDB3.dbf (make_test_tables.py)
// and chooses the steps below.  The program runs from a folder inside
// drive_c, so that C: is its current drive.  The list dumps go to OUT_DIR as
// tab-separated texts, which check_list.py compares with the table; every
// other check is made here.  Screenshots of the whole display go to
// OUT_DIR/NAME-screen.png, with the window's rectangle in OUT_DIR/NAME.rect
// for cropping.  The exit code is 0 when every check passed.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BrenvikWindows.h"
#include "GuiDriver.h"

namespace {

using gui::Format;

const char kWorkingDirectory[] = "C:\\brenvik-test";
const int kHelpButton = 0xE146;  // the Help button, the framework's help command

const char* const kFuelModels[] = {
    "1: Short grass",
    "2: Timber (grass & understory)",
    "3: Tall grass",
    "4: Chaparral",
    "5: Brush",
    "6: Dormant brush, hardwood slash",
    "7: Southern rough",
    "8: Closed timber litter",
    "9: Hardwood litter",
    "10: Timber (litter & understory)",
    "11: Light logging slash",
    "11a: Light-medium logging slash",
    "12: Medium logging slash",
    "13: Heavy logging slash",
};

std::string g_outDir;  // Unix path

bool WriteOutFile(const char* name, const std::string& text)
{
    const std::string path = gui::WindowsPath(g_outDir + "/" + name);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    fwrite(text.data(), 1, text.size(), f);
    return fclose(f) == 0;
}

// The list as it stands, headings first, written for check_list.py.
void DumpList(HWND hList, const char* name)
{
    const std::vector<std::string> headings = gui::HeaderTexts(gui::ListViewHeader(hList));
    const auto rows = gui::ListViewTable(hList, static_cast<int>(headings.size()));
    std::string text = gui::Join(headings, "\t") + "\n";
    for (const auto& row : rows)
        text += gui::Join(row, "\t") + "\n";
    gui::Check(WriteOutFile(name, text),
               Format("%s: %d columns, %d rows", name, static_cast<int>(headings.size()),
                      static_cast<int>(rows.size())));
}

// The width in pixels of a text in the list's font, measured by the list.
int StringWidth(HWND hList, const char* text)
{
    gui::RemoteBuffer buffer(hList, 64);
    if (!buffer.Write(text, strlen(text) + 1))
        return -1;
    return static_cast<int>(SendMessageA(hList, LVM_GETSTRINGWIDTHA, 0, buffer.Param()));
}

// "Record" is as wide as "WRecordW", every field column as "WWWWWWWWWW".
void CheckColumnWidths(HWND hList)
{
    const int columns = gui::HeaderItemCount(gui::ListViewHeader(hList));
    const int record = StringWidth(hList, "WRecordW"), field = StringWidth(hList, "WWWWWWWWWW");
    std::string wrong;
    for (int c = 0; c < columns; ++c) {
        const int width = static_cast<int>(SendMessageA(hList, LVM_GETCOLUMNWIDTH, c, 0));
        if (width != (c == 0 ? record : field))
            wrong += Format(" column %d: %d", c, width);
    }
    gui::Check(record > 0 && field > record && wrong.empty(),
               Format("column widths: %d for Record, %d for each field%s", record, field, wrong.c_str()));
}

// Rows carry no item data, before a sort and after it.
void CheckItemData(HWND hList, const char* when)
{
    std::string wrong;
    for (int row = 0; row < gui::ListViewItemCount(hList); ++row) {
        if (gui::ListViewItemData(hList, row) != 0)
            wrong += Format(" %d", row);
    }
    gui::Check(wrong.empty(), Format("every row's item data is 0 %s%s", when, wrong.c_str()));
}

// A screenshot of the display, once the window has finished painting; the
// crop rectangle is the window's, or rcCrop when given.
bool Shoot(HWND hwnd, const char* name, gui::Screenshot& shot, const RECT* pCrop = nullptr)
{
    const bool taken = shot.CaptureWhenPainted(hwnd, g_outDir + "/" + name + "-screen.png");
    const RECT rc = pCrop ? *pCrop : gui::WindowRect(hwnd);
    WriteOutFile((std::string(name) + ".rect").c_str(),
                 Format("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
    return gui::Check(taken, Format("screenshot %s-screen.png", name));
}

// Clicks heading `column` and dumps the list as sorted; the file name tells
// check_list.py the order to expect.
void ClickHeading(HWND hList, int column, int click, char direction)
{
    if (!gui::Check(gui::ClickHeaderItem(gui::ListViewHeader(hList), column),
                    Format("heading %d is there to click", column)))
        return;
    DumpList(hList, Format("sort-%d-%d-%c.tsv", click, column, direction).c_str());
}

// The entries of the drop-down list.
std::vector<std::string> ComboEntries(HWND hCombo)
{
    std::vector<std::string> entries;
    for (int i = 0; i < gui::ComboBoxCount(hCombo); ++i)
        entries.push_back(gui::ComboBoxText(hCombo, i));
    return entries;
}

void CheckFuelModels(HWND hDlg)
{
    HWND hCombo = gui::FindChild(hDlg, 1008);
    gui::Check(gui::ComboBoxSelection(hCombo) == CB_ERR, "no fuel model selected at start");
    const std::vector<std::string> entries = ComboEntries(hCombo);
    const size_t want = sizeof kFuelModels / sizeof kFuelModels[0];
    std::string wrong;
    for (size_t i = 0; i < want && i < entries.size(); ++i) {
        if (entries[i] != kFuelModels[i])
            wrong += Format(" [%d] \"%s\"", static_cast<int>(i), entries[i].c_str());
    }
    gui::Check(entries.size() == want && wrong.empty(),
               Format("fuel models: %d entries, the fourteen in order%s%s", static_cast<int>(entries.size()),
                      wrong.empty() ? "" : "; wrong:", wrong.c_str()));
}

// Exactly the first `fields` rows of the list are selected, as "Select
// model subset" leaves them; `how` names the way it was pressed.
void CheckSubsetSelection(HWND hList, int fields, const char* how)
{
    const int rows = gui::ListViewItemCount(hList);
    std::string wrong;
    for (int row = 0; row < rows; ++row) {
        const bool selected = gui::ListViewItemState(hList, row, LVIS_SELECTED) != 0;
        if (selected != (row < fields))
            wrong += Format(" %d", row);
    }
    gui::Check(wrong.empty(), Format("Select model subset (%s) selects the first %d of %d rows only%s%s", how,
                                     fields, rows, wrong.empty() ? "" : "; wrong rows:", wrong.c_str()));
}

// Presses "Select model subset": exactly the first `fields` rows are selected.
void CheckSubset(HWND hDlg, HWND hList, int fields)
{
    gui::ClickButton(gui::FindChild(hDlg, 1000));
    gui::Sync(hDlg);
    CheckSubsetSelection(hList, fields, "clicked");
}

// A resize below the opening size is refused; a larger one scales the list.
void CheckResize(HWND hDlg, HWND hList)
{
    const RECT open = gui::WindowRect(hDlg), list0 = gui::WindowRect(hList);
    const int w = open.right - open.left, h = open.bottom - open.top;
    gui::CheckMinTrackSize(hDlg, w, h);

    gui::SetWindowSize(hDlg, w / 2, h / 2);
    const RECT small = gui::WindowRect(hDlg);
    gui::Check(small.right - small.left == w && small.bottom - small.top == h,
               Format("resize to %d x %d refused: the dialog stays %ld x %ld", w / 2, h / 2,
                      small.right - small.left, small.bottom - small.top));

    gui::SetWindowSize(hDlg, w * 3 / 2, h * 3 / 2);
    gui::Sync(hDlg);
    const RECT big = gui::WindowRect(hDlg), list1 = gui::WindowRect(hList);
    gui::Check(big.right - big.left == w * 3 / 2 && list1.right - list1.left > list0.right - list0.left &&
                   list1.bottom - list1.top > list0.bottom - list0.top,
               Format("resize to %d x %d: the list grows from %ld x %ld to %ld x %ld", w * 3 / 2, h * 3 / 2,
                      list0.right - list0.left, list0.bottom - list0.top, list1.right - list1.left,
                      list1.bottom - list1.top));
    gui::SetWindowSize(hDlg, w, h);
    gui::Sync(hDlg);
}

// Row 0 of the list has the pale green background and a black line under
// it, and row 1 the window colour: the list's drawing settings are on.
void CheckRowColours(HWND hList, const gui::Screenshot& shot)
{
    RECT row0, row1;
    if (!gui::Check(gui::ListViewItemRect(hList, 0, LVIR_BOUNDS, &row0) &&
                        gui::ListViewItemRect(hList, 1, LVIR_BOUNDS, &row1),
                    "rows 0 and 1 have rectangles"))
        return;
    const RECT client = gui::ClientRectOnScreen(hList);
    // Inside the record-number column, right of its text.
    const int x = client.left + row0.left + 30;
    const COLORREF green = shot.Pixel(x, client.top + (row0.top + row0.bottom) / 2 - 1);
    const COLORREF line = shot.Pixel(x, client.top + row0.bottom - 1);
    const COLORREF white = shot.Pixel(x, client.top + (row1.top + row1.bottom) / 2 - 1);
    gui::Check(green == RGB(223, 255, 223), Format("row 0 is pale green (0x%06lx)", green));
    gui::Check(line == RGB(0, 0, 0), Format("a black line under row 0 (0x%06lx)", line));
    gui::Check(white == GetSysColor(COLOR_WINDOW), Format("row 1 has the window colour (0x%06lx)", white));
}

// The pixels of a screen rectangle that have the colour cr.
int CountColour(const gui::Screenshot& shot, const RECT& rc, COLORREF cr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += shot.Pixel(x, y) == cr;
    return n;
}

// Row `row` of the list on the screen, across the whole client width,
// without the grid line under it.
RECT RowOnScreen(HWND hList, int row)
{
    RECT bounds = {0, 0, 0, 0};
    gui::ListViewItemRect(hList, row, LVIR_BOUNDS, &bounds);
    const RECT client = gui::ClientRectOnScreen(hList);
    return {client.left, client.top + bounds.top, client.right, client.top + bounds.bottom - 1};
}

// Unselected even rows are pale green from edge to edge, texts included:
// not a stray pixel of the window colour (a text drawn on a box of the
// background colour shows as many).
void CheckEvenRowsOneColour(HWND hList, const gui::Screenshot& shot)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    std::string report;
    bool ok = true;
    for (int row : {0, 2, 4, 6}) {
        const RECT rc = RowOnScreen(hList, row);
        const int white = CountColour(shot, rc, window), pale = CountColour(shot, rc, RGB(223, 255, 223));
        const int area = (rc.right - rc.left) * (rc.bottom - rc.top);
        ok = ok && white <= 1 && pale > area * 3 / 4;
        report += Format(" row %d: %d of %d pale, %d window-coloured;", row, pale, area, white);
    }
    gui::Check(ok,
               "unselected even rows are pale green across the whole width, under the texts too:" + report);
}

// The visible list window of an opened drop-down of process `pid`.
HWND OpenedComboList(DWORD pid)
{
    for (HWND h = FindWindowExA(nullptr, nullptr, "ComboLBox", nullptr); h;
         h = FindWindowExA(nullptr, h, "ComboLBox", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == pid && IsWindowVisible(h))
            return h;
    }
    return nullptr;
}

// The fuel-model drop-down opened holds its field and all fourteen models:
// from the field's top to the bottom of the list that opens (CB_SHOWDROPDOWN)
// at least the field's height and 14 item heights (CB_GETITEMHEIGHT).  The
// opened rectangle (CB_GETDROPPEDCONTROLRECT, which under Wine spans the
// list's height alone) must read the same at every stage: *pnDropped holds
// the first reading.
void CheckDropDownHeight(HWND hCombo, const char* when, int* pnDropped)
{
    RECT dropped = {0, 0, 0, 0};  // Wine carries the rectangle across processes
    SendMessageA(hCombo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const int item = static_cast<int>(SendMessageA(hCombo, CB_GETITEMHEIGHT, 0, 0));
    const RECT field = gui::WindowRect(hCombo);
    const int need = (field.bottom - field.top) + 14 * item;

    DWORD pid = 0;
    GetWindowThreadProcessId(hCombo, &pid);
    SendMessageA(hCombo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND hListBox = nullptr;
    gui::WaitUntil([&] { return (hListBox = OpenedComboList(pid)) != nullptr; }, 5000);
    const RECT list = hListBox ? gui::WindowRect(hListBox) : RECT{0, 0, 0, 0};
    SendMessageA(hCombo, CB_SHOWDROPDOWN, FALSE, 0);

    const int height = static_cast<int>(dropped.bottom - dropped.top);
    if (*pnDropped < 0)
        *pnDropped = height;
    gui::Check(
        hListBox != nullptr && list.bottom - field.top >= need && height == *pnDropped,
        Format("%s: the drop-down opens %ld pixels high, at least its field %ld and 14 items of "
               "%d (%d); opened rectangle %d high (%d at start)",
               when, list.bottom - field.top, field.bottom - field.top, item, need, height, *pnDropped));
}

// The width in pixels of each fuel model's text in the dialog's font, made
// here from the template's face and size (WM_GETFONT brings no font across
// processes); *pFont names the face and height the system gave it.
std::vector<int> FuelModelTextWidths(std::string* pFont)
{
    HDC hDC = GetDC(nullptr);
    HFONT hFont = CreateFontA(-MulDiv(8, GetDeviceCaps(hDC, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                              FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(hDC, sizeof face, face);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(hDC, &metrics);
    *pFont = Format("\"%s\", %ld pixels high", face, metrics.tmHeight);
    std::vector<int> widths;
    for (const char* model : kFuelModels) {
        SIZE size = {0, 0};
        GetTextExtentPoint32A(hDC, model, static_cast<int>(strlen(model)), &size);
        widths.push_back(size.cx);
    }
    SelectObject(hDC, hOld);
    DeleteObject(hFont);
    ReleaseDC(nullptr, hDC);
    return widths;
}

// The opened list holds every model whole: its width (CB_GETDROPPEDWIDTH)
// and its client area are wider than the widest text, and on the screenshot
// each row's text reaches the width measured for it and ends clear of the
// list's right edge (a text cut by the edge has its last pixels there).
void CheckDropDownWidth(HWND hCombo, HWND hListBox, const gui::Screenshot& shot)
{
    std::string font;
    const std::vector<int> widths = FuelModelTextWidths(&font);
    int widest = 0;
    for (int w : widths)
        widest = w > widest ? w : widest;
    const int dropped = static_cast<int>(SendMessageA(hCombo, CB_GETDROPPEDWIDTH, 0, 0));
    const RECT client = gui::ClientRectOnScreen(hListBox);
    const RECT field = gui::WindowRect(hCombo);
    gui::Check(font == "\"MS Sans Serif\", 13 pixels high" && dropped >= widest + 2 &&
                   client.right - client.left >= widest + 2 && dropped >= field.right - field.left,
               Format("the opened list is %d pixels wide (client %ld, the field %ld) for the widest model of %d "
                      "pixels in %s",
                      dropped, client.right - client.left, field.right - field.left, widest, font.c_str()));

    const int item = static_cast<int>(SendMessageA(hCombo, CB_GETITEMHEIGHT, 0, 0));
    std::string cut;
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
        int first = -1, last = -1;
        for (int y = client.top + i * item; y < client.top + (i + 1) * item && y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x) {
                const COLORREF c = shot.Pixel(x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) {
                    first = first < 0 || x < first ? x : first;
                    last = x > last ? x : last;
                }
            }
        if (first < 0 || last - first + 1 < widths[i] - 3 || last >= client.right - 2)
            cut += Format(" \"%s\" (%d of %d pixels, to %d of %ld)", kFuelModels[i], last - first + 1, widths[i],
                          static_cast<int>(last - client.left), client.right - client.left);
    }
    gui::Check(cut.empty(), "the screenshot shows every fuel model whole" + (cut.empty() ? "" : ": cut" + cut));
}

// Opens the drop-down with a real click on its field, checks the list that
// appears and shoots it, and closes it again without choosing.
void CheckDropDownOpened(HWND hDlg, HWND hCombo, gui::Screenshot& shot)
{
    const RECT field = gui::WindowRect(hCombo);
    const int x = (field.left + field.right) / 2, y = (field.top + field.bottom) / 2;
    gui::MouseDrag(x, y, x, y, 1);
    const bool dropped =
        gui::WaitUntil([&] { return SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 5000);
    if (!gui::Check(dropped, "a click on the fuel-model field opens its list"))
        return;
    DWORD pid = 0;
    GetWindowThreadProcessId(hCombo, &pid);
    HWND hListBox = OpenedComboList(pid);
    const int item = static_cast<int>(SendMessageA(hCombo, CB_GETITEMHEIGHT, 0, 0));
    const RECT list = hListBox ? gui::WindowRect(hListBox) : RECT{0, 0, 0, 0};
    gui::Check(hListBox != nullptr && list.bottom - list.top >= 14 * item &&
                   SendMessageA(hListBox, LB_GETTOPINDEX, 0, 0) == 0,
               Format("the opened list is %ld pixels high for 14 items of %d, from the first model",
                      list.bottom - list.top, item));
    RECT crop = gui::WindowRect(hDlg);
    if (list.bottom > crop.bottom)
        crop.bottom = list.bottom;
    if (list.right > crop.right)
        crop.right = list.right;
    if (Shoot(hCombo, "dropdown", shot, &crop) && hListBox != nullptr)
        CheckDropDownWidth(hCombo, hListBox, shot);
    PostMessageA(hCombo, CB_SHOWDROPDOWN, FALSE, 0);
    gui::Check(gui::WaitUntil([&] { return SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0) == 0; }, 5000) &&
                   gui::ComboBoxSelection(hCombo) == CB_ERR,
               "the list closes again with no model chosen");
}

// The drop-down's opened height at start, after growing the dialog and
// after shrinking it back to its first size.
void CheckDropDownThroughResizes(HWND hDlg, HWND hCombo)
{
    const RECT open = gui::WindowRect(hDlg);
    const int w = open.right - open.left, h = open.bottom - open.top;
    int dropped = -1;
    CheckDropDownHeight(hCombo, "at start", &dropped);
    gui::SetWindowSize(hDlg, w * 3 / 2, h * 3 / 2);
    gui::Sync(hDlg);
    CheckDropDownHeight(hCombo, "grown to 3/2", &dropped);
    gui::SetWindowSize(hDlg, w, h);
    gui::Sync(hDlg);
    CheckDropDownHeight(hCombo, "back at the first size", &dropped);
}

// A click on row 0 and Down twice: rows 0 and 1 are entirely back to their
// own colours (no strip of highlight or focus dots left at their left
// edge), row 2 is highlighted across the whole width.
void CheckKeyboardRepaint(HWND hList, gui::Screenshot& shot)
{
    RECT row0 = {0, 0, 0, 0};
    gui::ListViewItemRect(hList, 0, LVIR_BOUNDS, &row0);
    // Each step waits for the row it moves to.
    auto RowTaken = [&](int row) {
        return gui::WaitUntil(
            [&] {
                return gui::ListViewItemState(hList, row, LVIS_SELECTED | LVIS_FOCUSED) ==
                       (LVIS_SELECTED | LVIS_FOCUSED);
            },
            5000);
    };
    gui::PostClick(hList, 40, (row0.top + row0.bottom) / 2);
    bool bMoved = RowTaken(0);
    for (int i = 1; i <= 2 && bMoved; ++i) {
        PostMessageA(hList, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageA(hList, WM_KEYUP, VK_DOWN, 0xC0000001);
        bMoved = RowTaken(i);
    }
    gui::Check(bMoved, "a click on row 0 and Down twice select and focus row 2");
    if (!Shoot(GetParent(hList), "keys", shot))
        return;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF own[] = {RGB(223, 255, 223), GetSysColor(COLOR_WINDOW)};
    for (int row : {0, 1}) {
        const RECT rc = RowOnScreen(hList, row);
        const RECT strip = {rc.left, rc.top, rc.left + 4, rc.bottom};
        const int area = (strip.right - strip.left) * (strip.bottom - strip.top);
        const int stale = CountColour(shot, rc, highlight), kept = CountColour(shot, strip, own[row]);
        gui::Check(
            stale == 0 && kept == area,
            Format("row %d after the move: %d highlight pixels, %d of %d left-edge pixels its own colour",
                   row, stale, kept, area));
    }
    const RECT rc = RowOnScreen(hList, 2);
    const RECT inner = {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};  // inside the focus dots
    const int area = (inner.right - inner.left) * (inner.bottom - inner.top);
    const int lit = CountColour(shot, inner, highlight), pale = CountColour(shot, rc, own[0]);
    gui::Check(pale == 0 && lit > area * 3 / 4,
               Format("row 2 highlighted across the whole width: %d of %d pixels, %d pale", lit, area, pale));
}

// The caption's close button shows the symbol of Wine's Marlett font, a
// cross, and not the letter "r" of a text font: its dark pixels are
// symmetric left to right and top to bottom.
void CheckCloseButton(HWND hDlg, const gui::Screenshot& shot)
{
    const RECT win = gui::WindowRect(hDlg);
    RECT button = {0, 0, 0, 0};
    for (int y = win.top; y < win.top + 40; ++y) {
        for (int x = win.right - 1; x > win.right - 60; --x) {
            const LRESULT hit = SendMessageA(hDlg, WM_NCHITTEST, 0, MAKELPARAM(x, y));
            if (hit != HTCLOSE)
                continue;
            if (button.right == 0)
                button = {x, y, x + 1, y + 1};
            button.left = x < button.left ? x : button.left;
            button.right = x + 1 > button.right ? x + 1 : button.right;
            button.bottom = y + 1;
        }
    }
    int dark = 0, mirrored = 0;
    RECT box = {button.right, button.bottom, button.left, button.top};  // of the dark pixels
    auto IsDark = [&](int x, int y) {
        const COLORREF c = shot.Pixel(x, y);
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
    };
    for (int y = button.top + 2; y < button.bottom - 2; ++y)
        for (int x = button.left + 2; x < button.right - 2; ++x)
            if (IsDark(x, y)) {
                box = {x < box.left ? x : box.left, y < box.top ? y : box.top, x > box.right ? x : box.right,
                       y > box.bottom ? y : box.bottom};
                ++dark;
            }
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (IsDark(x, y) && IsDark(box.left + box.right - x, y) && IsDark(x, box.top + box.bottom - y))
                ++mirrored;
    gui::Check(
        button.right > button.left && dark >= 8 && mirrored * 10 >= dark * 9,
        Format("the close button (%ld x %ld) shows a cross: %d dark pixels, %d of them mirrored both ways",
               button.right - button.left, button.bottom - button.top, dark, mirrored));
}

// Each task button's caption lies wholly inside the button's face: its
// text pixels keep clear of the rows next to the frame (where a caption
// wrapped onto one line too many is cut through) and are centred between
// the face's top and bottom.
void CheckTaskCaptions(HWND hDlg, const gui::Screenshot& shot)
{
    const int ids[] = {1000, 1001, 1002, 1003, 1004};
    for (int id : ids) {
        HWND hButton = gui::FindChild(hDlg, id);
        char text[64] = "";
        GetWindowTextA(hButton, text, sizeof text);
        const RECT rc = gui::ClientRectOnScreen(hButton);
        // The face inside the frame and the focus rectangle.
        const RECT face = {rc.left + 5, rc.top + 4, rc.right - 5, rc.bottom - 4};
        int first = -1, last = -1, pixels = 0;
        for (int y = face.top; y < face.bottom; ++y)
            for (int x = face.left; x < face.right; ++x) {
                const COLORREF c = shot.Pixel(x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) {
                    first = first < 0 ? y : first;
                    last = y;
                    ++pixels;
                }
            }
        const int above = first - face.top, below = face.bottom - 1 - last;
        gui::Check(pixels > 20 && above >= 2 && below >= 2 && std::abs(above - below) <= 3,
                   Format("the caption \"%s\" lies inside its button: %d text pixels, %d free rows above "
                          "and %d below",
                          text, pixels, above, below));
    }
}

// The window of the dialog's thread that has the focus.
HWND FocusOf(HWND hDlg)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(GetWindowThreadProcessId(hDlg, nullptr), &info);
    return info.hwndFocus;
}

// Moves the focus to control nID as Tab would, and returns the control.
HWND FocusControl(HWND hDlg, int nID)
{
    HWND hControl = gui::FindChild(hDlg, nID);
    SendMessageA(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hControl), TRUE);
    return hControl;
}

// Enter on the focused control, handled by the dialog's loop: posted keys
// wait there until a sent message wakes it, which Sync's messages do.
void PressEnter(HWND hDlg)
{
    HWND hFocus = FocusOf(hDlg);
    PostMessageA(hFocus, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(hFocus, WM_KEYUP, VK_RETURN, 0xC01C0001);
    gui::Sync(hDlg);
}

// The dialog manager's default button answers DLGC_DEFPUSHBUTTON.
bool IsDefaultButton(HWND hButton)
{
    return (SendMessageA(hButton, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

// The pixels of a screen rectangle that do not have the colour cr.
int CountOtherColours(const gui::Screenshot& shot, const RECT& rc, COLORREF cr)
{
    return (rc.right - rc.left) * (rc.bottom - rc.top) - CountColour(shot, rc, cr);
}

// The default frame: the button's outermost line in the window-frame
// colour all round (a plain push button's top and left edges are light).
int FramePixelsAmiss(const gui::Screenshot& shot, HWND hButton)
{
    const RECT rc = gui::WindowRect(hButton);
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    return CountOtherColours(shot, {rc.left, rc.top, rc.right, rc.top + 1}, frame) +
           CountOtherColours(shot, {rc.left, rc.bottom - 1, rc.right, rc.bottom}, frame) +
           CountOtherColours(shot, {rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1}, frame) +
           CountOtherColours(shot, {rc.right - 1, rc.top + 1, rc.right, rc.bottom - 1}, frame);
}

// Whether a child window of the window shows a text naming Brenvik.hlp.
BOOL CALLBACK NamesHelpFile(HWND hChild, LPARAM lParam)
{
    char szText[512] = "";
    GetWindowTextA(hChild, szText, sizeof szText);
    *reinterpret_cast<bool*>(lParam) |= strstr(szText, "Brenvik.hlp") != nullptr;
    return TRUE;
}

struct HelpMessageSearch {
    DWORD pidProgram;
    HWND hFound;
};

BOOL CALLBACK MatchHelpMessage(HWND hWnd, LPARAM lParam)
{
    HelpMessageSearch* pSearch = reinterpret_cast<HelpMessageSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    char szClass[16] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (pid == pSearch->pidProgram || !IsWindowVisible(hWnd) || strcmp(szClass, "#32770") != 0)
        return TRUE;
    bool bNamesFile = false;
    EnumChildWindows(hWnd, &NamesHelpFile, reinterpret_cast<LPARAM>(&bNamesFile));
    if (bNamesFile)
        pSearch->hFound = hWnd;
    return !bNamesFile;
}

// A message box of another process than pidProgram that names the help
// file Brenvik.hlp: the help viewer's.
HWND HelpViewerMessage(DWORD pidProgram)
{
    HelpMessageSearch search = {pidProgram, nullptr};
    EnumWindows(&MatchHelpMessage, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// Enter on a focused push button presses that button.  Each task button
// that gets the focus becomes the default button, in OK's place, shows the
// default frame (shot "default", with "Select model subset" focused), and
// Enter presses it: the dialog stays open, and "Select model subset"
// selects what a click does.  Focus on the list makes OK the default again.
// Enter on Help opens the help viewer, which finds no help file, and the
// dialog stays; the caller ends the program by Enter on Cancel.
void CheckEnterOnButtons(gui::Process& process, HWND hDlg, HWND hList, int fields, gui::Screenshot& shot)
{
    HWND hOK = gui::FindChild(hDlg, IDOK);
    for (int id = 1000; id <= 1004; ++id) {
        HWND hButton = FocusControl(hDlg, id);
        char text[64] = "";
        GetWindowTextA(hButton, text, sizeof text);
        gui::Check(FocusOf(hDlg) == hButton && IsDefaultButton(hButton) && !IsDefaultButton(hOK),
                   Format("\"%s\" takes the focus and becomes the default button in OK's place", text));
        if (id == 1000) {
            if (Shoot(hDlg, "default", shot)) {
                const int amiss = FramePixelsAmiss(shot, hButton);
                const int plain = FramePixelsAmiss(shot, gui::FindChild(hDlg, 1001));
                const int okPlain = FramePixelsAmiss(shot, hOK);
                gui::Check(amiss == 0 && plain > 0 && okPlain > 0,
                           Format("\"%s\" shows the default frame (%d pixels amiss), \"Create Brenvik "
                                  "sample\" and OK do not (%d, %d pixels off the frame colour)",
                                  text, amiss, plain, okPlain));
            }
            gui::SetListViewItemState(hList, -1, 0, LVIS_SELECTED);
            gui::Check(SendMessageA(hList, LVM_GETSELECTEDCOUNT, 0, 0) == 0, "no row selected before Enter");
        }
        PressEnter(hDlg);
        if (!gui::Check(gui::IsRunning(process) && IsWindowVisible(hDlg),
                        Format("Enter on \"%s\" presses it: the dialog stays open", text)))
            return;
        if (id == 1000)
            CheckSubsetSelection(hList, fields, "Enter");
    }

    FocusControl(hDlg, 1005);
    bool taskDefault = false;
    for (int id = 1000; id <= 1004; ++id)
        taskDefault |= IsDefaultButton(gui::FindChild(hDlg, id));
    gui::Check(IsDefaultButton(hOK) && !taskDefault,
               "focus on the list: OK is the default button again, no task button is");

    FocusControl(hDlg, kHelpButton);
    PressEnter(hDlg);
    HWND hMessage = nullptr;
    gui::WaitUntil([&] { return (hMessage = HelpViewerMessage(process.dwProcessId)) != nullptr; }, 20000);
    gui::Check(hMessage != nullptr && gui::IsRunning(process) && IsWindowVisible(hDlg),
               "Enter on Help presses it: the help viewer says it has no Brenvik.hlp, the dialog stays open");
    if (hMessage != nullptr) {
        // Brenvik waits in its help call until the viewer's question is answered.
        gui::ClickButton(GetDlgItem(hMessage, IDNO));
        gui::Check(gui::WaitUntil([&] { return !IsWindow(hMessage); }, 10000),
                   "the help viewer's message closes");
    }
}

// Ends the program the given way; it must run until then and end with
// exit code 0.
void Close(gui::Process& process, HWND hDlg, const char* how)
{
    gui::CheckClose(
        process,
        [&] {
            if (strcmp(how, "OK") == 0)
                gui::PostCommand(hDlg, IDOK);
            else if (strcmp(how, "Cancel") == 0)
                gui::PostCommand(hDlg, IDCANCEL);
            else if (strcmp(how, "Enter on Cancel") == 0) {
                FocusControl(hDlg, IDCANCEL);
                PressEnter(hDlg);
            } else if (strcmp(how, "WM_CLOSE") == 0)
                PostMessageA(hDlg, WM_CLOSE, 0, 0);
            else
                PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        },
        0, how);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: BrenvikDriver PROGRAM CASE OUT_DIR\n");
        return 2;
    }
    const std::string program = argv[1], testCase = argv[2];
    g_outDir = argv[3];

    gui::Process process;
    if (!gui::Check(gui::StartProgram(program, "", kWorkingDirectory, &process), "Brenvik.exe starts"))
        return 1;
    HWND hDlg = brenvik::WaitForMainDialog(process.dwProcessId);
    if (!gui::Check(hDlg != nullptr, Format("the main dialog opens, titled \"%s\"", brenvik::kMainTitle))) {
        gui::EndProcess(process);
        return 1;
    }
    HWND hList = gui::FindChild(hDlg, 1005);
    gui::Check(hList != nullptr, "the dialog has the log list 1005");

    DumpList(hList, "initial.tsv");
    CheckFuelModels(hDlg);

    if (testCase == "typed") {
        CheckColumnWidths(hList);
        CheckItemData(hList, "after the fill");
        // NAME ascending (case ignored), then Record ascending (numbers:
        // 10 after 9) and descending, NAME again (ascending, as a new
        // column), and the date column.
        ClickHeading(hList, 1, 1, 'a');
        ClickHeading(hList, 0, 2, 'a');
        ClickHeading(hList, 0, 3, 'd');
        ClickHeading(hList, 1, 4, 'a');
        ClickHeading(hList, 4, 5, 'a');
        CheckItemData(hList, "after the sorts");
        CheckSubset(hDlg, hList, 5);
        CheckResize(hDlg, hList);
        Close(process, hDlg, "OK");
    } else if (testCase == "sample") {
        gui::Screenshot shot;
        if (Shoot(hDlg, "main", shot)) {
            CheckRowColours(hList, shot);
            CheckEvenRowsOneColour(hList, shot);
            CheckTaskCaptions(hDlg, shot);
        }
        // The caption strip with its buttons, kept as caption.png.
        RECT caption = gui::WindowRect(hDlg);
        caption.bottom = caption.top + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
        if (Shoot(hDlg, "caption", shot, &caption))
            CheckCloseButton(hDlg, shot);
        HWND hCombo = gui::FindChild(hDlg, 1008);
        CheckDropDownThroughResizes(hDlg, hCombo);
        CheckDropDownOpened(hDlg, hCombo, shot);
        CheckKeyboardRepaint(hList, shot);
        brenvik::CheckAboutBox(hDlg, "round 1", [&](HWND hAbout) { Shoot(hAbout, "about", shot); });
        brenvik::CheckAboutBox(hDlg, "round 2");
        CheckSubset(hDlg, hList, 9);
        CheckEnterOnButtons(process, hDlg, hList, 9, shot);
        Close(process, hDlg, "Enter on Cancel");
    } else if (testCase == "foxpro") {
        // ID ascending, COST ascending and descending, STAMP ascending.
        ClickHeading(hList, 1, 1, 'a');
        ClickHeading(hList, 3, 2, 'a');
        ClickHeading(hList, 3, 3, 'd');
        ClickHeading(hList, 4, 4, 'a');
        Close(process, hDlg, "OK");
    } else if (testCase == "unread") {
        gui::Check(gui::ListViewItemCount(hList) == 5, "the 5 records the file holds of the 12 counted");
        Close(process, hDlg, "WM_CLOSE");
    } else if (testCase == "lying") {
        gui::Check(gui::ListViewItemCount(hList) == 3,
                   Format("a header claiming 4294967280 records for 3 stored: %d rows",
                          gui::ListViewItemCount(hList)));
        Close(process, hDlg, "OK");
    } else if (testCase == "empty") {
        Close(process, hDlg, "Cancel");
    } else if (testCase == "nofields") {
        CheckSubset(hDlg, hList, 0);
        Close(process, hDlg, "the system menu's Close");
    } else if (testCase == "none") {
        CheckSubset(hDlg, hList, 0);
        Close(process, hDlg, "OK");
    } else {
        gui::Check(false, "unknown case " + testCase);
        gui::EndProcess(process);
    }
    printf("%d failures\n", gui::FailureCount());
    return gui::FailureCount() == 0 ? 0 : 1;
}
