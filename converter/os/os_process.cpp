#include "os/os_process.h"

#include <algorithm>
#include <csignal>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

void ignore_file_size_signal() {
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

#if defined(_WIN32)

// The Windows console's standard handles are not descriptors that a file
// opened later could take.
void open_missing_standard_streams() {}

namespace {

// What the console's control handler removes (Ctrl+C, Ctrl+Break, the
// window closed), guarded: the handler runs on a thread of its own.
std::vector<std::string> g_removals;
CRITICAL_SECTION g_guard;
bool g_installed = false;

BOOL WINAPI on_console_control(DWORD) {
  EnterCriticalSection(&g_guard);
  // Files first, then folders; a file still open was opened to allow this
  // (FILE_SHARE_DELETE) and goes when it is closed, as the process ends.
  for (const std::string &path : g_removals) DeleteFileA(path.c_str());
  for (const std::string &path : g_removals) RemoveDirectoryA(path.c_str());
  LeaveCriticalSection(&g_guard);
  return FALSE;  // and the process ends as it would have
}

}  // namespace

void remove_on_fatal_signal(const std::string &path, bool) {
  if (!g_installed) {
    InitializeCriticalSection(&g_guard);
    SetConsoleCtrlHandler(on_console_control, TRUE);
    g_installed = true;
  }
  EnterCriticalSection(&g_guard);
  g_removals.push_back(path);
  LeaveCriticalSection(&g_guard);
}

void keep_on_fatal_signal(const std::string &path) {
  if (!g_installed) return;
  EnterCriticalSection(&g_guard);
  g_removals.erase(std::remove(g_removals.begin(), g_removals.end(), path),
                   g_removals.end());
  LeaveCriticalSection(&g_guard);
}

#else

void open_missing_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the one just found closed.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) close(null);
  }
}

namespace {

// The catchable signals whose default action ends the process without a
// chance to tidy up, besides the real-time ones (see for_each_fatal_signal).
// SIGPIPE is among them: "torvelin x.tar.gz | head" loses its reader long
// before the run is over.  SIGXFSZ is not: the run ignores it.
const int kFatalSignals[] = {
    SIGHUP,    SIGINT,    SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGABRT, SIGTRAP, SIGSYS,
#if defined(SIGPOLL)
    SIGPOLL,
#endif
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
#if defined(SIGPWR)
    SIGPWR,
#endif
};

template <typename Each>
void for_each_fatal_signal(Each each) {
  for (int s : kFatalSignals) each(s);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) each(s);
#endif
}

struct Removal {
  std::string path;
  bool folder;
};

// What the handler removes.  The handlers, once installed, stay: with
// nothing to remove, they let the signal take its course at once.
std::vector<Removal> g_removals;
bool g_installed = false;

// Removes what is registered, then lets the signal do what it would have
// done.  unlink and rmdir are safe in a handler; the list is not changed
// while these signals can arrive (with_signals_blocked).
void on_fatal_signal(int signal_number) {
  for (const Removal &r : g_removals)
    if (!r.folder) unlink(r.path.c_str());
  for (const Removal &r : g_removals)
    if (r.folder) rmdir(r.path.c_str());
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal_number, &plain, nullptr);
  raise(signal_number);
}

sigset_t fatal_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for_each_fatal_signal([&](int s) { sigaddset(&set, s); });
  return set;
}

template <typename Change>
void with_signals_blocked(Change change) {
  const sigset_t set = fatal_signal_set();
  sigset_t old;
  sigprocmask(SIG_BLOCK, &set, &old);
  change();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

void remove_on_fatal_signal(const std::string &path, bool folder) {
  with_signals_blocked([&] {
    g_removals.push_back(Removal{path, folder});
    if (g_installed) return;
    struct sigaction handler {};
    handler.sa_handler = on_fatal_signal;
    handler.sa_mask = fatal_signal_set();
    for_each_fatal_signal([&](int s) {
      struct sigaction previous {};
      sigaction(s, nullptr, &previous);
      // A signal ignored or handled by whoever started us (a sanitizer, say)
      // keeps that; only the default action is taken over.
      if (previous.sa_handler == SIG_DFL) sigaction(s, &handler, nullptr);
    });
    g_installed = true;
  });
}

void keep_on_fatal_signal(const std::string &path) {
  with_signals_blocked([&] {
    g_removals.erase(std::remove_if(g_removals.begin(), g_removals.end(),
                                    [&](const Removal &r) {
                                      return r.path == path;
                                    }),
                     g_removals.end());
  });
}

#endif
