// The main dialog: its initialisation, the filling of the log list from the
// logs table, the system-menu About entry, the minimised icon, the task
// buttons and the layout on resizing.
#include "BrenvikDlg.h"

#include <cstdio>
#include <vector>

#include "AboutDlg.h"
#include "DBASEFile.h"
#include "LogListFill.h"

namespace {

// The logs table: a fixed path in the root directory of the current drive.
const char kLogsTablePath[] = "\\logsDB3.dbf";

// Pale green behind every other row, black grid lines under the rows.
const COLORREF kAlternateRowColour = RGB(223, 255, 223);
const COLORREF kGridColour = RGB(0, 0, 0);

// How a column of the list sorts, from the type code of its table field.
BYTE ColumnTypeOfField(int nFieldType)
{
    switch (nFieldType) {
    case DBF_TEXT:
        return COLTYPE_TEXT_NOCASE;
    case DBF_INTEGER:
        return COLTYPE_INTEGER;
    default:
        return COLTYPE_REAL;
    }
}

// The log list control as the fill's rows.  Texts go to the list as
// Unicode, converted here on the stack as the list would convert them
// (the ANSI code page): for an 8-bit text the list makes a Unicode copy
// on its heap, once for every cell, and frees it again.  A text too long
// for the stack buffer goes as it is.  The rows and cells go straight to
// the list's own window procedure: ListCtrlEx handles none of these
// messages, and under Wine every message sent costs a call into its Unix
// side, once for every cell.
class ListCtrlRows : public LogRowList {
public:
    explicit ListCtrlRows(CListCtrl& list) : m_list(list) {}

    void ReserveRows(int nRows) override { m_list.SetItemCount(nRows); }
    BOOL InsertRow(int nRow, const char* pszText) override
    {
        return Send(LVM_INSERTITEMA, LVM_INSERTITEMW, nRow, 0, pszText) == nRow;
    }
    void SetCell(int nRow, int nColumn, const char* pszText) override
    {
        Send(LVM_SETITEMA, LVM_SETITEMW, nRow, nColumn, pszText);
    }

private:
    // One row or cell with the text mask only: no state, image or item data.
    LRESULT Send(UINT nMessageA, UINT nMessageW, int nRow, int nColumn, const char* pszText)
    {
        WCHAR szWide[256];
        if (::MultiByteToWideChar(CP_ACP, 0, pszText, -1, szWide, 256) > 0) {
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = nRow;
            item.iSubItem = nColumn;
            item.pszText = szWide;
            return m_list.DefWindowProc(nMessageW, 0, reinterpret_cast<LPARAM>(&item));
        }
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = nRow;
        item.iSubItem = nColumn;
        item.pszText = const_cast<char*>(pszText);
        return m_list.DefWindowProc(nMessageA, 0, reinterpret_cast<LPARAM>(&item));
    }

    CListCtrl& m_list;
};

}  // namespace

BEGIN_MESSAGE_MAP(BrenvikDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_SELECT_SUBSET, OnSelectSubset)
    ON_BN_CLICKED(IDC_CREATE_SAMPLE, OnCreateSample)
    ON_BN_CLICKED(IDC_SPATIAL_PATTERN, OnSpatialPattern)
    ON_BN_CLICKED(IDC_PIECE_ORIENTATION, OnPieceOrientation)
    ON_BN_CLICKED(IDC_SAVE, OnSave)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

BrenvikDlg::BrenvikDlg(CWnd* pParent)
    : CDialog(IDD_MAIN, pParent), m_nFuelModel(-1), m_hIcon(AfxGetApp()->LoadIcon(IDI_MAIN)),
      m_nLogFieldCount(0)
{}

BrenvikDlg::~BrenvikDlg() {}

void BrenvikDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_FUEL_MODEL, m_nFuelModel);
}

BOOL BrenvikDlg::OnInitDialog()
{
    // The first data exchange leaves the fuel-model list without selection.
    CDialog::OnInitDialog();

    // The About entry at the end of the system menu, when its text exists.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != nullptr) {
        CString strAboutMenu;
        AfxLoadString(IDS_ABOUT_MENU, strAboutMenu);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, ID_SYS_ABOUT, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    SizeFuelModelList();
    WidenFuelModelList();

    // The layout records the controls as the template placed them, before
    // the list is subclassed or filled.
    m_layout.Attach(GetSafeHwnd());

    // The task buttons lay their captions out themselves (TaskButton.h).
    const UINT taskButtonIds[] = {IDC_SELECT_SUBSET, IDC_CREATE_SAMPLE, IDC_SPATIAL_PATTERN,
                                  IDC_PIECE_ORIENTATION, IDC_SAVE};
    for (int i = 0; i < 5; ++i)
        m_taskButtons[i].Attach(taskButtonIds[i], this);

    m_list.SubclassDlgItem(IDC_LOG_LIST, this);
    m_list.EnableSort(TRUE);
    m_list.SetAlternateRowColour(TRUE, kAlternateRowColour);
    m_list.SetGridLines(TRUE, GRID_BOTTOM, kGridColour);
    m_list.SetHighlightMode(SEL_FULL_ROW);

    FillLogList();
    return TRUE;  // the system places the focus
}

// Gives the fuel-model drop-down the height that shows every model when it
// opens, without scrolling: its field, one item height per model and the
// list's border.  Measured in the dialog's font, so that it holds for any
// font the system gives the dialog.
void BrenvikDlg::SizeFuelModelList()
{
    HWND hCombo = ::GetDlgItem(GetSafeHwnd(), IDC_FUEL_MODEL);
    if (hCombo == nullptr)
        return;
    const int nItems = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    const int nItemHeight = static_cast<int>(::SendMessageA(hCombo, CB_GETITEMHEIGHT, 0, 0));
    RECT rcField = {0, 0, 0, 0};  // a closed drop-down's window is its field
    ::GetWindowRect(hCombo, &rcField);
    if (nItems <= 0 || nItemHeight <= 0)
        return;
    const int nListBorder = 2 * ::GetSystemMetrics(SM_CYBORDER);
    ::SetWindowPos(hCombo, nullptr, 0, 0, rcField.right - rcField.left,
                   rcField.bottom - rcField.top + nItems * nItemHeight + nListBorder,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sets the least width of the fuel-model list that opens: its widest entry
// in the control's own font, with room for the list's scroll bar, its frame
// and the margins of its items, and never narrower than the control.  The
// closed control keeps its place and size.
void BrenvikDlg::WidenFuelModelList()
{
    CWnd* pControl = GetDlgItem(IDC_FUEL_MODEL);
    if (pControl == nullptr)
        return;
    CComboBox* pCombo = CWnd::FromHandleAs<CComboBox>(pControl->GetSafeHwnd());
    int nWidest = 0;
    {
        CClientDC dc(pCombo);
        const int nSavedDC = dc.SaveDC();
        dc.SelectObject(pCombo->GetFont());  // none: the system font it uses
        CString strEntry;
        for (int nEntry = 0; nEntry < pCombo->GetCount(); ++nEntry) {
            pCombo->GetLBText(nEntry, strEntry);
            const int nTextWidth = dc.GetTextExtent(strEntry).cx;
            if (nTextWidth > nWidest)
                nWidest = nTextWidth;
        }
        dc.RestoreDC(nSavedDC);
    }
    const int nFrameAndMargins = 4 * ::GetSystemMetrics(SM_CXEDGE);
    const int nWidth = nWidest + ::GetSystemMetrics(SM_CXVSCROLL) + nFrameAndMargins;
    CRect rcControl;
    pCombo->GetWindowRect(&rcControl);
    pCombo->SetDroppedWidth(static_cast<UINT>(nWidth > rcControl.Width() ? nWidth : rcControl.Width()));
}

BOOL BrenvikDlg::FillLogList()
{
    // Control 1005, which OnInitDialog has subclassed into m_list.
    if (GetDlgItem(IDC_LOG_LIST) == nullptr || m_list.GetSafeHwnd() == nullptr)
        return FALSE;

    m_list.DeleteAllItems();
    CHeaderCtrl* pHeader = m_list.GetHeaderCtrl();
    for (int nColumn = (pHeader ? pHeader->GetItemCount() : 0) - 1; nColumn >= 0; --nColumn)
        m_list.DeleteColumn(nColumn);

    m_list.SetRedraw(FALSE);
    DBASEFile table(kLogsTablePath);
    if (!table.IsOpen()) {
        m_list.SetRedraw(TRUE);
        return FALSE;
    }

    AfxGetApp()->BeginWaitCursor();
    const int nFieldCount = table.GetFieldCount();
    m_nLogFieldCount = nFieldCount;

    // One sort type per column; column 0 holds the record numbers.
    std::vector<BYTE> columnTypes(nFieldCount + 1);
    columnTypes[0] = COLTYPE_INTEGER;

    // Two measurements serve every column.
    const int nFieldWidth = m_list.GetStringWidth("WWWWWWWWWW");
    const int nRecordWidth = m_list.GetStringWidth("WRecordW");

    m_list.InsertColumn(0, "Record", LVCFMT_LEFT, nRecordWidth, 0);
    for (int nField = 0; nField < nFieldCount; ++nField) {
        char szName[12] = "";
        const int nType = table.GetFieldInfo(nField, szName, nullptr, nullptr);
        CString strHeading;
        strHeading.Format("%i - %s", nField, szName);
        m_list.InsertColumn(nField + 1, strHeading, LVCFMT_LEFT, nFieldWidth, nField + 1);
        columnTypes[nField + 1] = ColumnTypeOfField(nType);
    }

    // One row per record the file holds.  When the list refuses a row or
    // memory runs short, the rows made so far stay and the user is told
    // once, after the list is drawn again.
    ListCtrlRows rows(m_list);
    int nRows = 0;
    const LogFillResult result = FillLogRows(table, rows, &nRows);

    // The list keeps its own copy of the types; a refused table is not
    // reported.
    m_list.SetColumnTypes(columnTypes.data(), static_cast<UINT>(columnTypes.size()));

    m_list.SetRedraw(TRUE);
    AfxGetApp()->EndWaitCursor();
    const int nStored = LogRowCount(table);
    table.Close();
    if (result != LOG_FILL_COMPLETE) {
        // A buffer of its own: memory may still be short.
        char szMessage[160];
        std::snprintf(
            szMessage, sizeof szMessage,
            "The list shows the first %i of the %i records of the logs table: %s.", nRows, nStored,
            result == LOG_FILL_ROW_REFUSED ? "the list did not take more rows" : "memory ran short");
        ::MessageBoxA(GetSafeHwnd(), szMessage, "Brenvik", MB_OK | MB_ICONWARNING);
    }
    return TRUE;
}

void BrenvikDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == ID_SYS_ABOUT) {
        AboutDlg dlgAbout;
        dlgAbout.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void BrenvikDlg::OnDestroy()
{
    // Close any help window this dialog opened.
    WinHelp(0, HELP_QUIT);
    CDialog::OnDestroy();
}

// Minimised, the dialog draws its icon centred in the client area; otherwise
// it paints as any dialog.
void BrenvikDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

// The cursor shown while the minimised window is dragged.
HCURSOR BrenvikDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

// Selects the first m_nLogFieldCount rows of the list (all rows when there
// are fewer), leaving every other row as it is.
void BrenvikDlg::OnSelectSubset()
{
    CWnd* pList = GetDlgItem(IDC_LOG_LIST);
    if (pList == nullptr)
        return;
    for (int nRow = 0; nRow < m_nLogFieldCount; ++nRow) {
        LVITEM item = {};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        pList->SendMessage(LVM_SETITEMSTATE, nRow, reinterpret_cast<LPARAM>(&item));
    }
}

// The other four tasks are not built yet: their buttons do nothing.
void BrenvikDlg::OnCreateSample() {}

void BrenvikDlg::OnSpatialPattern() {}

void BrenvikDlg::OnPieceOrientation() {}

void BrenvikDlg::OnSave() {}

void BrenvikDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    m_layout.Relayout();
}

void BrenvikDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    m_layout.GetMinTrackSize(&lpMMI->ptMinTrackSize);
    CDialog::OnGetMinMaxInfo(lpMMI);
}
