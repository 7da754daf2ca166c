// CImageList: an image list of the common controls.
#ifndef PLATFORM_IMAGELIST_H
#define PLATFORM_IMAGELIST_H

#include <windows.h>
#include <commctrl.h>

class CDC;

class CImageList {
public:
    CImageList() : m_hImageList(nullptr) {}
    ~CImageList();   // destroys an image list that is still attached
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList;

    // A temporary wrapper of an image list handle (TemporaryObjects.h).
    static CImageList* FromHandle(HIMAGELIST hImageList);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    int Add(HICON hIcon);
    // Draws image nImage at pt with the ILD_ style bits (overlay bits
    // included).
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};

#endif  // PLATFORM_IMAGELIST_H
