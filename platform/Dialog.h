// CDialog: a modal dialog built from a dialog template resource.
//
// DoModal creates the dialog from template m_nIDTemplate of the program's
// module and runs it until EndDialog.  The dialog window is subclassed as it
// is created, so the object's map sees every message from the first one on.
// WM_INITDIALOG reaches OnInitDialog, which replays the template's
// initialisation data (resource type 240: control messages such as the
// entries of a combo box) and writes the members into the controls with
// UpdateData(FALSE).  OK reads them back (UpdateData(TRUE)) and ends the
// dialog with IDOK; Cancel, Escape and the close box end it with IDCANCEL.
#ifndef PLATFORM_DIALOG_H
#define PLATFORM_DIALOG_H

#include "Wnd.h"

class CDialog : public CWnd {
public:
    // nIDTemplate: the dialog template; pParentWnd: the owner window, or
    // none for the application's main window (when there is one).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual ~CDialog();

    // IDOK, IDCANCEL or the value given to EndDialog; -1 when the dialog
    // cannot be created (no such template, a control class unknown).
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();  // TRUE: the system sets the focus
    virtual void OnOK();
    virtual void OnCancel();

protected:
    // Sends the controls the messages of initialisation data nIDResource.
    BOOL ExecuteDlgInit(UINT nIDResource);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

#endif  // PLATFORM_DIALOG_H
