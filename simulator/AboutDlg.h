// AboutDlg: the About box, opened from the main dialog's system menu.
//
// A plain dialog on template IDD_ABOUT: the icon, the program's name and
// version and a notice line.  Its OK button and Escape close it through
// CDialog's defaults; it handles no messages of its own.
#ifndef SIMULATOR_ABOUTDLG_H
#define SIMULATOR_ABOUTDLG_H

#include "ClassLibrary.h"
#include "resource.h"

class AboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUT };

    AboutDlg();
    virtual ~AboutDlg();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    DECLARE_MESSAGE_MAP()
};

#endif  // SIMULATOR_ABOUTDLG_H
