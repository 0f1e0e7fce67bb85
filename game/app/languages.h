#pragma once
// The languages the game speaks and writes, and which one it uses. A language's files sit below
// "res/lang/CODE/" under the English names and are found first; English, in "res/" itself, answers
// for every file a language lacks.
//
// Which language: the one asked for on the command line or in the page's address, when shipped; else
// the stored choice under "language" (0: the device's, k: the k-th of shippedLanguages()); else the
// device's first preferred language that is shipped; else English. Nothing of this reports an error.

#include <string>
#include <vector>

namespace wl {

// What the platform says about the player's language. The host owns it and installs it in
// installedLanguages(); without one the game plays in English.
struct LanguageRequest {
    // The device's preferred languages, best first, as the platform spells them ("fr_FR.UTF-8",
    // "pt-BR", "de").
    std::vector<std::string> device;
    // Asked for on the command line or in the address for this run; "" for none.
    std::string option;
};

// The request in force, not owned: the host installs its own beside the engine's services (and each
// test its own) and takes it out before it goes, as with the host bridge.
inline const LanguageRequest*& installedLanguages() {
    static const LanguageRequest* request = nullptr;
    return request;
}

struct ShippedLanguage {
    const char* code;     // ISO 639-1, the folder's name below res/lang/
    const char* ownName;  // the language's name in itself
};

// In the order the parents' language button steps through them, which is also the stored numbering
// (1 for the first).
const std::vector<ShippedLanguage>& shippedLanguages();

// The language code of a platform's language tag, lower case: "pt_BR.UTF-8" -> "pt", "C" -> "".
std::string languageCode(const std::string& tag);
// The code of the first shipped language among the tags, or "" when none is shipped.
std::string firstShipped(const std::vector<std::string>& tags);

// The language of a stored choice (see above); "en" when nothing matches.
std::string languageForChoice(int choice);
// The language to start in: the option when shipped, else languageForChoice(stored "language").
std::string startLanguage();

// Makes the language's files the ones found first and writes a `language` trace line.
void useLanguage(const std::string& code);
// The language in use ("en" before any other is chosen).
std::string currentLanguage();

// The text in the language in use: the translation from the language's "res/texts.json", or the
// English text itself when it has none.
std::string translated(const std::string& english);

}  // namespace wl
