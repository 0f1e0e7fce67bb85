#include "engine/system/settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/system/bounded_read.h"
#include "engine/system/trace.h"

namespace wl {

namespace {

// The format this version writes; a store of a later one is some newer version's.
constexpr int kFormat = 1;
// Symlinks followed to find the file a write goes to, as the system's own limit for a path.
constexpr int kMaxLinks = 40;
// Names tried for a damaged store: ".corrupt", then ".corrupt.1" up to this.
constexpr int kMaxAsideNames = 10000;

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& folder) {
    if (folder.empty() || folder == "." || folder == "/") return true;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (!makeFolders(folderOf(folder))) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool fsyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The file a store path stands for: its symlinks followed, so that a write replaces the file the link
// points to and the link stays. "" when the links go round in a loop.
std::string resolveLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) return {};
        target.resize(static_cast<size_t>(n));
        path = target[0] == '/' ? target : folderOf(path) + "/" + target;
    }
    return {};
}

// Moves path to newPath unless something is there already. A hard link cannot replace a name, so
// nothing set aside before is lost; where the file system has no hard links, look before the rename.
// (renameat2's no-replace flag would do it in one call, but not every C library the game builds with
// has it.)
bool renameIfFree(const std::string& path, const std::string& newPath) {
    if (::link(path.c_str(), newPath.c_str()) == 0) {
        ::unlink(path.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st {};
    if (::lstat(newPath.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(path.c_str(), newPath.c_str()) == 0;
}

// Keeps a damaged store for inspection under the first free name: nothing already set aside is
// replaced, and the damaged file is never deleted. A symlink to a damaged regular file keeps its link:
// the file it points to is set aside. Devices are never moved (the store path may be /dev/zero).
void setAside(const std::string& path, const std::string& suffix) {
    std::string victim = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISLNK(st.st_mode)) {
        std::string target = resolveLinks(path);
        struct stat tst {};
        if (!target.empty() && ::lstat(target.c_str(), &tst) == 0 && S_ISREG(tst.st_mode)) victim = target;
    } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISDIR(st.st_mode)) {
        return;
    }
    for (int i = 0; i < kMaxAsideNames; ++i) {
        std::string aside = victim + suffix + (i == 0 ? std::string() : "." + std::to_string(i));
        if (renameIfFree(victim, aside)) return;
        if (errno != EEXIST && errno != ENOTEMPTY) return;
    }
}

// A write's temporary carries its writer's process: "<store>.tmp.<pid>.XXXXXX".
std::string temporaryPattern(const std::string& file) {
    return file + ".tmp." + std::to_string(::getpid()) + ".XXXXXX";
}

// Whether the process that made a temporary may still be writing it, from what follows "<store>.tmp."
// in its name: true when that names a process that still runs. Names without one are an earlier
// version's, which only their age can tell about (false).
bool writerMayRun(const std::string& suffix) {
    std::size_t digits = 0;
    while (digits < suffix.size() && std::isdigit(static_cast<unsigned char>(suffix[digits])))
        ++digits;
    if (digits == 0 || digits > 9 || digits >= suffix.size() || suffix[digits] != '.') return false;
    const long pid = std::strtol(suffix.substr(0, digits).c_str(), nullptr, 10);
    if (pid <= 0) return false;
    // Another user's process answers EPERM: it runs.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// Temporary files of writes that were killed before their rename: harmless, but once the store is
// newer they can never be the store, so they go. One whose writer still runs stays whatever its age
// (that writer may be about to rename it into place), and so does any newer than the store.
void removeStaleTemporaries(const std::string& storePath) {
    const std::string file = resolveLinks(storePath);
    struct stat store {};
    if (file.empty() || ::stat(file.c_str(), &store) != 0 || !S_ISREG(store.st_mode)) return;
    const std::string folder = folderOf(file);
    const std::string temp = nameOf(file) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != temp && name.compare(0, temp.size() + 1, temp + ".") != 0) continue;
        const std::string full = folder + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const bool older =
            st.st_mtim.tv_sec < store.st_mtim.tv_sec ||
            (st.st_mtim.tv_sec == store.st_mtim.tv_sec && st.st_mtim.tv_nsec < store.st_mtim.tv_nsec);
        const std::string suffix = name.size() > temp.size() ? name.substr(temp.size() + 1) : "";
        if (older && !writerMayRun(suffix)) ::unlink(full.c_str());
    }
    ::closedir(dir);
}

// JSON numbers past a double (1e400) make the whole document fail to parse. Such a number is no value
// the store writes, like a string: it is turned into null, which reads as the caller's default,
// so the rest of the file is kept.
std::string withoutOverflowingNumbers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                     std::strchr(".eE+-", text[end]) != nullptr))
            ++end;
        const std::string number = text.substr(i, end - i);
        out += std::isinf(std::strtod(number.c_str(), nullptr)) ? "null" : number;
        i = end;
    }
    return out;
}

// The store as text, in the layout nlohmann's dump(2) gives, built in one pass so that a write stays
// linear in the number of keys.
std::string storeText(const std::map<std::string, std::variant<bool, int>>& values) {
    std::string text = "{\n  \"format\": " + std::to_string(kFormat) + ",\n  \"values\": {";
    bool first = true;
    for (const auto& [key, value] : values) {
        text += first ? "\n    " : ",\n    ";
        first = false;
        text += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ": ";
        if (std::holds_alternative<bool>(value)) {
            text += std::get<bool>(value) ? "true" : "false";
        } else {
            text += std::to_string(std::get<int>(value));
        }
    }
    text += first ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

// A stored value as the trace shows it.
nlohmann::ordered_json shownValue(const std::variant<bool, int>& value) {
    return std::holds_alternative<bool>(value) ? nlohmann::ordered_json(std::get<bool>(value))
                                               : nlohmann::ordered_json(std::get<int>(value));
}

void traceStore(const std::string& key, const nlohmann::ordered_json& value, bool ok) {
    if (Trace* t = trace()) t->write("store", {{"key", key}, {"value", value}, {"ok", ok}});
}

}  // namespace

Settings::Settings(std::string path) : path_(std::move(path)) {
    std::string text;
    const BoundedRead read = readBoundedFile(path_, kMaxStoreBytes, text);
    // First run: created on the first write. A folder in the store's place is somebody's and stays
    // where it is; the game plays with defaults and every write fails.
    if (read == BoundedRead::Missing || read == BoundedRead::Folder) return;

    bool valid = false;
    if (read == BoundedRead::Ok) {
        auto doc =
            nlohmann::json::parse(withoutOverflowingNumbers(text), nullptr, /*allow_exceptions=*/false);
        if (doc.is_object() && doc.contains("format") && doc["format"].is_number_integer() &&
            doc["format"].get<long long>() > kFormat) {
            // A newer version's store: this one cannot know what its values mean, and writing its own
            // format over it would lose them. It is kept whole beside, and the game plays on defaults.
            setAside(path_, ".newer");
            return;
        }
        if (doc.is_object() && doc.contains("values") && doc["values"].is_object()) {
            valid = true;
            for (auto it = doc["values"].begin(); it != doc["values"].end(); ++it) {
                const auto& v = it.value();
                if (v.is_boolean()) {
                    values_[it.key()] = v.get<bool>();
                } else if (v.is_number_integer() && v.get<long long>() >= INT_MIN &&
                           v.get<long long>() <= INT_MAX) {
                    values_[it.key()] = static_cast<int>(v.get<long long>());
                }
                // Any other value is not one the store writes; it reads as the caller's default.
            }
        }
    }
    if (valid) {
        removeStaleTemporaries(path_);
        return;
    }
    // Keep the damaged file for inspection and go on with defaults; the next write starts afresh.
    values_.clear();
    setAside(path_, ".corrupt");
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return fallback;
    return std::get<bool>(it->second);
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

bool Settings::setBool(const std::string& key, bool value) {
    return set(key, value);
}

bool Settings::setInt(const std::string& key, int value) {
    return set(key, value);
}

bool Settings::set(const std::string& key, Value value) {
    auto before = values_.find(key);
    std::optional<Value> old;
    if (before != values_.end()) old = before->second;
    values_[key] = value;
    const std::string text = storeText(values_);
    bool ok = false;
    if (text.size() > kMaxStoreBytes) {
        // The next start would set such a file aside with every value in it: refused, as if never set.
        if (old) {
            values_[key] = *old;
        } else {
            values_.erase(key);
        }
    } else {
        ok = writeFile(text);
    }
    if (writeResult_) writeResult_(ok);
    const nlohmann::ordered_json shown = shownValue(value);
    const int copy = ok && startCopy_ ? startCopy_() : 0;
    if (copy > 0) {
        pending_.push_back({copy, key, value});
        if (Trace* t = trace())
            t->write("store", {{"key", key}, {"value", shown}, {"ok", false}, {"pending", true}});
        return ok;
    }
    traceStore(key, shown, ok && copy == 0);
    return ok;
}

void Settings::lastingCopyDone(int copy, bool ok) {
    std::vector<PendingCopy> done;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->copy == copy) {
            done.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingCopy& p : done) {
        traceStore(p.key, shownValue(p.value), ok);
    }
}

bool Settings::flush() {
    const std::string text = storeText(values_);
    return text.size() <= kMaxStoreBytes && writeFile(text);
}

bool Settings::writeFile(const std::string& text) {
    const std::string file = resolveLinks(path_);
    if (file.empty()) return false;
    // Only a file is replaced: a folder or a device in the store's place is not the game's to remove.
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    const std::string folder = folderOf(file);
    if (!makeFolders(folder)) return false;
    // A temporary of this write's own, so that two instances on one store never rename each other's
    // half-written file into place: the store is always one whole file, and the last writer wins.
    // Its name carries this process, so that another instance starting up leaves it alone.
    std::string temp = temporaryPattern(file);
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too.
    return fsyncFolder(folder);
}

std::string Settings::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        base = std::string(home) + "/.local/share";
    } else {
        base = ".";
    }
    return base + "/wavelorn/settings.json";
}

}  // namespace wl
