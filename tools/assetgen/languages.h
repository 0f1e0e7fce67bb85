#pragma once
// What the pack says and writes in each language other than English: the voice that speaks it, the
// creatures' display names in the order of the game's creature list, and the game's few texts.

#include <map>
#include <string>
#include <vector>

namespace wl::assetgen {

struct PackLanguage {
    std::string code;   // the folder below res/lang/
    std::string voice;  // espeak-ng's voice for it
    // Shown on the puzzle's name board, words joined by "-" as in the catalogue. A hyphen that
    // belongs to the name is an en dash (U+2013), the nearest mark the pack's font draws: the board turns
    // every "-" into a space.
    std::vector<std::string> creatures;
    std::map<std::string, std::string> texts;  // English text -> this language's
};

const std::vector<PackLanguage>& packLanguages();

// The words to speak for a display name: the joins and the hyphens of the name become spaces.
std::string spokenName(const std::string& display);

}  // namespace wl::assetgen
