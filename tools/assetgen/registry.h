#pragma once
// Every generator is a named function that writes its share of res/. Each source file registers its
// own generators through a static Registrar, so adding a file never means editing another one.

#include <filesystem>
#include <string>
#include <vector>

namespace wl::gen {

// Where a generator writes, and the few services every generator shares.
class Output {
  public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder that holds res/ (the pack's root, the game's search root).
    const std::filesystem::path& root() const { return root_; }
    // root/res/relative, with its parent folders created. `relative` uses '/' separators,
    // e.g. "game/whale.png".
    std::string res(const std::string& relative) const;

  private:
    std::filesystem::path root_;
};

// A generator returns false when it could not write one of its files.
using GeneratorFn = bool (*)(const Output&);

struct Generator {
    std::string name;
    GeneratorFn run = nullptr;
};

// All registered generators, sorted by name so every run visits them in the same order.
std::vector<Generator> registeredGenerators();

// Adds a generator at static-initialisation time:
//     static const wl::gen::Registrar kWhale("ocean_whale", &generateWhale);
class Registrar {
  public:
    Registrar(const char* name, GeneratorFn run);
};

}  // namespace wl::gen
