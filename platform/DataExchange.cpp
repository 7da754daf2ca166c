// The DDX_ functions.
#include "DataExchange.h"

#include "Wnd.h"

// Moves a selection index between a combo box and a member, in the direction m_bSaveAndValidate
// gives; with nothing selected, CB_GETCURSEL replies CB_ERR, which stores -1.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hCombo = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
