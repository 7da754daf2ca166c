// TaskButton: the face, the caption and the focus of an owner-drawn task
// button.
#include "TaskButton.h"

BEGIN_MESSAGE_MAP(TaskButton, CWnd)
END_MESSAGE_MAP()

TaskButton::TaskButton() {}

TaskButton::~TaskButton() {}

BOOL TaskButton::Attach(UINT nID, CWnd* pParent)
{
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    const DWORD dwStyle = GetStyle();
    // The button type is a number held in the low style bits, not a set of flags, so the old type
    // is cleared before BS_OWNERDRAW goes in; OR-ing alone could leave a mixture of the two.
    SendMessage(BM_SETSTYLE, (dwStyle & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW, TRUE);
    return TRUE;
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
    RECT rcButton = pDraw->rcItem;
    const BOOL bPushed = (pDraw->itemState & ODS_SELECTED) != 0;
    ::DrawFrameControl(hDC, &rcButton, DFC_BUTTON, DFCS_BUTTONPUSH | (bPushed ? DFCS_PUSHED : 0));

    char szText[128] = "";
    ::GetWindowTextA(m_hWnd, szText, sizeof szText);
    const HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // WM_GETFONT gives null for a control that uses the system font. The DC then keeps its current
    // font, and the null hOldFont skips the restore at the end.
    const HGDIOBJ hOldFont = hFont ? ::SelectObject(hDC, hFont) : nullptr;

    // Inside the frame; a pushed face moves its caption down and right.
    RECT rcText = rcButton;
    ::InflateRect(&rcText, -3, -3);
    if (bPushed)
        ::OffsetRect(&rcText, 1, 1);
    const UINT nFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    // DT_CALCRECT draws nothing and overwrites the rectangle with the measured size. Measuring a
    // copy keeps rcText at full width, so the real drawing breaks lines at the same places.
    RECT rcLines = rcText;
    ::DrawTextA(hDC, szText, -1, &rcLines, nFormat | DT_CALCRECT);
    const int nHeight = rcLines.bottom - rcLines.top;
    const int nRoom = rcText.bottom - rcText.top;
    // DT_VCENTER works for single lines only, so the block is centred by hand: a height of 26 in a
    // room of 40 moves the top down by 7. A caption taller than the room starts at the top and is
    // clipped below.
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
    // Taken from rcButton, so the focus frame stays in place while a pushed caption shifts.
    if (pDraw->itemState & ODS_FOCUS) {
        RECT rcFocus = rcButton;
        ::InflateRect(&rcFocus, -3, -3);
        ::DrawFocusRect(hDC, &rcFocus);
    }
}
