#include "registry.h"

#include <algorithm>
#include <system_error>

namespace wl::gen {
namespace {

// A function-local list, so registrars in other files may run before or after this file's statics.
std::vector<Generator>& generatorList() {
    static std::vector<Generator> list;
    return list;
}

}  // namespace

std::string Output::res(const std::string& relative) const {
    std::filesystem::path path = root_ / "res" / relative;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path.string();
}

std::vector<Generator> registeredGenerators() {
    std::vector<Generator> sorted = generatorList();
    std::sort(sorted.begin(), sorted.end(),
              [](const Generator& a, const Generator& b) { return a.name < b.name; });
    return sorted;
}

Registrar::Registrar(const char* name, GeneratorFn run) {
    generatorList().push_back({name, run});
}

}  // namespace wl::gen
