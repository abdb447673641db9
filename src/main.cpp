// The quartet program: sets up the process and hands the command line to the registered commands.
#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/ReplayCommand.h"
#include "app/ReportCommand.h"
#include "app/ScriptPlayer.h"
#include "app/ServeCommand.h"
#include "app/SimCommand.h"
#include "app/ValidateCommand.h"
#include "platform/Format.h"

int main(int argc, char** argv) {
    engine::UseClassicLocale();
    quartet::CommandLine cli;
    quartet::AddPrefsCommand(cli);
    quartet::AddReplayCommand(cli);
    quartet::AddServeCommand(cli);
    quartet::AddReportCommand(cli);
    quartet::AddScriptCommand(cli);
    quartet::AddSimCommand(cli);
    quartet::AddValidateCommand(cli);
    quartet::AddPlayCommand(cli);
    return cli.Run(argc, argv);
}
