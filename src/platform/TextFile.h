// Reading a whole file the game is given to read (a level, the configuration): only a regular
// file, never more than a set size, and never by an open that can wait (a FIFO with no writer).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace engine {

// The most the game reads from one text file: far above any level a designer writes, far below
// what would exhaust memory once parsed.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} << 20;

// "a FIFO", "a folder", "a character device", ... for what is not a regular file.
std::string FileKindName(std::filesystem::file_type type);
// The same for the st_mode of a stat.
std::string FileKindOfMode(unsigned mode);

// The file's bytes, or why not as a phrase to follow its path: "is a FIFO, not a regular file",
// "is larger than 64 MiB, the most the game reads from a file", "cannot be read: <why>".
Result<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace engine
