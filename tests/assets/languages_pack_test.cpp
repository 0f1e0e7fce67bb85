// Every language the game offers has its own spoken names, at the loudness of every other sound,
// its catalogue and texts, all in letters the pack's font draws.

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/support/pack.h"
#include "engine/backends/sdl_mixer_audio.h"
#include "engine/system/utf8.h"
#include "game/app/languages.h"
#include "game/creatures/creature_names.h"

namespace wl::packtest {
namespace {

std::string bytesOf(const std::string& relative) {
    std::ifstream in(packPath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder of a language's own files; English is the pack itself.
std::string folderOf(const std::string& code) {
    return code == "en" ? "res/" : "res/lang/" + code + "/";
}

// A sound played alone peaks between -9 and -3 dBFS at the speakers: the file's peak through the
// game's mix, which takes a lone voice to mixLevel x makeup of its level.
void expectLoudnessRule(const std::string& file) {
    const MixerDesc mix;
    const double peak = decodeSoundPeak(file);
    ASSERT_GT(peak, 0.0) << file << " does not decode or is silent";
    const double db = 20.0 * std::log10(peak * mix.mixLevel * mix.makeup);
    EXPECT_GE(db, -9.0) << file;
    EXPECT_LE(db, -3.0) << file;
}

// The code points of well-formed UTF-8.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::string> displayNames(const std::string& catalogue) {
    std::vector<std::string> names;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(packPath(catalogue).c_str()) != tinyxml2::XML_SUCCESS) return names;
    const tinyxml2::XMLElement* root = doc.FirstChildElement();
    for (const tinyxml2::XMLElement* e = root ? root->FirstChildElement("pos") : nullptr; e;
         e = e->NextSiblingElement("pos"))
        names.push_back(e->Attribute("name_vi") ? e->Attribute("name_vi") : "");
    return names;
}

TEST(LanguagesPack, EveryLanguageSpeaksEachNameInItsOwnVoiceAtTheLoudnessRule) {
    for (const ShippedLanguage& lang : shippedLanguages()) {
        const std::string code = lang.code;
        SCOPED_TRACE(code);
        expectLoudnessRule(folderOf(code) + "snd/language.mp3");
        for (const std::string& name : creatureNames()) {
            const std::string file = folderOf(code) + "snd/animal/" + name + "_read.mp3";
            ASSERT_TRUE(packFileExists(file)) << file;
            const double seconds = decodeSoundSeconds(file);
            EXPECT_GT(seconds, 0.2) << file;
            EXPECT_LT(seconds, 4.0) << file;
            expectLoudnessRule(file);
            if (code != "en") {
                EXPECT_NE(bytesOf(file), bytesOf("res/snd/animal/" + name + "_read.mp3"))
                    << file << " is the English one";
            }
        }
    }
}

TEST(LanguagesPack, EachCatalogueFramesLikeTheEnglishOneWithItsOwnNames) {
    const std::string english = bytesOf("res/anim/items.xml");
    const std::vector<std::string> englishNames = displayNames("res/anim/items.xml");
    for (const ShippedLanguage& lang : shippedLanguages()) {
        if (std::string(lang.code) == "en") continue;
        SCOPED_TRACE(lang.code);
        const std::string catalogue = folderOf(lang.code) + "anim/items.xml";
        const std::vector<std::string> names = displayNames(catalogue);
        ASSERT_EQ(names.size(), creatureNames().size());
        // Some animals share their English name ("Orca"), but a language that shares most is untranslated.
        size_t same = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_FALSE(names[i].empty());
            EXPECT_EQ(names[i].find(' '), std::string::npos) << "display words are joined by '-'";
            same += names[i] == englishNames[i];
        }
        EXPECT_LE(same, 3u);
        // Apart from the names, the records are the English ones: same framing, same tracks.
        std::string stripped = bytesOf(catalogue);
        std::string englishStripped = english;
        for (size_t i = 0; i < names.size(); ++i) {
            stripped.replace(stripped.find(names[i]), names[i].size(), "");
            englishStripped.replace(englishStripped.find("\"" + englishNames[i] + "\""),
                                    englishNames[i].size() + 2, "\"\"");
        }
        EXPECT_EQ(stripped, englishStripped);
    }
}

// Only the shipped languages have folders, so a language the game cannot offer is never half there.
TEST(LanguagesPack, TheFoldersAreTheShippedLanguages) {
    std::set<std::string> folders, shipped;
    for (const auto& entry : std::filesystem::directory_iterator(packPath("res/lang")))
        folders.insert(entry.path().filename().string());
    for (const ShippedLanguage& lang : shippedLanguages())
        if (std::string(lang.code) != "en") shipped.insert(lang.code);
    EXPECT_EQ(folders, shipped);
}

TEST(LanguagesPack, TheFontDrawsEveryLetterOfEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(packPath("res/fonts/aachenb.ttf").c_str(), 40);
    ASSERT_NE(font, nullptr);
    for (const ShippedLanguage& lang : shippedLanguages()) {
        SCOPED_TRACE(lang.code);
        std::vector<std::string> texts = {lang.ownName};
        const std::string folder = folderOf(lang.code);
        for (const std::string& name : displayNames(folder + "anim/items.xml"))
            texts.push_back(name);
        if (std::string(lang.code) != "en") {
            const nlohmann::json json = nlohmann::json::parse(bytesOf(folder + "texts.json"), nullptr, false);
            ASSERT_TRUE(json.is_object());
            EXPECT_EQ(json.size(), 2u) << "the hint and the parents' heading";
            for (const auto& item : json.items())
                texts.push_back(item.value().get<std::string>());
        }
        for (const std::string& text : texts) {
            ASSERT_TRUE(validUtf8(text)) << text;
            for (char32_t c : codePoints(text))
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                    << "U+" << std::hex << static_cast<uint32_t>(c) << " in " << text;
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace wl::packtest
