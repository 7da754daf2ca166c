// The column drag header's arithmetic.
#include "DragHeaderLogic.h"

// With widths 100, 50 and 80, x = 120 gives index 1 and left 100, and x = 300 gives 3 and 230.
int FindDropIndex(const int* pWidths, int nCount, int x, int* pnLeft)
{
    int nIndex = 0;
    int nLeft = 0;
    if (x > 0) {
        for (; nIndex < nCount; ++nIndex) {
            if (x >= nLeft && x < nLeft + pWidths[nIndex])
                break;
            nLeft += pWidths[nIndex];
        }
    }
    *pnLeft = nLeft;
    return nIndex;
}

void GetDropMarker(int x, int nHeight, POINT triangle[3], RECT* pArea)
{
    const int nHalfWidth = nHeight / 4;
    triangle[0] = {x, nHeight};
    triangle[1] = {x - nHalfWidth, nHeight / 2};
    triangle[2] = {x + nHalfWidth, nHeight / 2};
    // One pixel of slack around the outline: for x = 50 and height 20 the corners span 45 to 55,
    // the area 44 to 56.
    pArea->left = x - nHalfWidth - 1;
    pArea->top = nHeight - nHeight / 2 - 1;
    pArea->right = x + nHalfWidth + 1;
    pArea->bottom = nHeight + 1;
}

BOOL DropMovesColumn(int nDragColumn, int nDropIndex)
{
    // For column 2, positions 2 and 3 both leave it in place.
    return nDragColumn != nDropIndex && nDragColumn != nDropIndex - 1;
}
