// CImageList: thin wrappers of the image list functions.
#include "ImageList.h"

#include "Gdi.h"
#include "TemporaryObjects.h"

CImageList::~CImageList()
{
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return TemporaryObjects<CImageList, HIMAGELIST>::Get(hImageList);
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

int CImageList::Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
