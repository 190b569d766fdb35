// Files read and written as plain byte images.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Opens a regular file for reading; nullptr when it cannot be opened, with
// the reason in problem when one is given. A FIFO or a device is refused
// without waiting on it: reading one could block or never end. errno tells
// why it failed (EISDIR or ENODEV for what is not a regular file).
std::FILE* OpenForReading(const char* name, std::string* problem = nullptr);
// The size in bytes of an open file.
int64_t FileSize(std::FILE* file);
// Reads up to count bytes; returns how many were read.
uint32_t ReadBytes(std::FILE* file, void* into, uint32_t count);
void CloseFile(std::FILE* file);
// Whether the file named first was modified later than the one named second;
// false when either cannot be examined.
bool ModifiedLater(const char* name, const char* than);

// Reads a whole regular file of at most maxBytes; false with the reason in
// problem otherwise.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& text, std::string& problem);

// Writes the bytes to what stands at path. A regular file (or none) is
// replaced whole: a temporary in the same folder, then a rename, so that a
// reader sees the old file or the whole new one. A symbolic link is followed
// and its target written so. Anything else (a FIFO, a device) is opened and
// written in place, never renamed over; a FIFO without a reader and a folder
// are refused. False, with the system's reason, when that failed; no
// temporary is left behind then.
bool ReplaceFile(const std::string& path, const void* bytes, size_t count, std::string& problem);

// Writes all the bytes to fd, through interruptions and short writes; false
// with the system's reason (a device that takes nothing: no space) if not.
bool WriteAll(int fd, const void* bytes, size_t count, std::string& problem);

// Where an output named path goes, as ReplaceFile decides it: the path that
// its links lead to, and whether what stands there is a regular file or
// nothing (replaced whole then) or something else (written in place). False
// with the reason for a folder or links that lead nowhere (a loop).
struct OutputPlace {
  std::string Path;
  bool Replaced = true;
};
bool FindOutputPlace(const std::string& path, OutputPlace& place, std::string& problem);

// The mkstemp pattern of a temporary beside path, one that
// RemoveDeadRunsTemporaries knows once its process is gone.
std::string TemporaryBeside(const std::string& path);

// Removes the temporaries that ReplaceFile left in the folder in runs that
// ended before their rename (killed, or the machine stopped).
void RemoveDeadRunsTemporaries(const std::string& folder);

// Makes the folder (and its parents) when missing and makes sure that files
// can be created in it; false with the reason otherwise.
bool MakeWritableFolder(const std::string& path, std::string& problem);
