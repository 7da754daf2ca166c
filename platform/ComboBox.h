// CComboBox: the combo box control.  A wrapper without data of its own.
#ifndef PLATFORM_COMBOBOX_H
#define PLATFORM_COMBOBOX_H

#include "Wnd.h"

class CComboBox : public CWnd {
public:
    // With SetCurSel, what the data layer's TextListOf fills a list through.
    int AddString(LPCTSTR lpszString);  // the new entry's index, or CB_ERR
    void ResetContent();
    int SetCurSel(int nSelect);  // -1 clears the selection
};

#endif  // PLATFORM_COMBOBOX_H
