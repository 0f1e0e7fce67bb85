// The other languages' share of the pack, each under res/lang/CODE/: the creatures' names spoken
// (snd/animal/NAME_read.mp3), the language's own name spoken (snd/language.mp3) and the texts
// (texts.json). Their catalogues are written with the English one (creatures.cpp). English itself
// says its name in res/snd/language.mp3.

#include "languages.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/app/languages.h"
#include "game/creatures/creature_names.h"
#include "kit/speech.h"
#include "registry.h"

namespace wl::assetgen {

namespace {

// These English texts are the keys under which each language files its translation, and they go
// into texts.json unchanged. Rewording one here renames the key in every language's file, so
// whatever looks a text up must use the same characters, down to the spaces and the exclamation
// mark.
const char* const kHint = "Press & Hold 3s!";
const char* const kHeading = "More Games by Tollu Studio";
// A hyphen inside a name, which the board shows as it is (see PackLanguage).
#define WL_HYPHEN "\u2013"

}  // namespace

// Names as children of each language call these animals: a native speaker's word, not the English
// one translated (the fish is a clownfish, the "ill" a moray eel, the submarine a toy submarine).
const std::vector<PackLanguage>& packLanguages() {
    // Each entry gives the folder code, the synthesiser voice, the creature names and the
    // translated texts. Names are matched to creatureNames() by position: the first is spoken into
    // the file named after creatureNames()[0], and so on through all 21. writeLanguage() compares
    // only the number of names, so their order must be kept by hand. The position of an entry
    // matters too, since the registrars below pick languages by index. As a function-local static
    // the table is built once, on the first call, even when several threads arrive together.
    static const std::vector<PackLanguage> languages = {
        {"es",
         "es+f3",
         {"Cangrejo", "Delfín",      "Pez-payaso",    "Morena",          "Medusa",         "Narval",
          "Pulpo",    "Orca",        "Ostra-perlera", "Pez-globo",       "Tortuga-marina", "Caballito-de-mar",
          "Foca",     "León-marino", "Tiburón",       "Estrella-de-mar", "Raya",           "Pez-espada",
          "Morsa",    "Ballena",     "Submarino"},
         {{kHint, "¡Mantén pulsado 3 s!"}, {kHeading, "Más juegos de Tollu Studio"}}},
        {"fr",
         "fr-fr+f3",
         {"Crabe",
          "Dauphin",
          "Poisson" WL_HYPHEN "clown",
          "Murène",
          "Méduse",
          "Narval",
          "Pieuvre",
          "Orque",
          "Huître-perlière",
          "Poisson" WL_HYPHEN "globe",
          "Tortue-de-mer",
          "Hippocampe",
          "Phoque",
          "Otarie",
          "Requin",
          "Étoile-de-mer",
          "Raie",
          "Espadon",
          "Morse",
          "Baleine",
          "Sous" WL_HYPHEN "marin"},
         {{kHint, "Appuie 3 s sans lâcher !"}, {kHeading, "Plus de jeux de Tollu Studio"}}},
        {"de",
         "de+f3",
         {"Krabbe",
          "Delfin",
          "Clownfisch",
          "Muräne",
          "Qualle",
          "Narwal",
          "Krake",
          "Orca",
          "Perlmuschel",
          "Kugelfisch",
          "Meeresschildkröte",
          "Seepferdchen",
          "Robbe",
          "Seelöwe",
          "Hai",
          "Seestern",
          "Rochen",
          "Schwertfisch",
          "Walross",
          "Wal",
          "U" WL_HYPHEN "Boot"},
         {{kHint, "3 s gedrückt halten!"}, {kHeading, "Mehr Spiele von Tollu Studio"}}},
        {"it",
         "it+f3",
         {"Granchio",
          "Delfino",
          "Pesce-pagliaccio",
          "Murena",
          "Medusa",
          "Narvalo",
          "Polpo",
          "Orca",
          "Ostrica-perlifera",
          "Pesce-palla",
          "Tartaruga-marina",
          "Cavalluccio-marino",
          "Foca",
          "Leone-marino",
          "Squalo",
          "Stella-marina",
          "Razza",
          "Pesce-spada",
          "Tricheco",
          "Balena",
          "Sottomarino"},
         {{kHint, "Tieni premuto 3 s!"}, {kHeading, "Altri giochi di Tollu Studio"}}},
        {"pt",
         "pt-br+f3",
         {"Caranguejo",
          "Golfinho",
          "Peixe" WL_HYPHEN "palhaço",
          "Moreia",
          "Água" WL_HYPHEN "viva",
          "Narval",
          "Polvo",
          "Orca",
          "Ostra-perlífera",
          "Baiacu",
          "Tartaruga-marinha",
          "Cavalo" WL_HYPHEN "marinho",
          "Foca",
          "Leão" WL_HYPHEN "marinho",
          "Tubarão",
          "Estrela" WL_HYPHEN "do" WL_HYPHEN "mar",
          "Arraia",
          "Peixe" WL_HYPHEN "espada",
          "Morsa",
          "Baleia",
          "Submarino"},
         {{kHint, "Segure por 3 s!"}, {kHeading, "Mais jogos da Tollu Studio"}}},
        {"nl",
         "nl+f3",
         {"Krab", "Dolfijn",     "Clownvis", "Murene",       "Kwal",       "Narwal",  "Octopus",
          "Orka", "Pareloester", "Kogelvis", "Zeeschildpad", "Zeepaardje", "Zeehond", "Zeeleeuw",
          "Haai", "Zeester",     "Rog",      "Zwaardvis",    "Walrus",     "Walvis",  "Duikboot"},
         {{kHint, "3 s ingedrukt houden!"}, {kHeading, "Meer spellen van Tollu Studio"}}},
        {"pl",
         "pl+f3",
         {"Krab",  "Delfin",     "Błazenek",  "Murena",      "Meduza",       "Narwal",   "Ośmiornica",
          "Orka",  "Perłopław",  "Rozdymka",  "Żółw-morski", "Konik-morski", "Foka",     "Lew-morski",
          "Rekin", "Rozgwiazda", "Płaszczka", "Miecznik",    "Mors",         "Wieloryb", "Łódź-podwodna"},
         {{kHint, "Przytrzymaj 3 s!"}, {kHeading, "Więcej gier od Tollu Studio"}}},
        {"sv",
         "sv+f3",
         {"Krabba",       "Delfin",     "Clownfisk", "Muräna",         "Manet",   "Narval", "Bläckfisk",
          "Späckhuggare", "Pärlmussla", "Blåsfisk",  "Havssköldpadda", "Sjöhäst", "Säl",    "Sjölejon",
          "Haj",          "Sjöstjärna", "Rocka",     "Svärdfisk",      "Valross", "Val",    "Ubåt"},
         {{kHint, "Håll inne i 3 s!"}, {kHeading, "Fler spel från Tollu Studio"}}},
        {"tr",
         "tr+f3",
         {"Yengeç",
          "Yunus",
          "Palyaço-balığı",
          "Müren",
          "Denizanası",
          "Deniz-gergedanı",
          "Ahtapot",
          "Katil-balina",
          "İnci-istiridyesi",
          "Balon-balığı",
          "Deniz-kaplumbağası",
          "Denizatı",
          "Fok",
          "Deniz-aslanı",
          "Köpekbalığı",
          "Denizyıldızı",
          "Vatoz",
          "Kılıç-balığı",
          "Mors",
          "Balina",
          "Denizaltı"},
         {{kHint, "3 sn basılı tut!"}, {kHeading, "Tollu Studio'dan daha fazla oyun"}}},
        {"ru",
         "ru+f3",
         {"Краб",
          "Дельфин",
          "Рыба" WL_HYPHEN "клоун",
          "Мурена",
          "Медуза",
          "Нарвал",
          "Осьминог",
          "Косатка",
          "Жемчужница",
          "Рыба" WL_HYPHEN "фугу",
          "Морская-черепаха",
          "Морской-конёк",
          "Тюлень",
          "Морской-лев",
          "Акула",
          "Морская-звезда",
          "Скат",
          "Рыба" WL_HYPHEN "меч",
          "Морж",
          "Кит",
          "Подводная-лодка"},
         {{kHint, "Удерживай 3 секунды!"}, {kHeading, "Другие игры Tollu Studio"}}},
        {"vi",
         "vi+f3",
         {"Cua",       "Cá-heo",         "Cá-hề",     "Cá-chình", "Sứa",      "Kỳ-lân-biển",
          "Bạch-tuộc", "Cá-voi-sát-thủ", "Trai-ngọc", "Cá-nóc",   "Rùa-biển", "Cá-ngựa",
          "Hải-cẩu",   "Sư-tử-biển",     "Cá-mập",    "Sao-biển", "Cá-đuối",  "Cá-kiếm",
          "Hải-mã",    "Cá-voi",         "Tàu-ngầm"},
         {{kHint, "Nhấn giữ 3 giây!"}, {kHeading, "Thêm trò chơi của Tollu Studio"}}},
        {"da",
         "da+f3",
         {"Krabbe",     "Delfin",       "Klovnfisk", "Muræne",        "Vandmand", "Narhval", "Blæksprutte",
          "Spækhugger", "Perlemusling", "Kuglefisk", "Havskildpadde", "Søhest",   "Sæl",     "Søløve",
          "Haj",        "Søstjerne",    "Rokke",     "Sværdfisk",     "Hvalros",  "Hval",    "Ubåd"},
         {{kHint, "Tryk og hold i 3 s!"}, {kHeading, "Flere spil fra Tollu Studio"}}},
        {"fi",
         "fi+f3",
         {"Rapu",      "Delfiini",    "Vuokkokala",    "Mureena",   "Meduusa",        "Sarvivalas",
          "Mustekala", "Miekkavalas", "Helmisimpukka", "Pallokala", "Merikilpikonna", "Merihevonen",
          "Hylje",     "Merileijona", "Hai",           "Meritähti", "Rausku",         "Miekkakala",
          "Mursu",     "Valas",       "Sukellusvene"},
         {{kHint, "Paina ja pidä 3 s!"}, {kHeading, "Lisää pelejä Tollu Studiolta"}}},
        {"uk",
         "uk+f3",
         {"Краб",
          "Дельфін",
          "Риба" WL_HYPHEN "клоун",
          "Мурена",
          "Медуза",
          "Нарвал",
          "Восьминіг",
          "Косатка",
          "Перлова-устриця",
          "Риба" WL_HYPHEN "фугу",
          "Морська-черепаха",
          "Морський-коник",
          "Тюлень",
          "Морський-лев",
          "Акула",
          "Морська-зірка",
          "Скат",
          "Риба" WL_HYPHEN "меч",
          "Морж",
          "Кит",
          "Підводний-човен"},
         {{kHint, "Утримуй 3 секунди!"}, {kHeading, "Інші ігри Tollu Studio"}}},
    };
    return languages;
}

// Turns a name as displayed into words for the synthesiser by putting a space where either kind of
// hyphen stands: both "Pez-payaso" and a "Sous" and "marin" joined by WL_HYPHEN come out as two
// words. It works on bytes, which suits UTF-8: a plain '-' cannot occur inside a longer character,
// so accented and Cyrillic letters are copied through whole.
std::string spokenName(const std::string& display) {
    std::string s;
    const std::string soft = WL_HYPHEN;
    for (size_t i = 0; i < display.size(); ++i) {
        // WL_HYPHEN is one character but three bytes in UTF-8, so it is matched as a substring.
        // Near the end of the name compare() sees fewer bytes than that and simply reports no
        // match.
        if (display.compare(i, soft.size(), soft) == 0) {
            s += ' ';
            // The loop's own ++i adds the last step. In "Sous" WL_HYPHEN "marin" the match is at
            // 4, i becomes 6 here and 7 after the increment, which is the 'm'.
            i += soft.size() - 1;
        } else {
            s += display[i] == '-' ? ' ' : display[i];
        }
    }
    return s;
}

namespace {

// Looks up what a language calls itself in the game's list of shipped languages; null when the
// code is not in that list.
const char* ownName(const std::string& code) {
    for (const ShippedLanguage& l : shippedLanguages())
        if (code == l.code) return l.ownName;
    return nullptr;
}

// Makes everything one language has under lang/CODE/: its own name, then each creature's name,
// then the texts. A failed recording does not end the work. The remaining files are still
// attempted, and the result is true only when all of them succeeded.
bool writeLanguage(const gen::Output& out, const PackLanguage& lang) {
    const char* name = ownName(lang.code);
    // Every language of the pack is one the game offers, with a name for every creature.
    if (name == nullptr || lang.creatures.size() != creatureNames().size()) return false;
    // Past this point lang.creatures can be indexed with the positions of creatureNames(), because
    // the check above has found both lists equally long. A language that fails the check leaves no
    // files behind, as nothing has been written yet.
    const std::string folder = "lang/" + lang.code + "/";
    // Only the voice name differs between languages. Pitch, pace and amplitude keep the defaults
    // of Voice, so the whole pack is spoken with the same settings.
    gen::Voice voice;
    voice.name = lang.voice;
    bool ok = gen::speakToMp3(name, out.res(folder + "snd/language.mp3"), voice);
    for (size_t i = 0; i < creatureNames().size(); ++i) {
        // The file is named after the game's own creature name, not the translated one, so the
        // same creature has the same file name in each language's folder.
        const std::string file = folder + "snd/animal/" + creatureNames()[i] + "_read.mp3";
        // The call stands to the left of && so that it runs even when ok is already false. The
        // other way round, the first failure would skip the rest of the names.
        ok = gen::speakToMp3(spokenName(lang.creatures[i]), out.res(file), voice) && ok;
    }
    // An ordered object keeps its keys in the order they are inserted, where the library's plain
    // json type would sort them.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const auto& [english, text] : lang.texts)
        texts[english] = text;
    // Binary mode keeps the line ends as '\n' on every platform, so the bytes do not depend on
    // where the tool runs. If the file cannot be opened the stream stays in a failed state, the
    // output is dropped, and good() below turns that into a false result.
    std::ofstream f(out.res(folder + "texts.json"), std::ios::binary);
    f << texts.dump(2) << '\n';
    return ok && f.good();
}

// The index is a template argument so that each language gets a plain function of its own, taking
// just the output, whose address can be handed to a Registrar. An index beyond the table gives
// false instead of reading past its end: with 14 languages the last valid one is 13.
template <size_t I>
bool generateLanguage(const gen::Output& out) {
    return I < packLanguages().size() && writeLanguage(out, packLanguages()[I]);
}

// English is spoken with the default Voice and goes straight into snd/, outside lang/. It needs no
// texts.json here, since the English texts are themselves the keys in the other languages' files.
bool generateEnglishName(const gen::Output& out) {
    return gen::speakToMp3(ownName("en"), out.res("snd/language.mp3"));
}

// One generator per language, so that the voices speak side by side.
const gen::Registrar kEnglish("lang_en", &generateEnglishName);
// The number is the language's position in packLanguages(), and the label beside it is matched by
// hand. An entry inserted in the middle of the table would shift the later ones, so that "lang_fr"
// might produce another language. Add a new language at the end of the table, together with a
// registrar for the next index; without one its files are not generated from here.
const gen::Registrar kLang0("lang_es", &generateLanguage<0>);
const gen::Registrar kLang1("lang_fr", &generateLanguage<1>);
const gen::Registrar kLang2("lang_de", &generateLanguage<2>);
const gen::Registrar kLang3("lang_it", &generateLanguage<3>);
const gen::Registrar kLang4("lang_pt", &generateLanguage<4>);
const gen::Registrar kLang5("lang_nl", &generateLanguage<5>);
const gen::Registrar kLang6("lang_pl", &generateLanguage<6>);
const gen::Registrar kLang7("lang_sv", &generateLanguage<7>);
const gen::Registrar kLang8("lang_tr", &generateLanguage<8>);
const gen::Registrar kLang9("lang_ru", &generateLanguage<9>);
const gen::Registrar kLang10("lang_vi", &generateLanguage<10>);
const gen::Registrar kLang11("lang_da", &generateLanguage<11>);
const gen::Registrar kLang12("lang_fi", &generateLanguage<12>);
const gen::Registrar kLang13("lang_uk", &generateLanguage<13>);

}  // namespace

}  // namespace wl::assetgen
