#pragma once
// The persistent key-value store: bools and integers by key. Every write is on disk before it returns.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace wl {

class Settings {
  public:
    // Opens (or creates on first write) the store at path. Only a regular file (or a symlink to one)
    // of at most 1 MB is read. Anything else there, or a file that is not a store, is damaged: it is set
    // aside under the first free name of "<path>.corrupt", "<path>.corrupt.1", ... and the store reads
    // as empty. A folder at the path is left alone: the store reads as empty and every write fails.
    explicit Settings(std::string path);

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    // Write the value and flush: true when the file on disk holds it on return. On false the value
    // stays in memory and goes to disk with the whole store at the next write that succeeds. Each call
    // writes the trace line {"ev":"store","key":K,"value":V,"ok":B}.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    // Writes the whole store through a temporary file of its own in the same folder, then renames it
    // over the store (through a symlink, over the file it points to); false when the disk refused.
    bool flush();
    // Runs after every write of a value: the browser copies its file system to lasting storage here.
    void setAfterWrite(std::function<void()> hook) { afterWrite_ = std::move(hook); }
    // Runs after every write of a value with that write's result (true: on disk), so that a host can
    // tell the player the store is not kept.
    void setWriteResult(std::function<void(bool written)> hook) { writeResult_ = std::move(hook); }

    const std::string& path() const { return path_; }
    // The platform's per-user data folder for the game (Linux: $XDG_DATA_HOME/wavelorn or
    // ~/.local/share/wavelorn).
    static std::string defaultPath();

  private:
    std::string path_;
    std::map<std::string, std::variant<bool, int>> values_;
    std::function<void()> afterWrite_;
    std::function<void(bool written)> writeResult_;
};

}  // namespace wl
