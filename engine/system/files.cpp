#include "engine/system/files.h"

#include <sys/stat.h>

#include "engine/system/bounded_read.h"
#include "engine/system/trace.h"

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

void FileSystem::setLanguage(std::string code) {
    language_ = std::move(code);
}

// The language's own copy of name below a search path, or "" when it has none. A name that already
// starts with the search path ("res/snd/a.mp3" under "res") is looked up by what follows it.
std::string FileSystem::languagePath(const std::string& name) const {
    if (language_.empty()) return {};
    for (const std::string& sp : searchPaths_) {
        if (sp.empty()) continue;
        std::string rest = name;
        const std::string prefix = sp.back() == '/' ? sp : sp + "/";
        if (rest.compare(0, prefix.size(), prefix) == 0) rest = rest.substr(prefix.size());
        std::string folder = sp.front() == '/' ? sp : join(root_, sp);
        std::string candidate = join(join(folder, "lang/" + language_), rest);
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileSystem::packName(const std::string& name) const {
    std::string path = fullPath(name);
    const std::string prefix = root_.empty() || root_.back() == '/' ? root_ : root_ + "/";
    if (!prefix.empty() && path.compare(0, prefix.size(), prefix) == 0) return path.substr(prefix.size());
    return path;
}

std::string FileSystem::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string{};
    std::string candidate = languagePath(name);
    if (!candidate.empty()) return candidate;
    candidate = join(root_, name);
    if (isRegularFile(candidate)) return candidate;
    for (const std::string& sp : searchPaths_) {
        std::string folder = (!sp.empty() && sp.front() == '/') ? sp : join(root_, sp);
        candidate = join(folder, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

namespace {

// Reads a path fullPath() answered within the bound, open-first (see bounded_read.h).
template <class Buffer>
bool readFound(const std::string& fullPath, std::size_t maxBytes, Buffer& out) {
    if (fullPath.empty()) return false;
#if defined(__ANDROID__)
    // A relative name is one of the APK's assets, read where it lies in the package; it is held to
    // the same bound as a file.
    if (fullPath.front() != '/') {
        if (!sdlReadWhole(fullPath, out)) return false;
        if (out.size() <= maxBytes) return true;
        out.clear();
        return false;
    }
#endif
    return readBoundedFile(fullPath, maxBytes, out) == BoundedRead::Ok;
}

}  // namespace

bool FileSystem::readFoundText(const std::string& fullPath, std::string& out) {
    return readFound(fullPath, kMaxTextBytes, out);
}

bool FileSystem::readFoundBytes(const std::string& fullPath, std::vector<uint8_t>& out) {
    return readFound(fullPath, kMaxFileBytes, out);
}

std::string FileSystem::readText(const std::string& name) const {
    std::string out;
    if (!readFoundText(fullPath(name), out)) {
        reportMissing(name);
        return {};
    }
    return out;
}

std::vector<uint8_t> FileSystem::readBytes(const std::string& name) const {
    std::vector<uint8_t> out;
    if (!readFoundBytes(fullPath(name), out)) {
        reportMissing(name);
        return {};
    }
    return out;
}

}  // namespace wl
