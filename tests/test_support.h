// Helpers for tests that run the real program in a directory of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// FNV-1a, as the frames, pictures and files of the tests are pinned.
inline uint32_t Fnv1a(const uint8_t* bytes, size_t count) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < count; ++i) h = (h ^ bytes[i]) * 16777619u;
  return h;
}
inline uint32_t Fnv1a(const std::string& bytes) {
  return Fnv1a(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

struct RunResult {
  int ExitCode = -1;
  std::string Out;  // standard output, byte for byte
  std::string Err;
};

// A fresh, empty directory under the system's temporary directory.
std::string MakeTempDir();

// A fresh directory holding the generated MYWALLS.DAT and GAMEPAL.DAT, and a
// SHADES.DAT built from them once per test run (copied in when withShades).
std::string MakeDataDir(bool withShades = true);
// Copies the generated sounds into the directory.
void AddSounds(const std::string& dir);

// Runs a program with the arguments in the directory, with no standard
// input. shellPrefix, when given, is shell text put before the command
// (variables, limits, a wrapper such as timeout).
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                     const std::string& shellPrefix = "");

// Runs roomwalk so.
inline RunResult RunRoomwalk(const std::vector<std::string>& args, const std::string& dir,
                             const std::string& shellPrefix = "") {
  return RunProgram(ROOMWALK_BINARY, args, dir, shellPrefix);
}

// A word quoted for the shell.
std::string ShellQuote(const std::string& s);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// Starts roomwalk in the directory, as RunRoomwalk does but without waiting,
// with every signal at its default; returns the process id.
int StartRoomwalkProcess(const std::vector<std::string>& args, const std::string& dir);
// The same for another program.
int StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& dir);
// Waits (at most a minute, then kills it) for a process from
// StartRoomwalkProcess; ExitCode is -N when signal N ended it.
RunResult FinishRoomwalkProcess(int pid, const std::string& dir);
// Waits until the condition holds, or a minute has passed; false then.
bool WaitFor(const std::function<bool()>& condition);

// Runs the body in a forked child and returns its exit code: -1 when it did
// not end within a minute (a read that hangs; it is killed then), -2 when it
// was killed by a signal.
int RunInChild(const std::function<int()>& body);

// In a child from RunInChild: makes the folder read-only for this process
// alone (a bind mount of it, read-only, in a mount namespace of its own; in
// a user namespace too when not root). False with the reason.
bool MakeFolderReadOnly(const std::string& folder, std::string& why);

// In a child from RunInChild: becomes the unprivileged user nobody when
// root, so that file permissions hold; nothing otherwise. False with the reason.
bool DropRoot(std::string& why);
