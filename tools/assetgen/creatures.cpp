// The creatures' skeletal animations under res/anim/ and the catalogue res/anim/items.xml that
// frames them and names their tracks; each other language's catalogue, res/lang/CODE/anim/items.xml,
// is the same with that language's display names.

#include "creatures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/creatures/creature_names.h"
#include "languages.h"
#include "registry.h"

namespace wl::assetgen {

namespace {

// %g drops trailing zeros and keeps six significant digits, so 242.0 is written as 242.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", tidy(v));
    return buf;
}

// One catalogue record, the display name left as a slot: before it, after it.
struct RecordText {
    std::string head, tail;
};

bool writeCatalogue(const gen::Output& out, const std::string& file, const std::vector<RecordText>& records,
                    const std::vector<std::string>& displays) {
    if (displays.size() != records.size()) return false;
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml << "<!-- One record per creature, in the order of the game's creature list. x is the centre of the\n"
           "     creature's box in skeleton units, y its bottom edge, w and h its size; anim lists the\n"
           "     skeleton's tracks, the idle loop first; tap is the index of the first tap reaction. -->\n";
    xml << "<items>\n";
    for (size_t i = 0; i < records.size(); ++i)
        xml << records[i].head << displays[i] << records[i].tail;
    xml << "</items>\n";
    std::ofstream f(out.res(file), std::ios::binary);
    f << xml.str();
    return f.good();
}

bool generateCreatures(const gen::Output& out) {
    const std::vector<CreatureDesign>& designs = creatureDesigns();
    const std::vector<std::string>& names = creatureNames();
    // The catalogue's records follow the game's creature list; a mismatch is a bug in this file.
    if (designs.size() != names.size()) return false;
    bool ok = true;
    std::vector<RecordText> records;
    std::vector<std::string> english;
    for (size_t i = 0; i < designs.size(); ++i) {
        const CreatureDesign& s = designs[i];
        if (s.name != names[i]) return false;
        const SkeletonWriter w = buildCreature(s);
        const std::string json = out.res("anim/" + s.name + ".json");
        ok = w.write(std::filesystem::path(json).parent_path().string(), s.name) && ok;

        std::string anim;
        for (const std::string& m : w.motionOrder())
            anim += (anim.empty() ? "" : " ") + m;
        const CatalogueBox box = catalogueBox(s);
        RecordText r;
        r.head = "    <pos name=\"" + s.name + "\" name_vi=\"";
        r.tail = "\" snd=\"" + s.name + "\" x=\"" + number(box.x) + "\" y=\"" + number(box.y) + "\" w=\"" +
                 number(box.w) + "\" h=\"" + number(box.h) + "\" anim=\"" + anim +
                 "\" idle=\"0\" tap=\"1\" snd_type=\"0\"/>\n";
        records.push_back(r);
        english.push_back(s.display);
    }
    ok = writeCatalogue(out, "anim/items.xml", records, english) && ok;
    for (const PackLanguage& lang : packLanguages())
        ok = writeCatalogue(out, "lang/" + lang.code + "/anim/items.xml", records, lang.creatures) && ok;
    return ok;
}

const gen::Registrar kCreatures("creatures", &generateCreatures);

}  // namespace

}  // namespace wl::assetgen
