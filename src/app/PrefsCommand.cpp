// `quartet prefs get KEY | set-int KEY N | set-string KEY TEXT | delete KEY | list | clear`,
// working on the same store the game uses.
#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/CommandLine.h"
#include "platform/Format.h"
#include "platform/PrefStore.h"

namespace quartet {

namespace {

constexpr const char* kUsage =
    "usage: quartet prefs [--data-dir DIR] get KEY | set-int KEY N | set-string KEY TEXT | delete KEY | list "
    "| "
    "clear";

struct PrefsArgs {
    CLI::App* get = nullptr;
    CLI::App* setInt = nullptr;
    CLI::App* setString = nullptr;
    CLI::App* erase = nullptr;
    CLI::App* list = nullptr;
    CLI::App* clear = nullptr;
    std::string key;
    std::string number;
    std::string text;
};

// The form `list` and `get` print: integers bare, strings quoted as JSON so "5" differs from 5.
std::string Show(const engine::PrefValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return engine::FormatInt(*i);
    return nlohmann::json(std::get<std::string>(value))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A key is printed as it stands unless it holds what would break the line or read as a quoted
// key (control characters, a quote, a backslash); then it is quoted as values are.
std::string ShowKey(const std::string& key) {
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') return Show(engine::PrefValue{key});
    return key;
}

int RunPrefs(const PrefsArgs& args, const GlobalOptions& globals, std::ostream& out, std::ostream& err) {
    auto store = engine::OpenPrefStore(globals.ResolvedDataDir());
    const auto* memory = dynamic_cast<const engine::MemoryPrefBackend*>(&store->Backend());
    const bool reading = args.get->parsed() || args.list->parsed();
    // A store that can be read but not written (one another running Quartet holds, read without
    // taking its lock) is still shown as it stands.
    if (memory && (memory->ReadFrom().empty() || !reading)) {
        const std::string& why = store->NotKeptWhy();
        err << "quartet prefs: the preference store could not be opened"
            << (memory->ReadFrom().empty() ? "" : " for writing") << (why.empty() ? "" : " (" + why + ")")
            << "; nothing was " << (memory->ReadFrom().empty() ? "read or " : "") << "written\n";
        return 1;
    }
    if (args.get->parsed()) {
        auto it = store->All().find(args.key);
        if (it == store->All().end()) {
            err << "quartet prefs get: no key \"" << args.key << "\" in " << store->Backend().Describe()
                << "\n";
            return 1;
        }
        out << Show(it->second) << "\n";
        return 0;
    }
    if (args.list->parsed()) {
        for (const auto& [key, value] : store->All()) out << ShowKey(key) << "\t" << Show(value) << "\n";
        return 0;
    }
    if (args.setInt->parsed()) store->SetInt(args.key, *engine::ParseInt(args.number));
    if (args.setString->parsed()) store->SetString(args.key, args.text);
    if (args.erase->parsed()) store->DeleteKey(args.key);
    if (args.clear->parsed()) store->DeleteAll();
    store->Flush();
    if (store->HasPendingWrites()) {
        err << "quartet prefs: the change was not saved\n";
        return 1;
    }
    return 0;
}

}  // namespace

void AddPrefsCommand(CommandLine& cli) {
    auto args = std::make_shared<PrefsArgs>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& prefs = cli.AddCommand("prefs", "Read or change the stored preferences", kUsage,
                                     [args, &globals](std::ostream& out, std::ostream& err) {
                                         return RunPrefs(*args, globals, out, err);
                                     });
    prefs.add_option("--data-dir", globals.dataDir, "Folder of the stored preferences")->type_name("DIR");
    prefs.require_subcommand(1);

    auto withKey = [&](const char* name, const char* description) {
        CLI::App* sub = prefs.add_subcommand(name, description);
        sub->add_option("KEY", args->key, "The key")->required();
        sub->fallthrough();
        return sub;
    };
    args->get = withKey("get", "Print the value of KEY");
    args->setInt = withKey("set-int", "Store the integer N under KEY");
    args->setInt->add_option("N", args->number, "A whole number in the 32-bit range")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                return engine::ParseInt(text) ? std::string() : "'" + text + "' is not a 32-bit whole number";
            },
            "INT"));
    args->setString = withKey("set-string", "Store TEXT under KEY");
    args->setString->add_option("TEXT", args->text, "Any text")->required();
    args->erase = withKey("delete", "Remove KEY");
    args->list = prefs.add_subcommand("list", "Print every key and its value, one per line");
    args->list->fallthrough();
    args->clear = prefs.add_subcommand("clear", "Remove every key");
    args->clear->fallthrough();
}

}  // namespace quartet
