// CCmdTarget: the root of every class that has a message map (windows and
// the application).
//
// OnCmdMsg runs the handler of a command (WM_COMMAND: a menu item, an
// accelerator or a button's notification) when this object's map has one.
// Windows try their own map first and then the application's (Wnd.cpp), so
// a command that no window handles, such as the Help button's ID_HELP,
// reaches the application object.
#ifndef PLATFORM_CMDTARGET_H
#define PLATFORM_CMDTARGET_H

#include "MessageMap.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler of command nID with notification code nCode from
    // this object's map; FALSE when there is none.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    // The wait cursor: shown by the first Begin, removed by the matching
    // last End; nested calls count.
    void BeginWaitCursor();
    void EndWaitCursor();

    // The entry for a message in a chain of maps, most derived table first,
    // or none.  Ids of messages other than WM_COMMAND and WM_NOTIFY are 0.
    static const MessageMapEntry* FindMessageEntry(const MessageMap* pMap, UINT nMessage, UINT nCode,
                                                   UINT nID);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};

#endif  // PLATFORM_CMDTARGET_H
