// CImageList: thin wrappers of the image list functions.
#include "ImageList.h"

#include "Gdi.h"
#include "TemporaryObjects.h"

// Wraps image list calls around one held handle: Create attaches a new list, and adding or drawing
// then works on it.
CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return TemporaryObjects<CImageList, HIMAGELIST>::Get(hImageList);
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // Attach refuses null, so a failed ImageList_Create returns FALSE.
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

// The list stores a copy of the image; the caller still owns hIcon.
int CImageList::Add(HICON hIcon) { return ImageList_AddIcon(m_hHandle, hIcon); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hHandle, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}
