// The whole class-library layer for a Windows program in one include:
// windows, dialogs, the application, controls, drawing, menus, data
// exchange, date-times, strings and geometry.
#ifndef PLATFORM_CLASSLIBRARY_H
#define PLATFORM_CLASSLIBRARY_H

#include "App.h"
#include "CString.h"
#include "CmdTarget.h"
#include "ComboBox.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "Gdi.h"
#include "Geometry.h"
#include "HeaderCtrl.h"
#include "ImageList.h"
#include "ListCtrl.h"
#include "Menu.h"
#include "MessageMap.h"
#include "OleDateTime.h"
#include "Wnd.h"

#endif  // PLATFORM_CLASSLIBRARY_H
