// Preloaded into a program by the tests: the process is killed at its Nth
// rename (ROOMWALK_STOP_AT_RENAME=N), before the rename happens, as a
// signal or a power cut between two renames would stop it.
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  static int calls = 0;
  const char* stopAt = std::getenv("ROOMWALK_STOP_AT_RENAME");
  if (stopAt != nullptr && ++calls == std::atoi(stopAt)) kill(getpid(), SIGKILL);
  return real(from, to);
}
