// Moving a list column with all its cell texts to another position: the
// work of ListCtrlEx::RelocateColumn, the drop callback of the column drag
// header, on any ListModel.
#ifndef SIMULATOR_COLUMNRELOCATION_H
#define SIMULATOR_COLUMNRELOCATION_H

#include "ListModel.h"

// Moves column nFrom so that it stands before the column now at nTo (the
// column count: after the last).  Column positions double as sub-item
// numbers: the list is expected to show sub-item k in column k.  Nothing
// happens when column nFrom does not exist.
void RelocateListColumn(ListModel& list, int nFrom, int nTo);

#endif  // SIMULATOR_COLUMNRELOCATION_H
