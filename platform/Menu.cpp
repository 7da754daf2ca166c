// CMenu: thin wrappers of the Win32 menu functions.
#include "Menu.h"

#include "TemporaryObjects.h"

CMenu* CMenu::FromHandle(HMENU hMenu) { return TemporaryObjects<CMenu, HMENU>::Get(hMenu); }

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hHandle, nFlags, nIDNewItem, lpszNewItem);
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hHandle); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hHandle, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hHandle, nID, nFlags); }
