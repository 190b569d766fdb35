// The standard output of a command that prints and ends (help, version, a
// level's summary, a tool's report): a write that failed there (a full disk,
// a closed pipe) is an error, not a success.
#pragma once

// Called before anything is written: a closed pipe then fails the write,
// to be reported, instead of killing the process with SIGPIPE, and the
// output is kept until the end, where the reason of a failure is known.
void PrepareStandardOutput();

// Flushes standard output. When something written to it was lost: one line
// "PROGRAM: cannot write to standard output: REASON" on standard error, and
// OutputErrorCode in place of a code of success. Otherwise the code.
int FinishStandardOutput(const char* program, int code);
