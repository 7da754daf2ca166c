// CHeaderCtrl: the header control (the column headings of a report list).
// A wrapper without data of its own: any CHeaderCtrl object can stand for
// any header window.
#ifndef PLATFORM_HEADERCTRL_H
#define PLATFORM_HEADERCTRL_H

#include <windows.h>
#include <commctrl.h>

#include "Wnd.h"

class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const;
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    // HDM_HITTEST: the heading at pHitTestInfo->pt (header client
    // coordinates), with the HHT_ flags; -1 for none.
    int HitTest(HDHITTESTINFO* pHitTestInfo) const;
};

#endif  // PLATFORM_HEADERCTRL_H
