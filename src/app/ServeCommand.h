// `quartet serve`: the studio's score server (src/server/) on the level files the game plays.
#pragma once

namespace quartet {

class CommandLine;
void AddServeCommand(CommandLine& cli);

}  // namespace quartet
