// CImageList: an image list of the common controls.
#ifndef PLATFORM_IMAGELIST_H
#define PLATFORM_IMAGELIST_H

#include <windows.h>
#include <commctrl.h>

#include "HandleHolder.h"

class CDC;

struct DestroyImageList {
    static void Destroy(HIMAGELIST hImageList) { ImageList_Destroy(hImageList); }
};

// Destroys an image list that is still attached when it goes.
class CImageList : public CHandleHolder<HIMAGELIST, DestroyImageList> {
public:
    // A temporary wrapper of an image list handle (TemporaryObjects.h).
    static CImageList* FromHandle(HIMAGELIST hImageList);

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    int Add(HICON hIcon);
    // Draws image nImage at pt with the ILD_ style bits (overlay bits
    // included).
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};

#endif  // PLATFORM_IMAGELIST_H
