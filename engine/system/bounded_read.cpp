#include "engine/system/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wl {

namespace {

template <class Buffer>
BoundedRead readInto(const std::string& path, std::size_t maxBytes, Buffer& out) {
    out.clear();
    // Non-blocking, so that opening a pipe nobody writes to returns at once; the type is checked on
    // what was opened, so the file cannot be swapped between a look and the read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return BoundedRead::Missing;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) return BoundedRead::Folder;
            if (!S_ISREG(st.st_mode)) return BoundedRead::NotRegular;
        }
        return BoundedRead::Failed;
    }
    struct stat st {};
    BoundedRead result = BoundedRead::Ok;
    if (::fstat(fd, &st) != 0) {
        result = BoundedRead::Failed;
    } else if (S_ISDIR(st.st_mode)) {
        result = BoundedRead::Folder;
    } else if (!S_ISREG(st.st_mode)) {
        result = BoundedRead::NotRegular;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result = BoundedRead::TooLarge;
    } else {
        // The size said is only a hint: a file that grows while it is read is still cut at the bound.
        out.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[16384];
        while (result == BoundedRead::Ok) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0) {
                if (errno == EINTR) continue;
                result = BoundedRead::Failed;
            } else if (n == 0) {
                break;
            } else if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
                result = BoundedRead::TooLarge;
            } else {
                out.insert(out.end(), chunk, chunk + n);
            }
        }
    }
    ::close(fd);
    if (result != BoundedRead::Ok) {
        out.clear();
        out.shrink_to_fit();
    }
    return result;
}

}  // namespace

BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    return readInto(path, maxBytes, out);
}

BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out) {
    return readInto(path, maxBytes, out);
}

const char* describeRead(BoundedRead result) {
    switch (result) {
        case BoundedRead::Ok:
            return "";
        case BoundedRead::Missing:
            return "does not exist";
        case BoundedRead::Folder:
            return "is a folder";
        case BoundedRead::NotRegular:
            return "is not a regular file";
        case BoundedRead::TooLarge:
            return "is too large";
        case BoundedRead::Failed:
            return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace wl
