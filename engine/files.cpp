#include "engine/files.h"

#include <sys/stat.h>

#include "engine/bounded_read.h"
#include "engine/trace.h"

namespace wl {

namespace {

bool isRegularFile(const std::string& path) {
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

bool FileSystem::readFoundText(const std::string& fullPath, std::string& out) {
    return !fullPath.empty() && readBoundedFile(fullPath, kMaxTextBytes, out) == BoundedRead::Ok;
}

bool FileSystem::readFoundBytes(const std::string& fullPath, std::vector<uint8_t>& out) {
    return !fullPath.empty() && readBoundedFile(fullPath, kMaxFileBytes, out) == BoundedRead::Ok;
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
