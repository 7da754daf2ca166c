// The Win32 base types that the portable part of the layer uses.
//
// On Windows they come from <windows.h>.  In the native build, where the
// window-free logic (date-times, rectangles, sort comparisons, layout
// arithmetic) is compiled and tested without any window system, the few
// types and macros that logic needs are defined here with the same meaning.
// A window handle is an opaque pointer natively: the logic only stores and
// compares handles, it never dereferences them.
#ifndef PLATFORM_WINTYPES_H
#define PLATFORM_WINTYPES_H

#include "PlatformTypes.h"

#ifndef _WIN32
#include <cstdint>

typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned int UINT;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uintptr_t DWORD_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef DWORD COLORREF;
typedef DWORD LCID;
typedef struct HWND__* HWND;

#define CALLBACK

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

#define LANG_USER_DEFAULT 0x0400
#endif  // !_WIN32

#endif  // PLATFORM_WINTYPES_H
