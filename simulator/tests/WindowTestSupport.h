// Real windows for the controls' in-process tests under Wine: a top-level
// parent with an object (so that notifications and WM_DRAWITEM are
// reflected) and a report list inside it.
#ifndef SIMULATOR_TESTS_WINDOWTESTSUPPORT_H
#define SIMULATOR_TESTS_WINDOWTESTSUPPORT_H

#include <commctrl.h>

#include <vector>

#include "ClassLibrary.h"

class TestParent : public CWnd {
public:
    TestParent()
    {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        SubclassWindow(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                         ::GetModuleHandleA(nullptr), nullptr));
    }
    ~TestParent() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }

    // A report list child with nColumns columns "C0", "C1", ... of 60
    // pixels and the rows given, cell texts by row and column.
    HWND AddList(int nColumns, const std::vector<std::vector<const char*>>& rows,
                 DWORD dwStyle = LVS_REPORT | LVS_SHOWSELALWAYS)
    {
        HWND hList = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 380, 280,
                                       m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1005)),
                                       ::GetModuleHandleA(nullptr), nullptr);
        for (int c = 0; c < nColumns; ++c) {
            char szHeading[8];
            wsprintfA(szHeading, "C%d", c);
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            column.pszText = szHeading;
            column.cx = 60;
            column.iSubItem = c;
            ::SendMessageA(hList, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c),
                           reinterpret_cast<LPARAM>(&column));
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            LVITEMA item = {};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = static_cast<int>(r);
            item.pszText = const_cast<char*>(rows[r][0]);
            item.lParam = static_cast<LPARAM>(100 + r);
            ::SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            for (size_t c = 1; c < rows[r].size(); ++c) {
                item.mask = LVIF_TEXT;
                item.iSubItem = static_cast<int>(c);
                item.pszText = const_cast<char*>(rows[r][c]);
                ::SendMessageA(hList, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            }
        }
        return hList;
    }
};

#endif  // SIMULATOR_TESTS_WINDOWTESTSUPPORT_H
