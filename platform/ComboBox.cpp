// CComboBox: combo box messages.
#include "ComboBox.h"

// Turns list calls into messages to the combo box, which itself keeps the entries and the
// selection.
int CComboBox::AddString(LPCTSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

int CComboBox::SetCurSel(int nSelect)
{
    // Clearing with -1 also makes the control reply CB_ERR, so that result alone does not mean
    // failure.
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
