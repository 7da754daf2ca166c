// Column relocation over a ListModel.
//
// The list has no "move column" operation, so the column is copied: a new
// column with the moved column's description is inserted at the
// destination, the texts are copied into it row by row, and the original
// is deleted.  Column 0 needs care, because its sub-item 0 is each row's
// own label: inserting at 0 leaves the labels in sub-item 0, and deleting
// column 0 is done by moving column 1 over it and deleting column 1.
#include "ColumnRelocation.h"

namespace {

// Copies sub-item nSource into sub-item nTarget in every row, last row first.
void CopySubItem(ListModel& list, int nSource, int nTarget)
{
    for (int nRow = list.GetItemCount() - 1; nRow >= 0; --nRow)
        list.SetItemText(nRow, nTarget, list.GetItemText(nRow, nSource));
}

}  // namespace

void RelocateListColumn(ListModel& list, int nFrom, int nTo)
{
    int nSource = nFrom;
    const int nTarget = nTo;

    ListColumn column;
    if (!list.GetColumn(nSource, &column))
        return;
    column.nSubItem = nTarget;
    list.InsertColumn(nTarget, column);
    if (nSource > nTarget)
        ++nSource;  // the source moved one place right

    if (nTarget == 0)
        CopySubItem(list, 0, 1);  // the labels go with the old column 0, now at 1
    CopySubItem(list, nSource, nTarget);

    if (nSource != 0) {
        list.DeleteColumn(nSource);
    } else {
        ListColumn next;
        if (list.GetColumn(1, &next)) {
            next.nSubItem = 0;
            list.SetColumn(0, next);
        }
        CopySubItem(list, 1, 0);
        list.DeleteColumn(1);
    }
    list.InvalidateAll();
}
