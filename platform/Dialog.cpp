// CDialog: DoModal on a template resource, initialisation, OK and Cancel.
//
// The dialog window keeps the system's dialog procedure as its original
// window procedure (m_pfnSuper), so Default() gives every message the
// system's dialog processing: keyboard navigation, default buttons, Escape.
// The system calls DialogProcedure from there; it answers WM_INITDIALOG
// through OnInitDialog and leaves everything else to the system.
#include "Dialog.h"

#include <commctrl.h>

#include <cstring>
#include <string>

#include "App.h"

namespace {

// Initialisation data: messages of 16-bit Windows that stand for the
// adding of a string to a combo box and to a list box.
const WORD kDlgInitComboAddString = 0x0403;
const WORD kDlgInitListAddString = 0x0401;
const WORD kResourceTypeDlgInit = 240;

void InitCommonControlsOnce()
{
    static const BOOL bDone = [] {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&controls);
    }();
    static_cast<void>(bDone);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {}

INT_PTR CDialog::DoModal()
{
    InitCommonControlsOnce();
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(m_nIDTemplate), RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    const DLGTEMPLATE* pTemplate =
        hTemplate != nullptr ? static_cast<const DLGTEMPLATE*>(::LockResource(hTemplate)) : nullptr;
    if (pTemplate == nullptr)
        return -1;

    HWND hOwner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    CWnd* pMainWnd = AfxGetApp() != nullptr ? AfxGetApp()->m_pMainWnd : nullptr;
    if (hOwner == nullptr && pMainWnd != nullptr && pMainWnd != this)
        hOwner = pMainWnd->m_hWnd;

    SubclassNextCreatedWindow(this);
    const INT_PTR nResult = ::DialogBoxIndirectParamA(hInstance, pTemplate, hOwner, &CDialog::DialogProcedure,
                                                      reinterpret_cast<LPARAM>(this));
    StopSubclassingNextWindow();
    return nResult;
}

INT_PTR CALLBACK CDialog::DialogProcedure(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDialog = dynamic_cast<CDialog*>(FromHandlePermanent(hWnd));
    if (pDialog == nullptr) {
        // Created without the creation hook: subclass it now.
        pDialog = reinterpret_cast<CDialog*>(lParam);
        if (pDialog == nullptr || !pDialog->SubclassWindow(hWnd))
            return TRUE;
    }
    return pDialog->OnInitDialog();
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

BOOL CDialog::OnInitDialog()
{
    ExecuteDlgInit(m_nIDTemplate);
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::ExecuteDlgInit(UINT nIDResource)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource =
        ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(kResourceTypeDlgInit));
    if (hResource == nullptr)
        return TRUE;  // no initialisation data
    HGLOBAL hData = ::LoadResource(hInstance, hResource);
    const BYTE* p = hData != nullptr ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    if (p == nullptr)
        return FALSE;
    const BYTE* const pEnd = p + ::SizeofResource(hInstance, hResource);

    // Records of: control id (16 bits), message (16 bits), data length
    // (32 bits), data; a control id of 0 ends the list.  Records need not
    // be aligned, so they are read byte-wise.
    while (pEnd - p >= 2) {
        WORD nID = 0;
        std::memcpy(&nID, p, 2);
        if (nID == 0 || pEnd - p < 8)
            break;
        WORD nMessage = 0;
        DWORD nLength = 0;
        std::memcpy(&nMessage, p + 2, 2);
        std::memcpy(&nLength, p + 4, 4);
        p += 8;
        if (static_cast<DWORD>(pEnd - p) < nLength)
            return FALSE;
        const std::string text(reinterpret_cast<const char*>(p), nLength);  // NUL added
        p += nLength;

        UINT nSend = nMessage;
        if (nMessage == kDlgInitComboAddString)
            nSend = CB_ADDSTRING;
        else if (nMessage == kDlgInitListAddString)
            nSend = LB_ADDSTRING;
        if (nSend == CB_ADDSTRING || nSend == LB_ADDSTRING)
            ::SendDlgItemMessageA(m_hWnd, nID, nSend, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return TRUE;
}
