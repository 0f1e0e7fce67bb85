// The shipped languages on their own, so that the pack's generator speaks the same list the game
// steps through.

#include "game/app/languages.h"

namespace wl {

const std::vector<ShippedLanguage>& shippedLanguages() {
    static const std::vector<ShippedLanguage> languages = {
        {"en", "English"},
        {"es", "Español"},
        {"fr", "Français"},
        {"de", "Deutsch"},
        {"it", "Italiano"},
        {"pt", "Português"},
        {"nl", "Nederlands"},
        {"pl", "Polski"},
        {"sv", "Svenska"},
        {"tr", "Türkçe"},
        {"ru", "Русский"},
        {"vi", "Tiếng Việt"},
        // Only ever added at the end: the stored choice is a place in this list.
        {"da", "Dansk"},
        {"fi", "Suomi"},
        {"uk", "Українська"},
    };
    return languages;
}

}  // namespace wl
