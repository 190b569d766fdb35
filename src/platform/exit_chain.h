// How the program ends: through Halt, which first runs the exit chain.
#pragma once
#include <cstdint>

using ExitProc = void (*)();

// Head of the chain. A procedure joins by saving the head and making itself
// the head; Halt clears the head before each call, so a procedure that wants
// the chain to go on puts back the head it saved.
extern ExitProc ExitChain;

[[noreturn]] void Halt(int code);

// A fatal run-time error: the exit chain, then "Runtime error NNN at SSSS:OOOO."
[[noreturn]] void RunError(int code, uint16_t segment, uint16_t offset);

void ResetExitChain();
