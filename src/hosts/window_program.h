// The window lives in a program of its own, roomwalk-window, so that a
// headless run never loads SDL2 and the libraries it pulls in.
#pragma once

// Replaces this process with the window program, given the same arguments;
// returns only when that cannot be started, with the exit code to end with.
int RunWindowProgram(char** argv);
