// CPoint, CSize and CRect: the Win32 POINT, SIZE and RECT with constructors
// and the few helpers the program uses.  They derive from the Win32
// structures, so a CRect* passes wherever the API wants an LPRECT.
#ifndef PLATFORM_GEOMETRY_H
#define PLATFORM_GEOMETRY_H

#include "WinTypes.h"

class CPoint : public POINT {
public:
    CPoint()
    {
        x = 0;
        y = 0;
    }
    CPoint(LONG initX, LONG initY)
    {
        x = initX;
        y = initY;
    }
    CPoint(const POINT& pt)
    {
        x = pt.x;
        y = pt.y;
    }
};

class CSize : public SIZE {
public:
    CSize()
    {
        cx = 0;
        cy = 0;
    }
    CSize(LONG initCX, LONG initCY)
    {
        cx = initCX;
        cy = initCY;
    }
    CSize(const SIZE& size)
    {
        cx = size.cx;
        cy = size.cy;
    }
};

class CRect : public RECT {
public:
    CRect() { SetRect(0, 0, 0, 0); }
    CRect(LONG l, LONG t, LONG r, LONG b) { SetRect(l, t, r, b); }
    CRect(const RECT& rc) { SetRect(rc.left, rc.top, rc.right, rc.bottom); }

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    CPoint TopLeft() const { return CPoint(left, top); }

    void SetRect(LONG l, LONG t, LONG r, LONG b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    bool operator==(const RECT& rc) const
    {
        return left == rc.left && top == rc.top && right == rc.right && bottom == rc.bottom;
    }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
};

#endif  // PLATFORM_GEOMETRY_H
