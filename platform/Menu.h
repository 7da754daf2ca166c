// CMenu: a menu handle, here the window's system menu.
#ifndef PLATFORM_MENU_H
#define PLATFORM_MENU_H

#include <windows.h>

#include "HandleHolder.h"

struct DestroyMenuHandle {
    static void Destroy(HMENU hMenu) { ::DestroyMenu(hMenu); }
};

// Destroys a menu that is still attached when it goes.
class CMenu : public CHandleHolder<HMENU, DestroyMenuHandle> {
public:
    // A temporary wrapper of a menu handle (TemporaryObjects.h).
    static CMenu* FromHandle(HMENU hMenu);

    // Appends an item: MF_SEPARATOR, or MF_STRING with a command and text.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
};

#endif  // PLATFORM_MENU_H
