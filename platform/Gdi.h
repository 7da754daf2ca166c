// Drawing: device contexts (CDC, and CPaintDC and CClientDC that open and
// close one for a window) and drawing objects (CPen, CBrush, CRgn, CFont).
//
// A CDC wraps a device context it does not own; CPaintDC and CClientDC end
// the painting or release the context they opened when they go.  Drawing
// objects own their GDI object and delete it when they go: select them out
// (or restore the context with RestoreDC) before that.  Both hold their
// handle in a CHandleHolder (HandleHolder.h).
#ifndef PLATFORM_GDI_H
#define PLATFORM_GDI_H

#include <windows.h>

#include "CString.h"
#include "Geometry.h"
#include "HandleHolder.h"

class CWnd;

struct DeleteGdiObject {
    static void Destroy(HGDIOBJ hObject) { ::DeleteObject(hObject); }
};

// A pen, brush or region, deleted when it goes.
class CGdiObject : public CHandleHolder<HGDIOBJ, DeleteGdiObject> {};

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
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hHandle); }
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    operator HRGN() const { return static_cast<HRGN>(m_hHandle); }
};

class CFont : public CGdiObject {
public:
    // A temporary wrapper of a font nobody wrapped (TemporaryObjects.h):
    // it never deletes the font.  None for a null handle.
    static CFont* FromHandle(HFONT hFont);
    operator HFONT() const { return static_cast<HFONT>(m_hHandle); }
};

class CDC : public CHandleHolder<HDC, DestroyNothing> {
public:
    virtual ~CDC() = default;

    HDC GetSafeHdc() const { return m_hHandle; }

    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    // The object it replaces; select it back, or RestoreDC, before the
    // selected object goes.
    HGDIOBJ SelectObject(CGdiObject* pObject);
    int SelectClipRgn(CRgn* pRgn);  // none: no clipping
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
