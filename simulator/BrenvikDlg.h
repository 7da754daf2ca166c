// BrenvikDlg: Brenvik's main window, a resizable dialog on template IDD_MAIN.
//
// On opening it loads the logs table "\logsDB3.dbf" (root of the current
// drive) into the extended list control, one row per record and one column
// per field, each column sorting by its field's type.  It offers the fuel
// model drop-down list, the task buttons (only "Select model subset" acts),
// OK, Cancel and Help, and an About entry on its system menu.  Its layout
// manager scales every control with the dialog and keeps the dialog from
// becoming smaller than it opened.
#ifndef SIMULATOR_BRENVIKDLG_H
#define SIMULATOR_BRENVIKDLG_H

#include "ClassLibrary.h"
#include "DialogLayout.h"
#include "ListCtrlEx.h"
#include "TaskButton.h"
#include "resource.h"

class BrenvikDlg : public CDialog {
public:
    enum { IDD = IDD_MAIN };

    explicit BrenvikDlg(CWnd* pParent = nullptr);
    virtual ~BrenvikDlg();

    // Empties the log list and fills it from the logs table.  TRUE when the
    // table was read; FALSE when the list control is missing or the table
    // did not open (the list is then left without rows and columns).
    BOOL FillLogList();

    int m_nFuelModel;  // selection of the fuel-model list, -1 for none

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSelectSubset();
    afx_msg void OnCreateSample();
    afx_msg void OnSpatialPattern();
    afx_msg void OnPieceOrientation();
    afx_msg void OnSave();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    DECLARE_MESSAGE_MAP()

    // Makes the fuel-model drop-down tall enough to show every model.
    void SizeFuelModelList();
    // Opens the fuel-model list wide enough to show every model whole.
    void WidenFuelModelList();

    DialogLayout m_layout;  // moves the controls when the dialog is resized
    ListCtrlEx m_list;      // the log list, control IDC_LOG_LIST
    TaskButton m_taskButtons[5];  // IDC_SELECT_SUBSET to IDC_SAVE, in order
    HICON m_hIcon;          // icon IDI_MAIN, owned by the system
    int m_nLogFieldCount;   // fields of the logs table, set by FillLogList
};

#endif  // SIMULATOR_BRENVIKDLG_H
