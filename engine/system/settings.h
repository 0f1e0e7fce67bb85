#pragma once
// The persistent key-value store: bools and integers by key. Every write is on disk before it returns.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wl {

class Settings {
  public:
    // Opens (or creates on first write) the store at path. Only a regular file (or a symlink to one)
    // of at most kMaxStoreBytes is read. Anything else there, or a file that is not a store, is
    // damaged: it is set aside under the first free name of "<path>.corrupt", "<path>.corrupt.1", ...
    // and the store reads as empty. A store of a newer format is set aside the same way under
    // "<path>.newer", untouched. A folder at the path is left alone: the store reads as empty and
    // every write fails. A value of a kind the store does not write (a string, a number past 32 bits
    // or past a double) reads as the caller's default; the rest of the file is kept.
    explicit Settings(std::string path);

    // The real store is under a kilobyte; a file a thousand times that is no store the game wrote.
    // The reader refuses larger files, so a write that would make one is refused too.
    static constexpr std::size_t kMaxStoreBytes = std::size_t{1} << 20;

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    // Write the value and flush: true when the file on disk holds it on return. On false the value
    // stays in memory and goes to disk with the whole store at the next write that succeeds, except
    // when the store with it would be past kMaxStoreBytes: then the set is refused whole (the value
    // is not taken and the file is not touched). Each call writes the trace line
    // {"ev":"store","key":K,"value":V,"ok":B}.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    // Writes the whole store through a temporary file of its own in the same folder, then renames it
    // over the store (through a symlink, over the file it points to); false when the disk refused.
    bool flush();
    // Runs after every write of a value, the file written by then, with that write's result (true: on
    // disk), so that a host can tell the player the store is not kept.
    void setWriteResult(std::function<void(bool written)> hook) { writeResult_ = std::move(hook); }

    // Where the file is only a copy in memory (the browser), a value is lasting once the copy has
    // reached the real storage. After each write that reached the file the hook starts that copy and
    // answers: a copy's number (> 0) when it is under way, 0 when the file is lasting already, < 0
    // when there is no lasting storage at all. The store line then says "ok": false, with
    // "pending": true while a copy is under way; lastingCopyDone() with that number writes the line
    // again with the copy's outcome.
    void setLastingCopy(std::function<int()> startCopy) { startCopy_ = std::move(startCopy); }
    void lastingCopyDone(int copy, bool ok);

    const std::string& path() const { return path_; }
    // The platform's per-user data folder for the game (Linux: $XDG_DATA_HOME/wavelorn or
    // ~/.local/share/wavelorn).
    static std::string defaultPath();

  private:
    using Value = std::variant<bool, int>;
    bool set(const std::string& key, Value value);
    bool writeFile(const std::string& text);

    struct PendingCopy {
        int copy;
        std::string key;
        Value value;
    };

    std::string path_;
    std::map<std::string, Value> values_;
    std::function<int()> startCopy_;
    std::vector<PendingCopy> pending_;  // writes whose copy to lasting storage has not answered
    std::function<void(bool written)> writeResult_;
};

}  // namespace wl
