// Writing a user-named output file: choosing how from what the path names, a stream over the file
// descriptor that keeps the system's reason for a failed write, and the move into place.
#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <streambuf>

#include "platform/Format.h"

namespace quartet {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The path a symbolic link names, relative to the link's folder.
std::string LinkTarget(const std::string& link, std::string& problem) {
    std::array<char, PATH_MAX> buffer{};
    // readlink writes no terminating zero, so the string below is built from the returned length.
    ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size() - 1);
    if (n < 0) {
        problem = Reason(errno);
        return "";
    }
    std::string target(buffer.data(), static_cast<std::size_t>(n));
    if (target.front() == '/') return target;
    std::filesystem::path folder = std::filesystem::path(link).parent_path();
    // A relative target counts from the link's own folder: `out/a` pointing to `b` gives `out/b`.
    return (folder.empty() ? std::filesystem::path(target) : folder / target).string();
}

std::string RealPath(const std::string& path, std::string& problem) {
    // Given a null buffer, realpath allocates the result, which is freed once copied.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        problem = Reason(errno);
        return "";
    }
    std::string out(real);
    std::free(real);
    return out;
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as `a.txt` has no parent, so its folder is the current one.
    return folder.empty() ? "." : folder;
}

}  // namespace

// A stream buffer that writes to a descriptor and remembers the first error.
class OutputFile::Writer : public std::streambuf {
public:
    explicit Writer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    int error() const { return error_; }

protected:
    // Runs when the 65536-byte buffer is full: it empties the buffer, then stores the character
    // that did not fit. An eof argument only drains, and not_eof turns it into a value that does
    // not read as failure.
    int_type overflow(int_type c) override {
        if (Drain() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain(); }

private:
    // Repeats after short writes and interrupted calls until all is written or an error occurs.
    // The first error sticks: later calls write nothing and return -1.
    int Drain() {
        const char* from = pbase();
        while (from < pptr() && error_ == 0) {
            ssize_t n = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
            if (n > 0)
                from += n;
            else if (n < 0 && errno != EINTR)
                error_ = errno;
        }
        // The buffer is emptied after a failure too, so the unsent bytes are dropped.
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0 ? 0 : -1;
    }

    // Borrowed: OutputFile opens and closes the descriptor.
    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

OutputFile::OutputFile() = default;
OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
    // The stream goes before the buffer it points to.
    own_.reset();
    writer_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // temp_ is set only while an uncommitted temporary file exists, so dropping an unfinished
    // output leaves the target as it was. After a successful Commit this has nothing to remove.
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

// Decides how the path will be written and returns an empty string, or the reason it cannot be. It
// opens and creates nothing; Open acts on the kind, target and mode kept here.
std::string OutputFile::Choose(const std::string& path) {
    path_ = path;
    if (path == "-") {
        kind_ = Kind::Standard;
        return "";
    }
    if (path.empty()) return "it names no file";
    struct stat st {};
    // stat follows links, so these facts describe the file at the end of the chain.
    if (::stat(path.c_str(), &st) == 0) {
        exists_ = true;
        device_ = st.st_dev;
        inode_ = st.st_ino;
        struct stat out {};
        // The same device and inode mean the path is where standard output already goes, so it is
        // written through that stream and not replaced underneath it.
        if (::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == st.st_dev && out.st_ino == st.st_ino) {
            kind_ = Kind::Standard;
            return "";
        }
        if (S_ISDIR(st.st_mode)) return "it is a folder";
        // A device or pipe has to be written in place; a rename would put a plain file where it
        // was.
        if (!S_ISREG(st.st_mode)) {
            kind_ = Kind::Direct;
            return "";
        }
        // A descriptor this process holds (/dev/fd/N, /proc/self/fd/N) is written through, after
        // what it holds: replacing the file would take it from whoever opened it.
        std::string link = path, problem;
        for (int hop = 0; hop < 40; ++hop) {
            // Resolving the folder reveals a descriptor path under any spelling, since `/dev/fd`
            // leads into `/proc` on Linux. Each link of the chain is tested, because any of them
            // may be the one that enters it.
            std::string folder = RealPath(FolderOf(link), problem);
            if (folder.rfind("/proc/", 0) == 0) {
                kind_ = Kind::Direct;
                append_ = true;
                return "";
            }
            struct stat ls {};
            if (::lstat(link.c_str(), &ls) != 0 || !S_ISLNK(ls.st_mode)) break;
            link = LinkTarget(link, problem);
            if (link.empty()) return problem;
        }
        // Fully resolved, so the later rename replaces the file itself and leaves links to it
        // standing.
        target_ = RealPath(path, problem);
        if (target_.empty()) return problem;
        // Keeps the permission bits with setuid, setgid and sticky, and drops the file type; Open
        // gives them to the replacement.
        mode_ = st.st_mode & 07777;
        kind_ = Kind::Replaced;
        return "";
    }
    // errno still comes from the stat above. Only ENOENT means the file may be new.
    if (errno != ENOENT) return Reason(errno);
    // A new file; through a link that names none yet, at the name the link gives.
    std::string file = path, problem;
    for (int hop = 0;; ++hop) {
        struct stat ls {};
        if (::lstat(file.c_str(), &ls) != 0 || !S_ISLNK(ls.st_mode)) break;
        // A loop of links would not end by itself, so after 40 followed links it is reported as
        // ELOOP.
        if (hop == 40) return Reason(ELOOP);
        file = LinkTarget(file, problem);
        if (file.empty()) return problem;
    }
    const std::string name = std::filesystem::path(file).filename().string();
    // A path ending in a slash has an empty file name.
    if (name.empty() || name == "." || name == "..") return "it names a folder, not a file";
    const std::string folder = RealPath(FolderOf(file), problem);
    if (folder.empty()) return "its folder " + FolderOf(file) + " cannot be used: " + problem;
    // An absolute folder plus the name, so two spellings of the same new file compare equal in
    // SameAs.
    target_ = (std::filesystem::path(folder) / name).string();
    kind_ = Kind::Replaced;
    return "";
}

// Existing files match by device and inode, so hard links count as the same. New files have no
// inode yet and match by target path; an existing and a new one differ.
bool OutputFile::SameAs(const OutputFile& other) const {
    if (kind_ == Kind::Standard || other.kind_ == Kind::Standard) return kind_ == other.kind_;
    if (exists_ && other.exists_) return device_ == other.device_ && inode_ == other.inode_;
    return !exists_ && !other.exists_ && target_ == other.target_;
}

std::string OutputFile::Open(std::ostream& standardOut) {
    if (kind_ == Kind::Standard) {
        stream_ = &standardOut;
        return "";
    }
    if (kind_ == Kind::Direct) {
        // O_NOCTTY keeps a terminal from becoming the controlling one, and O_APPEND puts the
        // output after what the descriptor's file already holds.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (append_ ? O_APPEND : 0));
    } else {
        // Placed beside the target because rename works only within one file system: `out.json` in
        // process 123 goes through `out.json.part-123`.
        temp_ = target_ + ".part-" + engine::FormatInt(static_cast<long long>(::getpid()));
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Forgotten when the open fails, so Discard does not delete a file this object did not
        // open.
        if (fd_ < 0) temp_.clear();
        if (fd_ >= 0 && exists_) (void)::fchmod(fd_, mode_);
    }
    if (fd_ < 0) return Reason(errno);
    writer_ = std::make_unique<Writer>(fd_);
    own_ = std::make_unique<std::ostream>(writer_.get());
    stream_ = own_.get();
    return "";
}

std::string OutputFile::Commit() {
    if (kind_ == Kind::Standard) {
        stream_->flush();
        return *stream_ ? "" : "standard output could not be written";
    }
    // The order matters: flush hands the last bytes to the system, fsync puts them on disk, and
    // only then does the rename show them under the target's name. A failure at any step skips the
    // rename.
    own_->flush();
    int error = writer_->error();
    if (error == 0 && kind_ == Kind::Replaced && ::fsync(fd_) != 0) error = errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    // Cleared even if close reported an error, so Discard does not close the number again.
    fd_ = -1;
    if (error == 0 && kind_ == Kind::Replaced && ::rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) {
        // The error was saved earlier because the calls in Discard may change errno.
        Discard();
        return Reason(error);
    }
    // The temporary name is gone after the rename, so the destructor must not unlink it.
    temp_.clear();
    return "";
}

}  // namespace quartet
