// BrenvikApp: the application object of Brenvik.
//
// A dialog-based program: InitInstance runs the main dialog modally and
// returns FALSE, so the framework ends the program when the dialog closes
// instead of starting a message pump.  The one instance is a global object.
#ifndef SIMULATOR_BRENVIKAPP_H
#define SIMULATOR_BRENVIKAPP_H

#include "ClassLibrary.h"

class BrenvikApp : public CWinApp {
public:
    BrenvikApp();
    virtual ~BrenvikApp();

    virtual BOOL InitInstance();

    DECLARE_MESSAGE_MAP()
};

#endif  // SIMULATOR_BRENVIKAPP_H
