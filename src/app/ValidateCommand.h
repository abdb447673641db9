// `quartet validate [FILE|DIR]...`: checks level files and the configuration with the game's own
// validator and prints every problem, one line each.
#pragma once

namespace quartet {

class CommandLine;

void AddValidateCommand(CommandLine& cli);

}  // namespace quartet
