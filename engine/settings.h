#pragma once
// The persistent key-value store: bools and integers by key. Every write is on disk before it returns.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace wl {

class Settings {
  public:
    // Opens (or creates on first write) the store at path. A corrupt file is set aside and reads as empty.
    explicit Settings(std::string path);

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    // Write the value and flush: when the call returns, the file on disk holds it.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // Writes the whole store; false when the disk refused (the values stay in memory).
    bool flush();
    // Runs after every write of a value: the browser copies its file system to lasting storage here.
    void setAfterWrite(std::function<void()> hook) { afterWrite_ = std::move(hook); }

    const std::string& path() const { return path_; }
    // The platform's per-user data folder for the game (Linux: $XDG_DATA_HOME/wavelorn or
    // ~/.local/share/wavelorn).
    static std::string defaultPath();

  private:
    std::string path_;
    std::map<std::string, std::variant<bool, int>> values_;
    std::function<void()> afterWrite_;
};

}  // namespace wl
