// A fresh folder under the system temp folder for one test, removed with everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ScratchFolder.h"

class TempDir {
public:
    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::string operator/(const std::string& name) const { return (Path() / name).string(); }

    // Writes a file (creating its folders) and returns its path.
    std::string Write(const std::string& name, const std::string& content) const {
        std::filesystem::path file = Path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    engine::ScratchFolder folder_{"quartet-test"};
};
