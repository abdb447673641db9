// `quartet prefs`: reads and edits the stored preferences from the command line.
#pragma once

namespace quartet {

class CommandLine;

void AddPrefsCommand(CommandLine& cli);

}  // namespace quartet
