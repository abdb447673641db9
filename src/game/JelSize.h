// How much of its cell a piece covers: a quarter, a half or all of it.
#pragma once

namespace quartet {

enum class JelSize { mini = 0, stick = 1, full = 2 };

}  // namespace quartet
