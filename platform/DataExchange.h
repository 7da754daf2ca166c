// Dialog data exchange: CDataExchange carries the direction, the DDX_
// functions move one value between a control and a member.
//
// UpdateData(FALSE) (the dialog's initialisation) writes the members into
// the controls; UpdateData(TRUE) (OnOK) reads the controls back.
#ifndef PLATFORM_DATAEXCHANGE_H
#define PLATFORM_DATAEXCHANGE_H

#include <windows.h>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CWnd* m_pDlgWnd;          // the dialog whose controls are exchanged
};

// The selection index of combo box nIDC: -1 for no selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);

#endif  // PLATFORM_DATAEXCHANGE_H
