// CMenu: thin wrappers of the Win32 menu functions.
#include "Menu.h"

#include "TemporaryObjects.h"

CMenu* CMenu::FromHandle(HMENU hMenu) { return TemporaryObjects<CMenu, HMENU>::Get(hMenu); }

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hHandle, nFlags, nIDNewItem, lpszNewItem);
}
