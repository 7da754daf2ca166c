// The controls test dialog: a ListCtrlEx in owner-draw full-row mode with
// alternating rows, a black line under each row, typed sorting and column
// dragging, in a dialog whose DialogLayout moves the controls on resize.
// Its driver (ControlsDialogDriver.cpp) works it from another process.
//
// It runs as a dialog-based application: the application object's
// InitInstance runs the dialog, and the program ends with
// CONTROLS_DIALOG_EXIT_OK when the dialog was closed with OK.
#include "ClassLibrary.h"
#include "ControlsDialogData.h"
#include "DialogLayout.h"
#include "ListCtrlEx.h"

using namespace controls_dialog;

class ControlsDialog : public CDialog {
public:
    ControlsDialog() : CDialog(IDD_CONTROLS) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_layout.Attach(GetSafeHwnd());
        for (const ControlFlags& control : kLayout)
            m_layout.SetControlFlagsById(control.nID, control.nHorzFlags, control.nVertFlags);

        m_list.SubclassDlgItem(IDC_TEST_LIST, this);
        m_list.EnableSort(TRUE);
        m_list.SetAlternateRowColour(TRUE, RGB(223, 255, 223));
        m_list.SetGridLines(TRUE, GRID_BOTTOM, RGB(0, 0, 0));
        m_list.SetHighlightMode(SEL_FULL_ROW);
        m_list.EnableColumnDrag(TRUE);
        m_list.SetReferenceTime(kReferenceTime);
        Fill();
        ::CheckDlgButton(m_hWnd, IDC_SORT_CHECK, BST_CHECKED);
        return TRUE;
    }

    afx_msg void OnSortClicked()
    {
        m_list.EnableSort(::IsDlgButtonChecked(m_hWnd, IDC_SORT_CHECK) == BST_CHECKED);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CDialog::OnSize(nType, cx, cy);
        m_layout.Relayout();
    }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
    {
        m_layout.GetMinTrackSize(&lpMMI->ptMinTrackSize);
        CDialog::OnGetMinMaxInfo(lpMMI);
    }

    DECLARE_MESSAGE_MAP()

private:
    void Fill()
    {
        m_list.SetRedraw(FALSE);
        for (int nColumn = 0; nColumn < kColumns; ++nColumn)
            m_list.InsertColumn(nColumn, kHeadings[nColumn], LVCFMT_LEFT, kColumnWidth, nColumn);
        for (int nRow = 0; nRow < kRows; ++nRow) {
            m_list.InsertItem(nRow, kCells[nRow][0]);
            for (int nColumn = 1; nColumn < kColumns; ++nColumn)
                m_list.SetItemText(nRow, nColumn, kCells[nRow][nColumn]);
            m_list.SetItemData(nRow, CONTROLS_DIALOG_ITEM_DATA + nRow);
        }
        m_list.SetItemState(CONTROLS_DIALOG_SELECTED_ROW, LVIS_SELECTED, LVIS_SELECTED);
        m_list.SetColumnTypes(kColumnTypes, kColumns);
        m_list.SetRedraw(TRUE);
    }

    DialogLayout m_layout;
    ListCtrlEx m_list;
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
    ON_BN_CLICKED(IDC_SORT_CHECK, OnSortClicked)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

class ControlsApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        ControlsDialog dialog;
        m_pMainWnd = &dialog;
        m_nExitCode = dialog.DoModal() == IDOK ? CONTROLS_DIALOG_EXIT_OK : 1;
        m_pMainWnd = nullptr;
        return FALSE;
    }
    int ExitInstance() override { return m_nExitCode; }

private:
    int m_nExitCode = 1;
};

ControlsApp theApp;
