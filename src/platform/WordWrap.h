// Breaking a one-line message into the lines of a box that holds a few words a line.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// `text` in lines of at most `width` characters (UTF-8 code points), broken at spaces, a word
// longer than a line cut where the line ends; at most `lines` lines, the last ending in "…" when
// the text does not fit. Lines are joined by '\n'.
std::string WrapWords(const std::string& text, std::size_t width, std::size_t lines);

}  // namespace engine
