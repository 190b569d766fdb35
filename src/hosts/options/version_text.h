// What --version prints for each of the programs, in the usual form: the
// program and its version, the copyright, the licence and the warranty.
#pragma once
#include <string>

std::string VersionText(const std::string& program);

// One of CLI11's parse errors as one line of the program's own:
// "unexpected argument 'x'" for a word or option it does not take.
std::string UsageErrorText(const std::string& message);
