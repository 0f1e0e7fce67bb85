#pragma once
// Whole-file reads through search paths. A lookup tries the language's own files first (below), then
// the root, then each search path in the order they were appended (relative ones under the root).
// Missing or unreadable files give an empty result and a `missing` trace line of kind "file" from the
// reading call; nothing throws.
//
// With a language set ("fr"), each search path's "lang/fr/" folder is tried before anything else,
// under the same name: "snd/a.mp3" and "res/snd/a.mp3" both find "res/lang/fr/snd/a.mp3" when it is
// there, and the untranslated file otherwise.
//
// Every read of a pack file opens first and checks what it opened (see bounded_read.h): a pipe or a
// device swapped in after the lookup reads as missing at once, and no file is read past its bound.

#include <cstddef>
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
    // The language whose files are found first; "" for none.
    void setLanguage(std::string code);
    const std::string& language() const { return language_; }

    // The first existing regular file for name, or "" when none. Absolute names are taken as they are.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    // The file fullPath finds, named from the root ("res/lang/fr/snd/a.mp3"); "" when none.
    std::string packName(const std::string& name) const;
    std::string readText(const std::string& name) const;
    std::vector<uint8_t> readBytes(const std::string& name) const;

    // The largest pack file read, bytes. The game's own text files (sheets, skeletons, atlases, the
    // catalogue, particles) are some kilobytes and its pictures and sounds under a megabyte; past these
    // a file is none of them, and parsing it could cost gigabytes.
    static constexpr std::size_t kMaxTextBytes = std::size_t{4} << 20;
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    // Reads the file at a path fullPath() answered, open-first and within the bound; false (and out
    // empty) when it is gone, is no regular file any more, or is too large. Writes no trace, so a
    // loader's worker may call them.
    static bool readFoundText(const std::string& fullPath, std::string& out);
    static bool readFoundBytes(const std::string& fullPath, std::vector<uint8_t>& out);

  private:
    std::string languagePath(const std::string& name) const;

    std::string root_;
    std::string language_;
    std::vector<std::string> searchPaths_;  // as given, resolved at lookup
};

}  // namespace wl
