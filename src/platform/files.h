// Files in the working directory, read and written as plain byte images.
#pragma once
#include <cstdint>
#include <cstdio>

// Opens a file for reading; nullptr when it cannot be opened.
std::FILE* OpenForReading(const char* name);
// The size in bytes of an open file.
int64_t FileSize(std::FILE* file);
// Reads up to count bytes; returns how many were read.
uint32_t ReadBytes(std::FILE* file, void* into, uint32_t count);
void CloseFile(std::FILE* file);
// Whether the file named first was modified later than the one named second;
// false when either cannot be examined.
bool ModifiedLater(const char* name, const char* than);

// Creates or replaces the file and writes the bytes; false when that failed.
bool WriteWholeFile(const char* name, const void* bytes, uint32_t count);
