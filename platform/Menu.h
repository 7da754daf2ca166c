// CMenu: a menu handle, here the window's system menu.
#ifndef PLATFORM_MENU_H
#define PLATFORM_MENU_H

#include <windows.h>

#include "CString.h"

class CMenu {
public:
    CMenu() : m_hMenu(nullptr) {}
    ~CMenu();   // destroys a menu that is still attached
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu;

    // A temporary wrapper of a menu handle (TemporaryObjects.h).
    static CMenu* FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    // Appends an item: MF_SEPARATOR, or MF_STRING with a command and text.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;     // -1 (as UINT) for a submenu or none
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    CString GetMenuString(UINT nIDItem, UINT nFlags) const;
};

#endif  // PLATFORM_MENU_H
