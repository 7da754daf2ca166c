// The About box: everything it shows comes from its template.
#include "AboutDlg.h"

BEGIN_MESSAGE_MAP(AboutDlg, CDialog)
END_MESSAGE_MAP()

// No parent window: the application's main window, the main dialog, owns it.
AboutDlg::AboutDlg() : CDialog(IDD_ABOUT, nullptr) {}

AboutDlg::~AboutDlg() {}

void AboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
