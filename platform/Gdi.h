// Drawing: device contexts (CDC, and CPaintDC and CClientDC that open and
// close one for a window) and drawing objects (CPen, CBrush, CRgn).
//
// A CDC wraps a device context it does not own; CPaintDC and CClientDC end
// the painting or release the context they opened when they go.  Drawing
// objects own their GDI object and delete it when they go: select them out
// (or restore the context with RestoreDC) before that.
#ifndef PLATFORM_GDI_H
#define PLATFORM_GDI_H

#include <windows.h>

#include "CString.h"
#include "Geometry.h"

class CWnd;

class CGdiObject {
public:
    CGdiObject() : m_hObject(nullptr) {}
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class CDC {
public:
    CDC() : m_hDC(nullptr) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC;

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hDC);
    HDC Detach();

    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    // The object it replaces; select it back, or RestoreDC, before the
    // selected object goes.
    HGDIOBJ SelectObject(CGdiObject* pObject);
    int SelectClipRgn(CRgn* pRgn);   // none: no clipping
    int GetClipBox(LPRECT lpRect) const;

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF SetBkColor(COLORREF crColor);

    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    void DrawFocusRect(LPCRECT lpRect);
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);

    // Extents of a text in the selected font.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
};

// The paint context of WM_PAINT for a window: BeginPaint to EndPaint.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
};

// A window's client-area context: GetDC to ReleaseDC.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

#endif  // PLATFORM_GDI_H
