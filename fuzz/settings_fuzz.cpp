// The settings file: any bytes on disk open as a store (a damaged one reads as empty and is set
// aside, a newer version's is kept aside byte for byte), and what the store then writes opens again
// with the very same values.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/settings.h"
#include "fuzz/check.h"

using wl::fuzz::require;

namespace {

// A folder of this process's own, in memory where the system has one: every run writes a file.
const std::string& folder() {
    static const std::string path = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/wavelorn-settings-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        const char* made = mkdtemp(buf.data());
        require(made != nullptr, "a scratch folder for the store");
        return std::string(made);
    }();
    return path;
}

void write(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    require(f != nullptr, "the store file can be written");
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// Whether a temporary of a write ("settings.json.tmp", "settings.json.tmp.XXXXXX") is in the folder.
bool temporaryLeft() {
    DIR* dir = opendir(folder().c_str());
    require(dir != nullptr, "the scratch folder can be listed");
    bool found = false;
    while (const dirent* entry = readdir(dir))
        found = found || std::string(entry->d_name).rfind("settings.json.tmp", 0) == 0;
    closedir(dir);
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = folder() + "/settings.json";
    std::remove((path + ".corrupt").c_str());
    std::remove((path + ".newer").c_str());
    write(path, data, size);

    // The keys the file names, when it is JSON at all; their values are what must survive a write.
    std::vector<std::string> keys = {"sound_fx_enable", "curr_puzzle_select", "isFirstOpen"};
    auto doc = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    const bool readable = doc.is_object() && doc.contains("values") && doc["values"].is_object();
    if (readable)
        for (auto it = doc["values"].begin(); it != doc["values"].end() && keys.size() < 64; ++it)
            keys.push_back(it.key());

    const bool newer = readable && doc.contains("format") && doc["format"].is_number_integer() &&
                       doc["format"].get<long long>() > 1;

    wl::Settings first(path);
    // A store with numbers past a double still opens (they alone are ignored), though the plain
    // parse above cannot read it: what was set aside is what must read as empty.
    const bool setAside = access((path + ".corrupt").c_str(), F_OK) == 0;
    require(!readable || newer || !setAside, "a readable store is not set aside");
    std::vector<int> ints;
    for (const auto& key : keys) {
        ints.push_back(first.getInt(key, -12345));
        if (setAside || newer)
            require(ints.back() == -12345 && first.getBool(key, true) && !first.getBool(key, false),
                    "a damaged or newer store reads as empty");
    }
    if (newer) {
        std::FILE* kept = std::fopen((path + ".newer").c_str(), "rb");
        require(kept != nullptr, "a newer store is kept aside");
        std::vector<uint8_t> back(size + 1);
        const size_t n = std::fread(back.data(), 1, back.size(), kept);
        std::fclose(kept);
        require(n == size && std::equal(data, data + size, back.begin()), "a newer store is kept untouched");
    }
    std::remove((path + ".corrupt").c_str());
    std::remove((path + ".newer").c_str());
    if (!first.flush()) return 0;  // the disk refused: nothing to read back
    require(!temporaryLeft(), "a write leaves no temporary file behind");

    wl::Settings second(path);
    require(access((path + ".corrupt").c_str(), F_OK) != 0, "what the store wrote is not set aside");
    for (size_t i = 0; i < keys.size(); ++i) {
        require(second.getInt(keys[i], -12345) == ints[i], "an integer survives a write");
        require(second.getBool(keys[i], true) == first.getBool(keys[i], true) &&
                    second.getBool(keys[i], false) == first.getBool(keys[i], false),
                "a flag survives a write");
    }
    return 0;
}
