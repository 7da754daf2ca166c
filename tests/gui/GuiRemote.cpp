// Reading the controls of another process: the structures a message needs
// are written into memory of that process, the message is sent, and the
// answer is read back.
#include "GuiDriver.h"

namespace gui {

namespace {

const size_t kTextCapacity = 1024;

LRESULT Send(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR dwResult = 0;
    if (!::SendMessageTimeoutA(hWnd, nMessage, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &dwResult))
        return 0;
    return static_cast<LRESULT>(dwResult);
}

// The text that message nMessage for index nIndex writes through an item
// structure (LVITEMA, HDITEMA) whose other fields are set: the structure
// and the text buffer are laid out in the window's process as [item][text].
template <class Item>
std::string RemoteItemText(HWND hWnd, UINT nMessage, int nIndex, Item item)
{
    RemoteBuffer buffer(hWnd, sizeof item + kTextCapacity);
    item.cchTextMax = static_cast<int>(kTextCapacity);
    item.pszText = reinterpret_cast<char*>(buffer.Param(sizeof item));
    char szText[kTextCapacity] = "";
    if (!buffer.Write(&item, sizeof item) || !buffer.Write(szText, 1, sizeof item))
        return std::string();
    Send(hWnd, nMessage, static_cast<WPARAM>(nIndex), buffer.Param());
    if (!buffer.Read(szText, kTextCapacity, sizeof item))
        return std::string();
    szText[kTextCapacity - 1] = '\0';
    return szText;
}

// The rectangle that message nMessage for index nIndex writes over rcIn,
// which it reads first (LVM_GETITEMRECT takes its LVIR_ code in `left`).
bool RemoteRect(HWND hWnd, UINT nMessage, int nIndex, RECT rcIn, RECT* pRect)
{
    RemoteBuffer buffer(hWnd, sizeof(RECT));
    return buffer.Write(&rcIn, sizeof rcIn) &&
           Send(hWnd, nMessage, static_cast<WPARAM>(nIndex), buffer.Param()) != 0 &&
           buffer.Read(pRect, sizeof *pRect);
}

}  // namespace

RemoteBuffer::RemoteBuffer(HWND hWndOfProcess, size_t nSize) : m_hProcess(nullptr), m_pAddress(nullptr)
{
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWndOfProcess, &dwProcessId);
    m_hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcessId);
    if (m_hProcess != nullptr)
        m_pAddress = ::VirtualAllocEx(m_hProcess, nullptr, nSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer()
{
    if (m_pAddress != nullptr)
        ::VirtualFreeEx(m_hProcess, m_pAddress, 0, MEM_RELEASE);
    if (m_hProcess != nullptr)
        ::CloseHandle(m_hProcess);
}

bool RemoteBuffer::Write(const void* pData, size_t nSize, size_t nOffset)
{
    SIZE_T nWritten = 0;
    return m_pAddress != nullptr &&
           ::WriteProcessMemory(m_hProcess, static_cast<char*>(m_pAddress) + nOffset, pData, nSize,
                                &nWritten) &&
           nWritten == nSize;
}

bool RemoteBuffer::Read(void* pData, size_t nSize, size_t nOffset) const
{
    SIZE_T nRead = 0;
    return m_pAddress != nullptr &&
           ::ReadProcessMemory(m_hProcess, static_cast<char*>(m_pAddress) + nOffset, pData, nSize, &nRead) &&
           nRead == nSize;
}

int ListViewItemCount(HWND hList) { return static_cast<int>(Send(hList, LVM_GETITEMCOUNT, 0, 0)); }

std::string ListViewItemText(HWND hList, int nItem, int nSubItem)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    return RemoteItemText(hList, LVM_GETITEMTEXTA, nItem, item);
}

std::vector<std::vector<std::string>> ListViewTable(HWND hList, int nColumns)
{
    std::vector<std::vector<std::string>> table;
    const int nRows = ListViewItemCount(hList);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        std::vector<std::string> row;
        for (int nColumn = 0; nColumn < nColumns; ++nColumn)
            row.push_back(ListViewItemText(hList, nRow, nColumn));
        table.push_back(row);
    }
    return table;
}

LPARAM ListViewItemData(HWND hList, int nItem)
{
    RemoteBuffer buffer(hList, sizeof(LVITEMA));
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    if (!buffer.Write(&item, sizeof item))
        return 0;
    Send(hList, LVM_GETITEMA, 0, buffer.Param());
    buffer.Read(&item, sizeof item);
    return item.lParam;
}

UINT ListViewItemState(HWND hList, int nItem, UINT nMask)
{
    return static_cast<UINT>(Send(hList, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

bool SetListViewItemState(HWND hList, int nItem, UINT nState, UINT nMask)
{
    RemoteBuffer buffer(hList, sizeof(LVITEMA));
    LVITEMA item = {};
    item.state = nState;
    item.stateMask = nMask;
    return buffer.Write(&item, sizeof item) &&
           Send(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), buffer.Param()) != 0;
}

bool ListViewItemRect(HWND hList, int nItem, int nCode, RECT* pRect)
{
    return RemoteRect(hList, LVM_GETITEMRECT, nItem, RECT{nCode, 0, 0, 0}, pRect);
}

HWND ListViewHeader(HWND hList) { return reinterpret_cast<HWND>(Send(hList, LVM_GETHEADER, 0, 0)); }

int HeaderItemCount(HWND hHeader) { return static_cast<int>(Send(hHeader, HDM_GETITEMCOUNT, 0, 0)); }

std::string HeaderItemText(HWND hHeader, int nIndex)
{
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    return RemoteItemText(hHeader, HDM_GETITEMA, nIndex, item);
}

std::vector<std::string> HeaderTexts(HWND hHeader)
{
    std::vector<std::string> texts;
    const int nCount = HeaderItemCount(hHeader);
    for (int i = 0; i < nCount; ++i)
        texts.push_back(HeaderItemText(hHeader, i));
    return texts;
}

bool HeaderItemRect(HWND hHeader, int nIndex, RECT* pRect)
{
    return RemoteRect(hHeader, HDM_GETITEMRECT, nIndex, RECT{0, 0, 0, 0}, pRect);
}

POINT HeaderItemCentre(HWND hHeader, int nIndex)
{
    RECT rc = {0, 0, 0, 0};
    if (!HeaderItemRect(hHeader, nIndex, &rc))
        return {0, 0};
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

bool ClickHeaderItem(HWND hHeader, int nIndex, bool bRightButton)
{
    if (nIndex < 0 || nIndex >= HeaderItemCount(hHeader))
        return false;
    POINT pt = HeaderItemCentre(hHeader, nIndex);
    RECT rcHeader = {0, 0, 0, 0};
    ::GetClientRect(hHeader, &rcHeader);
    // The list moves its header with its horizontal scrolling.
    RECT rcList = {0, 0, 0, 0};
    HWND hList = ::GetParent(hHeader);
    ::GetClientRect(hList, &rcList);
    POINT ptOnList = pt;
    ::MapWindowPoints(hHeader, hList, &ptOnList, 1);
    if (ptOnList.x < rcList.left + 4 || ptOnList.x >= rcList.right - 4) {
        Send(hList, LVM_SCROLL, static_cast<WPARAM>(ptOnList.x - (rcList.left + rcList.right) / 2), 0);
        pt = HeaderItemCentre(hHeader, nIndex);
    }
    return SendClick(hHeader, pt.x, pt.y, bRightButton);
}

int ComboBoxCount(HWND hCombo) { return static_cast<int>(Send(hCombo, CB_GETCOUNT, 0, 0)); }
int ComboBoxSelection(HWND hCombo) { return static_cast<int>(Send(hCombo, CB_GETCURSEL, 0, 0)); }

std::string ComboBoxText(HWND hCombo, int nIndex)
{
    // Wine carries CB_GETLBTEXT between processes in its own way, which
    // neither a remote nor a local buffer survives; WM_GETTEXT it carries
    // faithfully.  So the entry is selected for a moment and the combo box's
    // text read, and the selection is put back (CB_SETCURSEL notifies
    // nobody).
    if (nIndex < 0 || nIndex >= ComboBoxCount(hCombo))
        return std::string();
    const int nSelection = ComboBoxSelection(hCombo);
    Send(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    char szText[kTextCapacity] = "";
    DWORD_PTR dwLength = 0;
    ::SendMessageTimeoutA(hCombo, WM_GETTEXT, kTextCapacity, reinterpret_cast<LPARAM>(szText),
                          SMTO_ABORTIFHUNG, 10000, &dwLength);
    Send(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nSelection), 0);
    szText[kTextCapacity - 1] = '\0';
    return szText;
}

}  // namespace gui
