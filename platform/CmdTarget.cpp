// CCmdTarget: the end of every message map chain, command lookup and the
// process-wide wait cursor.
#include "CmdTarget.h"

namespace {

int g_nWaitCursorCount = 0;  // Begin calls not yet ended
HCURSOR g_hCursorBeforeWait = nullptr;

}  // namespace

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The zero nMessage stops the entry scan in FindMessageEntry and the null base stops its walk,
    // so this map matches nothing.
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const MessageMapEntry* CCmdTarget::FindMessageEntry(const MessageMap* pMap, UINT nMessage, UINT nCode,
                                                    UINT nID)
{
    // The walk goes from the given map towards its bases and the first match wins, so a nearer
    // entry hides a base's.
    for (; pMap != nullptr; pMap = pMap->pBaseMap) {
        for (const MessageMapEntry* pEntry = pMap->pEntries; pEntry->nMessage != 0; ++pEntry) {
            // Both ends of the ID range count: nID 100 with nLastID 102 takes 100, 101 and 102.
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && nID >= pEntry->nID &&
                nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode)
{
    const MessageMapEntry* pEntry =
        FindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (pEntry == nullptr)
        return FALSE;
    LRESULT lResult = 0;
    // The thunk's own return value decides the result; lResult is dropped.
    return pEntry->pfnThunk(this, MAKEWPARAM(nID, nCode), 0, &lResult);
}

void CCmdTarget::BeginWaitCursor()
{
    HCURSOR hPrevious = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // Only the outermost call saves the cursor; a nested one would save the wait cursor itself.
    if (g_nWaitCursorCount++ == 0)
        g_hCursorBeforeWait = hPrevious;
}

void CCmdTarget::EndWaitCursor()
{
    // An unmatched call must not take the count below zero, or the next BeginWaitCursor would skip
    // its save.
    if (g_nWaitCursorCount == 0)
        return;
    if (--g_nWaitCursorCount == 0) {
        ::SetCursor(g_hCursorBeforeWait != nullptr ? g_hCursorBeforeWait : ::LoadCursor(nullptr, IDC_ARROW));
        g_hCursorBeforeWait = nullptr;
    }
}
