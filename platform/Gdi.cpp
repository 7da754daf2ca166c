// Device contexts and drawing objects: thin wrappers of GDI.
#include "Gdi.h"

#include "TemporaryObjects.h"
#include "Wnd.h"

// Forwards drawing calls to GDI on the handle that the wrapper holds. The creating methods pass
// the new object to Attach, which refuses a null handle, so a failed creation returns FALSE. Pens
// and brushes are then used through a CDC, which needs a context attached first. The two window
// contexts attach theirs in the constructor and close it in the destructor, using the window
// handle saved in between.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }

CFont* CFont::FromHandle(HFONT hFont) { return TemporaryObjects<CFont, HFONT>::Get(hFont); }

int CDC::SaveDC() { return ::SaveDC(m_hHandle); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hHandle, nSavedDC); }

HGDIOBJ CDC::SelectObject(CGdiObject* pObject)
{
    // A null pObject leaves the current selection as it is and returns null.
    return pObject != nullptr ? ::SelectObject(m_hHandle, pObject->m_hHandle) : nullptr;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // GDI clips with a copy of the region, so pRgn may be deleted or reused afterwards.
    return ::SelectClipRgn(m_hHandle, pRgn != nullptr ? static_cast<HRGN>(*pRgn) : nullptr);
}

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hHandle, lpRect); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hHandle, crColor); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hHandle, crColor); }

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hHandle, lpRect, *pBrush); }

CPoint CDC::MoveTo(int x, int y)
{
    // Preset so that a failing MoveToEx yields (0, 0) and not stack garbage.
    POINT previous = {0, 0};
    ::MoveToEx(m_hHandle, x, y, &previous);
    return CPoint(previous);
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hHandle, x, y); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hHandle, lpPoints, nCount); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hHandle, x, y, hIcon); }
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hHandle, lpRect); }

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hHandle, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hHandle, lpszString, nCount, &size);
    // Stays 0 by 0 when the measuring call fails.
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }

// BeginPaint also validates the update region, so create one per WM_PAINT; pWnd must not be null
// here.
CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC()
{
    // EndPaint works from m_ps, not from the held handle, so the wrapper can be emptied first.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    // With a null window, GetDC gives the context of the whole screen.
    Attach(::GetDC(m_hWnd));
}

// ReleaseDC needs the same window that GetDC was given, hence the saved m_hWnd.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
