/*
 * Resolves names to files and reads them whole. Both readers look the name up through fullPath and
 * load it with readWhole; on failure they report the name as it was asked for and return an empty
 * result, so to the caller an empty file and a missing one differ only in that report. On Android,
 * relative paths go to SDL's file helpers instead of stat and stdio.
 */
#include "engine/files.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/trace.h"

#if defined(__ANDROID__)
#include "engine/backends/sdl_file_read.h"
#endif

namespace wl {

namespace {

bool isRegularFile(const std::string& path) {
#if defined(__ANDROID__)
    // A relative name is one of the APK's assets, which are no files of their own.
    if (path.empty() || path.front() != '/') return sdlFileOpens(path);
#endif
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Reads the whole file; false when it cannot be opened or read.
template <class Buffer>
bool readWhole(const std::string& path, Buffer& out) {
#if defined(__ANDROID__)
    if (path.empty() || path.front() != '/') return sdlReadWhole(path, out);
#endif
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char chunk[16384];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, f);
        out.insert(out.end(), chunk, chunk + n);
        // A short read means the end of the file or an error, and only ferror tells them apart. A
        // file of exactly 16384 bytes takes a second pass, which reads 0.
        if (n < sizeof chunk) {
            ok = std::ferror(f) == 0;
            break;
        }
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

void reportMissing(const std::string& name) {
    if (Trace* t = trace()) t->missing("file", name);
}

}  // namespace

FileSystem::FileSystem(std::string root) : root_(std::move(root)) {}

void FileSystem::setRoot(std::string root) {
    root_ = std::move(root);
}

void FileSystem::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
}

// An absolute name is checked as it stands, without a search. Others are tried under the root
// first, then in the search paths in the order they were added: with root "data" and search path
// "hd", "a.png" is tried as data/a.png, then data/hd/a.png. Empty means not found.
std::string FileSystem::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string{};
    std::string candidate = join(root_, name);
    if (isRegularFile(candidate)) return candidate;
    for (const std::string& sp : searchPaths_) {
        std::string folder = (!sp.empty() && sp.front() == '/') ? sp : join(root_, sp);
        candidate = join(folder, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileSystem::readText(const std::string& name) const {
    std::string out;
    std::string path = fullPath(name);
    if (path.empty() || !readWhole(path, out)) {
        reportMissing(name);
        return {};
    }
    return out;
}

std::vector<uint8_t> FileSystem::readBytes(const std::string& name) const {
    std::vector<uint8_t> out;
    std::string path = fullPath(name);
    if (path.empty() || !readWhole(path, out)) {
        reportMissing(name);
        return {};
    }
    return out;
}

}  // namespace wl
