// os_platform.h — the facts of the platform the program is built for, as
// constants that the stages test like any other value.
#ifndef CONVERTER_OS_OS_PLATFORM_H
#define CONVERTER_OS_OS_PLATFORM_H

#if defined(_WIN32)
constexpr bool kWindowsBuild = true;
#else
constexpr bool kWindowsBuild = false;
#endif

// The separator the platform writes between a folder and a file.
constexpr char kPathSeparator = kWindowsBuild ? '\\' : '/';

// The characters that end a path's folder part: both slashes everywhere
// (transfers are named from other systems too), and a drive's colon on
// Windows (C:4711).
constexpr const char *kFolderEnds = kWindowsBuild ? "/\\:" : "/\\";

#endif
