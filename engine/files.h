#pragma once
// Whole-file reads through search paths. A lookup tries the root, then each search path in the order
// they were appended (relative ones under the root). Missing or unreadable files give an empty result
// and a `missing` trace line of kind "file" from the reading call; nothing throws.

#include <cstdint>
#include <string>
#include <vector>

namespace wl {

class FileSystem {
  public:
    explicit FileSystem(std::string root = ".");

    const std::string& root() const { return root_; }
    void setRoot(std::string root);
    // Appended after the existing ones; "res" makes "snd/a.mp3" find "<root>/res/snd/a.mp3".
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The first existing regular file for name, or "" when none. Absolute names are taken as they are.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    std::string readText(const std::string& name) const;
    std::vector<uint8_t> readBytes(const std::string& name) const;

  private:
    std::string root_;
    std::vector<std::string> searchPaths_;  // as given, resolved at lookup
};

}  // namespace wl
