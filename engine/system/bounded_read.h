#pragma once
// Reading a file that comes from outside the game (a replay script, the settings store) without
// trusting what sits at the path: only a regular file is read (a symlink to one is fine), and only up
// to a bound, so a named pipe, a device or a folder can neither block the game nor fill its memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wl {

enum class BoundedRead {
    Ok,
    Missing,     // nothing at the path
    Folder,      // a folder at the path
    NotRegular,  // a pipe, a device, a socket
    TooLarge,    // longer than the bound
    Failed,      // could not be opened or read (permissions, an I/O error)
};

// Reads the whole file at path into out when it is a regular file of at most maxBytes bytes.
BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out);
BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out);

// The reason in words for a message after the file's name ("is a folder"); "" for Ok.
const char* describeRead(BoundedRead result);

}  // namespace wl
