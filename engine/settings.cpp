/*
 * Keeps bool and int values in a map and mirrors the whole map to one JSON file. The constructor
 * loads that file once, and the getters answer from the map alone. A setter changes the map first,
 * since flush writes out what the map holds, then runs the after-write hook and traces the value.
 * The file is replaced by a rename, so a reader meets the old text or the new, not a half-written
 * mix.
 */
#include "engine/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/trace.h"

namespace wl {

namespace {

// A bare name gives "." and a path directly under the root gives "/". These are the folders where
// makeFolders stops recursing: "/a/b" leads to "/a", then "/".
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& folder) {
    if (folder.empty() || folder == "." || folder == "/") return true;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Parents come first, since mkdir makes a single level.
    if (!makeFolders(folderOf(folder))) return false;
    // EEXIST covers a folder that another process made after the stat above.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the 6
        // from offset 4.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // offered again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool fsyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool readFile(const std::string& path, std::string& out, bool& exists) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    exists = f != nullptr;
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        out.append(chunk, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

void traceStore(const std::string& key, const nlohmann::ordered_json& value) {
    if (Trace* t = trace()) t->write("store", {{"key", key}, {"value", value}});
}

}  // namespace

Settings::Settings(std::string path) : path_(std::move(path)) {
    std::string text;
    bool exists = false;
    bool readOk = readFile(path_, text, exists);
    if (!exists) return;  // first run: created on the first write

    bool valid = false;
    if (readOk) {
        // With exceptions off, bad JSON gives a discarded value, which is no object, so valid
        // stays false.
        auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (doc.is_object() && doc.contains("values") && doc["values"].is_object()) {
            valid = true;
            for (auto it = doc["values"].begin(); it != doc["values"].end(); ++it) {
                const auto& v = it.value();
                if (v.is_boolean()) {
                    values_[it.key()] = v.get<bool>();
                } else if (v.is_number_integer() && v.get<long long>() >= INT_MIN &&
                           v.get<long long>() <= INT_MAX) {
                    // The range test makes this cast exact; 3000000000 fails it and is left out.
                    values_[it.key()] = static_cast<int>(v.get<long long>());
                }
                // Any other value is not one the store writes; it reads as the caller's default.
            }
        }
    }
    if (!valid) {
        // Keep the damaged file for inspection and go on with defaults; the next write starts afresh.
        values_.clear();
        std::string aside = path_ + ".corrupt";
        if (std::rename(path_.c_str(), aside.c_str()) != 0) std::remove(path_.c_str());
    }
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    // There is no conversion between types: a key holding the int 1 answers the fallback here.
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return fallback;
    return std::get<bool>(it->second);
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

void Settings::setBool(const std::string& key, bool value) {
    // Assigning also replaces the held type, so a key that was an int stops answering getInt.
    values_[key] = value;
    flush();
    if (afterWrite_) afterWrite_();
    traceStore(key, value);
}

void Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    flush();
    if (afterWrite_) afterWrite_();
    traceStore(key, value);
}

bool Settings::flush() {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        // The JSON type carries the variant's type, which the constructor relies on when loading.
        if (std::holds_alternative<bool>(value)) {
            values[key] = std::get<bool>(value);
        } else {
            values[key] = std::get<int>(value);
        }
    }
    nlohmann::ordered_json doc = {{"format", 1}, {"values", values}};
    // The replace handler swaps invalid UTF-8 in a key for a substitute character, where the
    // default would throw.
    std::string text = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::string folder = folderOf(path_);
    if (!makeFolders(folder)) return false;
    // It sits beside the target because rename cannot cross file systems.
    std::string temp = path_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Synced before the rename, or a power cut could leave the store's name on incomplete data.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when writing failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too.
    return fsyncFolder(folder);
}

std::string Settings::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is ignored and HOME is tried next: "/home/u" gives
    // "/home/u/.local/share/wavelorn/settings.json".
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
