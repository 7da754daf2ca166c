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

    int GetCount() const;  // the number of entries, or CB_ERR
    // The text of entry nIndex; empty when there is no such entry.
    void GetLBText(int nIndex, CString& rString) const;
    // The least width in pixels of the list that opens (it is never
    // narrower than the control); the width now in force, or CB_ERR.
    int SetDroppedWidth(UINT nWidth);
};

#endif  // PLATFORM_COMBOBOX_H
