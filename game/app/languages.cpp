/*
 * Chooses the game's language and looks up its texts. Platform tags are cut down to bare codes and
 * matched against the shipped list; startLanguage picks a code and useLanguage hands it to the
 * file system, whose language setting is the state that currentLanguage and translated read back.
 * An empty setting there stands for English.
 */
#include "game/app/languages.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"
#include "game/app/setting_keys.h"

namespace wl {

namespace {

const char* const kEnglish = "en";
const char* const kTexts = "res/texts.json";

}  // namespace

std::string languageCode(const std::string& tag) {
    std::string code;
    for (char c : tag) {
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        // tolower is undefined for most negative values, so the char passes through unsigned char
        // first.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The C and POSIX locales name no language.
    if (code == "c" || code == "posix") return {};
    return code;
}

std::string firstShipped(const std::vector<std::string>& tags) {
    for (const std::string& tag : tags) {
        const std::string code = languageCode(tag);
        for (const ShippedLanguage& l : shippedLanguages())
            if (code == l.code) return code;
    }
    return {};
}

std::string languageForChoice(int choice) {
    const auto& shipped = shippedLanguages();
    // Stored choices count from 1, so choice 2 reads shipped[1]; 0, a negative number or one past
    // the end falls through to the device's languages.
    if (choice >= 1 && static_cast<size_t>(choice) <= shipped.size()) return shipped[choice - 1].code;
    const LanguageRequest* request = installedLanguages();
    std::string device = request ? firstShipped(request->device) : std::string();
    return device.empty() ? kEnglish : device;
}

std::string startLanguage() {
    const LanguageRequest* request = installedLanguages();
    // The option is matched like a device tag, so "pt-BR" is cut to "pt"; an unshipped one gives
    // way to the stored choice.
    std::string asked = request ? firstShipped({request->option}) : std::string();
    if (!asked.empty()) return asked;
    return languageForChoice(storedInt(keys::kLanguage, 0));
}

void useLanguage(const std::string& code) {
    // English is the pack itself; no folder of its own to look in first.
    if (FileSystem* files = services().files) files->setLanguage(code == kEnglish ? std::string() : code);
    if (Trace* t = services().trace) t->write("language", {{"code", code}});
}

std::string currentLanguage() {
    FileSystem* files = services().files;
    return files && !files->language().empty() ? files->language() : kEnglish;
}

std::string translated(const std::string& english) {
    FileSystem* files = services().files;
    // English has no texts file: looking first keeps a missing one out of the trace.
    if (!files || files->language().empty() || !files->exists(kTexts)) return english;
    // Parses without exceptions: a broken file yields a discarded value, which is no object, so
    // the English text is returned. The file is read again on each such call.
    nlohmann::json texts = nlohmann::json::parse(files->readText(kTexts), nullptr, false);
    if (!texts.is_object()) return english;
    auto it = texts.find(english);
    return it != texts.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>()
                                                                                   : english;
}

}  // namespace wl
