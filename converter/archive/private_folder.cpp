#include "archive/private_folder.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The catchable signals whose default action ends the process without a
// chance to tidy up, besides the real-time ones (see for_each_fatal_signal).
// SIGPIPE is among them: "torvelin x.tar.gz | head" loses its reader long
// before the run is over.  SIGXFSZ is not: the run ignores it, so that a
// write past a file-size limit fails as a write.  Faults of the program
// itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL) are left to their default, as
// nothing can be trusted to run after them.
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

// Calls EACH with every signal that the handler takes over.
template <typename Each>
void for_each_fatal_signal(Each each) {
  for (int s : kFatalSignals) each(s);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) each(s);
#endif
}

// The folder that the handler removes, and the handlers it replaced, by
// signal number.
const PrivateFolder *g_active = nullptr;
struct sigaction g_previous[NSIG];

void remove_files_and_folder(const PrivateFolder &folder) {
  for (const std::string &file : folder.files) unlink(file.c_str());
  rmdir(folder.path.c_str());
}

// Removes the folder, then lets the signal do what it would have done.
// unlink and rmdir are safe in a handler; the list they walk is not changed
// while these signals can arrive (see with_signals_blocked).
void on_fatal_signal(int signal_number) {
  if (g_active) remove_files_and_folder(*g_active);
  g_active = nullptr;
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

// Runs CHANGE with the fatal signals held back, so that the handler never
// sees the file list half changed.
template <typename Change>
void with_signals_blocked(Change change) {
  const sigset_t set = fatal_signal_set();
  sigset_t old;
  sigprocmask(SIG_BLOCK, &set, &old);
  change();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

bool make_private_folder(PrivateFolder *folder, std::string *error) {
  const char *tmp = getenv("TMPDIR");
  std::string base = (tmp && *tmp) ? tmp : "/tmp";
  std::string name = base + "/torvelin-XXXXXX";
  // mkdtemp makes the folder with mode 0700 under a fresh name.
  if (!mkdtemp(&name[0])) {
    *error = "CAN'T CREATE A TEMPORARY FOLDER IN " + base + ": " +
             std::strerror(errno);
    return false;
  }
  with_signals_blocked([&] {
    folder->path = name;
    folder->files.clear();
    g_active = folder;
    struct sigaction handler {};
    handler.sa_handler = on_fatal_signal;
    handler.sa_mask = fatal_signal_set();
    for_each_fatal_signal([&](int s) {
      sigaction(s, nullptr, &g_previous[s]);
      // A signal ignored or handled by whoever started us (a sanitizer, say)
      // keeps that; only the default action is taken over.
      if (g_previous[s].sa_handler == SIG_DFL) sigaction(s, &handler, nullptr);
    });
  });
  return true;
}

std::string add_private_file(PrivateFolder *folder, const std::string &name) {
  std::string path = folder->path + "/" + name;
  with_signals_blocked([&] { folder->files.push_back(path); });
  return path;
}

void remove_private_folder(PrivateFolder *folder) {
  if (folder->path.empty()) return;
  with_signals_blocked([&] {
    remove_files_and_folder(*folder);
    if (g_active == folder) {
      g_active = nullptr;
      for_each_fatal_signal(
          [](int s) { sigaction(s, &g_previous[s], nullptr); });
    }
    folder->path.clear();
    folder->files.clear();
  });
}
