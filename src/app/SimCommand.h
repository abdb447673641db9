// `quartet sim`: many games of the rules' model played by bots, with a summary table, a plot and
// JSON lines, so a level designer sees how a level plays.
#pragma once

namespace quartet {

class CommandLine;
void AddSimCommand(CommandLine& cli);

}  // namespace quartet
