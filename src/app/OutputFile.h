// A file a command writes where the user says (quartet sim's --json and --plot). A plain file, or
// a new one, is written beside its place and moved there whole, so it is never half-written; a
// symbolic link keeps pointing where it did and the file it names is the one replaced, with its
// permissions. A device, a pipe and "-" (standard output) are written as they stand. A folder is
// refused. Every refusal says why, from the system's own reason.
#pragma once

#include <sys/types.h>

#include <memory>
#include <ostream>
#include <string>

namespace quartet {

class OutputFile {
public:
    OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes a temporary file that was not put in place.
    ~OutputFile();

    // Looks at what `path` names, writing nothing. Empty when it can be written, else why not.
    std::string Choose(const std::string& path);
    // Whether both name one file: both standard output, one existing file or one new name.
    bool SameAs(const OutputFile& other) const;
    // "-" or a path to the program's own standard output.
    bool WritesToStandardOutput() const { return kind_ == Kind::Standard; }
    // Empty when open, else why not. A pipe without a reader waits here; a signal ends the wait.
    std::string Open(std::ostream& standardOut);
    std::ostream& stream() { return *stream_; }
    // Puts what was written in place: empty, or why it could not be.
    std::string Commit();

private:
    enum class Kind { None, Standard, Direct, Replaced };
    class Writer;

    void Discard();

    Kind kind_ = Kind::None;
    std::string path_;    // as given
    std::string target_;  // Replaced: the file that ends up written, with every link followed
    std::string temp_;    // Replaced: the file written meanwhile
    bool exists_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    mode_t mode_ = 0;
    bool append_ = false;  // a descriptor of this process (/dev/fd/N): after what it holds
    int fd_ = -1;
    std::unique_ptr<Writer> writer_;
    std::unique_ptr<std::ostream> own_;
    std::ostream* stream_ = nullptr;
};

}  // namespace quartet
