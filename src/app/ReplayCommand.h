// `quartet replay CODE`: checks a replay code by playing it on the rules' model and prints what
// the game came to, as JSON.
#pragma once

namespace quartet {

class CommandLine;
void AddReplayCommand(CommandLine& cli);

}  // namespace quartet
