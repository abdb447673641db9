// Whether a cell of the board holds a group.
#pragma once

namespace quartet {

enum class CellType { Empty = 0, HasJelly = 1 };

}  // namespace quartet
