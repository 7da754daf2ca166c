// CMenu: thin wrappers of the Win32 menu functions.
#include "Menu.h"

#include "TemporaryObjects.h"

CMenu::~CMenu()
{
    if (m_hMenu != nullptr)
        ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU hMenu) { return TemporaryObjects<CMenu, HMENU>::Get(hMenu); }

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

CString CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const
{
    CString strText;
    const int nLength = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength > 0) {
        char* pBuffer = strText.GetBuffer(nLength);
        strText.ReleaseBuffer(::GetMenuStringA(m_hMenu, nIDItem, pBuffer, nLength + 1, nFlags));
    }
    return strText;
}
