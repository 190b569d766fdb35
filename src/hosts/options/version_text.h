// What --version prints for each of the programs, in the usual form: the
// program and its version, the copyright, the licence and the warranty.
#pragma once
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

std::string VersionText(const std::string& program);

// One of CLI11's parse errors as one line of the program's own:
// "unexpected argument 'x'" for a word or option it does not take.
std::string UsageErrorText(const std::string& message);

// The command line of a tool that takes a command and its words (`pack DIR
// PICTURE...`), with -h, --help and --version answered: the words, or the
// exit code the run ends with (0 after the help or the version, what
// usageFailure returns for a line CLI11 refuses).
std::variant<std::vector<std::string>, int> ReadCommandWords(int argc, char** argv, const std::string& program,
                                                             void (*printUsage)(std::FILE*),
                                                             int (*usageFailure)(const std::string&));
