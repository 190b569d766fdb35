#include "hosts/output/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/exit_codes.h"

namespace {
constexpr size_t OutputBufferBytes = 1 << 16;  // more than any of these commands prints
}

void PrepareStandardOutput() {
  std::signal(SIGPIPE, SIG_IGN);
  // The C library takes the size only with a buffer of the caller's.
  static char buffer[OutputBufferBytes];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

int FinishStandardOutput(const char* program, int code) {
  errno = 0;
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return code;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program, std::strerror(error != 0 ? error : EIO));
  return code == NormalExitCode ? OutputErrorCode : code;
}
