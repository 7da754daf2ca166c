// Base types of the class-library layer: BOOL, TRUE and FALSE.
//
// On Windows they come from <windows.h> (BOOL is a 32-bit int there), so
// code that mixes this layer with the Win32 API sees one definition.
// Elsewhere they are defined here with the same meaning: a 32-bit integer,
// non-zero for true.
#ifndef PLATFORM_PLATFORMTYPES_H
#define PLATFORM_PLATFORMTYPES_H

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // keep std::min and std::max usable
#endif
#include <windows.h>
#else
typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#endif

#endif  // PLATFORM_PLATFORMTYPES_H
