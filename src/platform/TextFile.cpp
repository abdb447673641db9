// Whole-file reads that refuse what is not a regular file before reading a byte of it.
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/Format.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A symbolic link's mode matches no branch and comes back as unknown, which FileKindName words as
// "not a file the game can read".
fs::file_type TypeOfMode(mode_t mode) {
    if (S_ISREG(mode)) return fs::file_type::regular;
    if (S_ISDIR(mode)) return fs::file_type::directory;
    if (S_ISFIFO(mode)) return fs::file_type::fifo;
    if (S_ISCHR(mode)) return fs::file_type::character;
    if (S_ISBLK(mode)) return fs::file_type::block;
    if (S_ISSOCK(mode)) return fs::file_type::socket;
    return fs::file_type::unknown;
}

// Whole multiples of 1 << 20 are worded in MiB and everything else in bytes: 64 << 20 gives "64
// MiB", 1000 gives "1000 bytes".
std::string Size(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0) return FormatInt(static_cast<long long>(bytes >> 20)) + " MiB";
    return FormatInt(static_cast<long long>(bytes)) + " bytes";
}

// Owns the descriptor so that each early return of ReadTextFile closes it. Copying is deleted
// because two owners would close the same number twice. The negative result of a failed open is
// held but not closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads errno, so call it straight after the failing call, before anything else can overwrite it.
// In a return statement the message is built before the caller's Descriptor closes.
Result<std::string> Failed(const char* what) {
    return Result<std::string>::Fail(std::string(what) + std::strerror(errno));
}

}  // namespace

std::string FileKindName(fs::file_type type) {
    switch (type) {
        case fs::file_type::regular:
            return "a regular file";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::symlink:
            return "a symbolic link";
        default:
            return "not a file the game can read";
    }
}

std::string FileKindOfMode(unsigned mode) { return FileKindName(TypeOfMode(static_cast<mode_t>(mode))); }

Result<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; the descriptor is
    // only read once fstat has found a regular file, which never blocks.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return Failed("cannot be read: ");
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(file.get(), &st) != 0) return Failed("cannot be read: ");
    if (!S_ISREG(st.st_mode))
        return Result<std::string>::Fail("is " + FileKindName(TypeOfMode(st.st_mode)) +
                                         ", not a regular file");
    const std::string tooLarge = "is larger than " + Size(maxBytes) + ", the most the game reads from a file";
    // Refuses a file known to be too large before any buffer is allocated for it.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return Result<std::string>::Fail(tooLarge);

    std::string text;
    // The reported size is only a first guess. From here text.size() is the room in the buffer and
    // have counts the bytes really read.
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    // A file that grows while it is read is read only up to the cap.
    for (;;) {
        // A full buffer doubles, to at least 4096 and at most maxBytes + 1. An empty file needs
        // this too, since a read of zero bytes would look like the end. The one byte past the cap
        // tells a file of exactly maxBytes, whose next read returns 0, from a longer one, which
        // fills the buffer and is refused on the next turn.
        if (have == text.size()) {
            if (text.size() > maxBytes) return Result<std::string>::Fail(tooLarge);
            text.resize(std::min(maxBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
        }
        ssize_t got = ::read(file.get(), text.data() + have, text.size() - have);
        // A signal interrupted the read before it delivered anything, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed("cannot be read: ");
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    if (have > maxBytes) return Result<std::string>::Fail(tooLarge);
    // Drops the unused tail: a 10-byte file has grown the buffer to 4096 by the time its end is
    // seen.
    text.resize(have);
    return text;
}

}  // namespace engine
