// CWinApp and WinMain.
//
// WinMain lives in this file on purpose: a program that defines an
// application object links this file for CWinApp's constructor, and so gets
// the entry point with it; programs without one (tests) keep their main.
#include "App.h"

#include <commctrl.h>

#include "Wnd.h"

namespace {
CWinApp* g_pApp = nullptr;
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp() : m_hInstance(::GetModuleHandleA(nullptr)), m_pMainWnd(nullptr) { g_pApp = this; }

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

HICON CWinApp::LoadIcon(UINT nID) const { return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(nID)); }

BOOL CWinApp::Enable3dControls() { return TRUE; }

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    HWND hMain = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    ::WinHelpA(hMain, m_strHelpFilePath, nCmd, dwData);
}

void CWinApp::OnHelp() { WinHelp(0, HELP_CONTENTS); }

CWinApp* AfxGetApp() { return g_pApp; }

HINSTANCE AfxGetResourceHandle()
{
    return g_pApp != nullptr ? g_pApp->m_hInstance : ::GetModuleHandleA(nullptr);
}

void AfxEnableControlContainer() {}

BOOL AfxLoadString(UINT nID, CString& str)
{
    // A string resource is at most 65535 characters; grow until it fits.
    for (int nCapacity = 256;; nCapacity *= 4) {
        char* pBuffer = str.GetBuffer(nCapacity);
        const int nLength = ::LoadStringA(AfxGetResourceHandle(), nID, pBuffer, nCapacity + 1);
        str.ReleaseBuffer(nLength > 0 ? nLength : 0);
        if (nLength < nCapacity || nCapacity > 65535)
            return nLength > 0;
    }
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    pApp->m_hInstance = hInstance;

    char szPath[MAX_PATH];
    const DWORD nLength = ::GetModuleFileNameA(hInstance, szPath, MAX_PATH);
    if (nLength > 0 && nLength < MAX_PATH) {
        CString strPath(szPath);
        const int nDot = strPath.ReverseFind('.');
        if (nDot > strPath.ReverseFind('\\'))
            strPath = strPath.Left(nDot);
        pApp->m_strHelpFilePath = strPath + ".hlp";
    }

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    // Its result tells a message loop whether to run; there is none (see
    // App.h), so the program ends here either way.
    pApp->InitInstance();
    return pApp->ExitInstance();
}
