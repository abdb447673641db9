// A real PostgreSQL server for one test, in a scratch folder, reached over a Unix socket there (so
// tests running side by side never share a port). PostgreSQL refuses to run as root, so as root the
// cluster belongs to `nobody`; elsewhere to the user running the tests.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"

class PostgresCluster {
public:
    PostgresCluster() {
        bin_ = FindBinaries();
        if (bin_.empty()) {
            why_ = "PostgreSQL's server programs are not installed (initdb, pg_ctl)";
            return;
        }
        folder_ = dir_.Path() / "pg";
        std::filesystem::create_directories(folder_);
        if (::geteuid() == 0) {
            // The scratch folder is the test's own (0700): let nobody through to its cluster only.
            std::filesystem::permissions(dir_.Path(), std::filesystem::perms::owner_all |
                                                          std::filesystem::perms::group_exec |
                                                          std::filesystem::perms::others_exec);
            if (Run("chown nobody:nogroup '" + folder_.string() + "'") != 0) {
                why_ = "cannot give the cluster's folder to nobody";
                return;
            }
            as_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups -- ";
        }
        if (Run(as_ + "'" + bin_ + "/initdb' -D '" + Data() +
                "' -U quartet --auth=trust --no-locale -E UTF8 "
                "--no-sync > '" +
                folder_.string() + "/initdb.log' 2>&1") != 0) {
            why_ = "initdb failed (see " + folder_.string() + "/initdb.log)";
            return;
        }
        if (!Start()) why_ = "the PostgreSQL server did not start (see " + folder_.string() + "/server.log)";
    }
    ~PostgresCluster() {
        if (!why_.empty() || bin_.empty()) return;
        Run(as_ + "'" + bin_ + "/pg_ctl' -D '" + Data() + "' -m immediate stop > /dev/null 2>&1");
    }

    // Empty when the cluster is up; else why there is none.
    const std::string& why() const { return why_; }
    std::string Address() const {
        return "postgresql:///postgres?host=" + folder_.string() + "&user=quartet";
    }

    bool Start() {
        return Run(as_ + "'" + bin_ + "/pg_ctl' -D '" + Data() + "' -l '" + folder_.string() +
                   "/server.log' -w -t 30 -o \"-k '" + folder_.string() +
                   "' -c listen_addresses=''\" start "
                   "> /dev/null 2>&1") == 0;
    }
    bool Stop() {
        return Run(as_ + "'" + bin_ + "/pg_ctl' -D '" + Data() + "' -m fast -w stop > /dev/null 2>&1") == 0;
    }

private:
    static std::string FindBinaries() {
        std::error_code ec;
        std::string best;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
            const auto bin = entry.path() / "bin";
            if (std::filesystem::exists(bin / "initdb", ec) && bin.string() > best) best = bin.string();
        }
        return best;
    }
    static int Run(const std::string& command) { return std::system(command.c_str()); }
    std::string Data() const { return (folder_ / "data").string(); }

    TempDir dir_;
    std::filesystem::path folder_;
    std::string bin_;
    std::string as_;
    std::string why_;
};
