// TaskButton: the face, the caption, the focus and the default frame of an
// owner-drawn task button, and its part in the dialog's default button.
#include "TaskButton.h"

BEGIN_MESSAGE_MAP(TaskButton, CWnd)
    ON_WM_GETDLGCODE()
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
END_MESSAGE_MAP()

TaskButton::TaskButton() : m_bDefault(FALSE) {}

TaskButton::~TaskButton() {}

BOOL TaskButton::Attach(UINT nID, CWnd* pParent)
{
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    const DWORD dwStyle = GetStyle();
    // Straight to the button: OnSetStyle keeps the style as it is.
    DefWindowProc(BM_SETSTYLE, (dwStyle & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW, TRUE);
    return TRUE;
}

// An owner-drawn button is no push button to the dialog manager; this one
// says it is one, the default one or not.
UINT TaskButton::OnGetDlgCode()
{
    const UINT nCode = CWnd::OnGetDlgCode() & ~UINT(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    return nCode | DLGC_BUTTON | (m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// The dialog manager makes a push button the default one with
// BS_DEFPUSHBUTTON and a plain one again with BS_PUSHBUTTON.  The button
// records which, keeps its window style (owner-drawn, multi-line, centred)
// and, when asked to, draws itself again.
LRESULT TaskButton::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    m_bDefault = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (lParam)
        Invalidate(FALSE);
    return 0;
}

// The parent's WM_DRAWITEM is handed back to the button here. TRUE reports it as handled, so the
// parent does not process it as well; other messages keep the base class's treatment.
BOOL TaskButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *pResult = TRUE;
    return TRUE;
}

void TaskButton::DrawItem(const DRAWITEMSTRUCT* pDraw)
{
    const HDC hDC = pDraw->hDC;
    const RECT rcButton = pDraw->rcItem;
    const BOOL bPushed = (pDraw->itemState & ODS_SELECTED) != 0;
    // The default button has a line of the window-frame colour around its
    // face; the caption and the focus keep their places.
    RECT rcFace = rcButton;
    if (m_bDefault) {
        ::FrameRect(hDC, &rcFace, ::GetSysColorBrush(COLOR_WINDOWFRAME));
        ::InflateRect(&rcFace, -1, -1);
    }
    ::DrawFrameControl(hDC, &rcFace, DFC_BUTTON, DFCS_BUTTONPUSH | (bPushed ? DFCS_PUSHED : 0));

    char szText[128] = "";
    ::GetWindowTextA(m_hWnd, szText, sizeof szText);
    const HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const HGDIOBJ hOldFont = hFont ? ::SelectObject(hDC, hFont) : nullptr;

    // Inside the frame; a pushed face moves its caption down and right.
    RECT rcText = rcButton;
    ::InflateRect(&rcText, -3, -3);
    if (bPushed)
        ::OffsetRect(&rcText, 1, 1);
    const UINT nFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    RECT rcLines = rcText;
    ::DrawTextA(hDC, szText, -1, &rcLines, nFormat | DT_CALCRECT);
    const int nHeight = rcLines.bottom - rcLines.top;
    const int nRoom = rcText.bottom - rcText.top;
    if (nHeight < nRoom) {
        rcText.top += (nRoom - nHeight) / 2;
        rcText.bottom = rcText.top + nHeight;
    }
    ::SetBkMode(hDC, TRANSPARENT);
    const BOOL bDisabled = (pDraw->itemState & ODS_DISABLED) != 0;
    ::SetTextColor(hDC, ::GetSysColor(bDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    ::DrawTextA(hDC, szText, -1, &rcText, nFormat);

    if (hOldFont)
        ::SelectObject(hDC, hOldFont);
    if (pDraw->itemState & ODS_FOCUS) {
        RECT rcFocus = rcButton;
        ::InflateRect(&rcFocus, -3, -3);
        ::DrawFocusRect(hDC, &rcFocus);
    }
}
