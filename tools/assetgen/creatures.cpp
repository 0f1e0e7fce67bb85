// The creatures' skeletal animations under res/anim/ and the catalogue res/anim/items.xml that
// frames them and names their tracks.

#include "creatures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/creatures/creature_names.h"
#include "registry.h"

namespace wl::assetgen {

namespace {

// %g drops trailing zeros and keeps six significant digits, so 242.0 is written as 242.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", tidy(v));
    return buf;
}

// Writes one skeleton per design and collects the catalogue text alongside, which goes to disk
// last. A mismatch with the game's list returns at once, so skeletons already written may remain
// without a new items.xml; a failed skeleton write is remembered in `ok` and the loop goes on.
bool generateCreatures(const gen::Output& out) {
    const std::vector<CreatureDesign>& designs = creatureDesigns();
    const std::vector<std::string>& names = creatureNames();
    // The catalogue's records follow the game's creature list; a mismatch is a bug in this file.
    if (designs.size() != names.size()) return false;
    bool ok = true;
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml << "<!-- One record per creature, in the order of the game's creature list. x is the centre of the\n"
           "     creature's box in skeleton units, y its bottom edge, w and h its size; anim lists the\n"
           "     skeleton's tracks, the idle loop first; tap is the index of the first tap reaction. -->\n";
    xml << "<items>\n";
    for (size_t i = 0; i < designs.size(); ++i) {
        const CreatureDesign& s = designs[i];
        if (s.name != names[i]) return false;
        const SkeletonWriter w = buildCreature(s);
        // The writer takes a folder and a stem, so the full path is built first and then cut back
        // to its folder.
        const std::string json = out.res("anim/" + s.name + ".json");
        ok = w.write(std::filesystem::path(json).parent_path().string(), s.name) && ok;

        std::string anim;
        for (const std::string& m : w.motionOrder())
            anim += (anim.empty() ? "" : " ") + m;
        // The fixed idle="0" and tap="1" written below count into `anim`, so each build function
        // has to create its idle loop first and a tap reaction second.
        const CatalogueBox box = catalogueBox(s);
        xml << "    <pos name=\"" << s.name << "\" name_vi=\"" << s.display << "\" snd=\"" << s.name
            << "\" x=\"" << number(box.x) << "\" y=\"" << number(box.y) << "\" w=\"" << number(box.w)
            << "\" h=\"" << number(box.h) << "\" anim=\"" << anim
            << "\" idle=\"0\" tap=\"1\" snd_type=\"0\"/>\n";
    }
    xml << "</items>\n";
    std::ofstream f(out.res("anim/items.xml"), std::ios::binary);
    f << xml.str();
    return ok && f.good();
}

const gen::Registrar kCreatures("creatures", &generateCreatures);

}  // namespace

}  // namespace wl::assetgen
