// `quartet report`: the studio's report over the score server's store.
#pragma once

namespace quartet {

class CommandLine;
void AddReportCommand(CommandLine& cli);

}  // namespace quartet
