// The creature catalogue: any bytes append records (or none), every text of a record is valid UTF-8,
// and framing every record in a frame gives a real scale and place, so a damaged catalogue never puts a
// creature at no place at all.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/system/utf8.h"
#include "fuzz/check.h"
#include "game/creatures/items_info.h"

using wl::fuzz::finite;
using wl::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wl::ItemsInfoList list;
    parseItemsInfo(text, list);
    for (const auto& info : list) {
        require(!info.anim.empty(), "a record has at least one track name");
        require(wl::validUtf8(info.name) && wl::validUtf8(info.name_vi) && wl::validUtf8(info.snd),
                "a record's texts are valid UTF-8");
        for (const auto& track : info.anim)
            require(wl::validUtf8(track), "a record's track names are valid UTF-8");
        require(finite(info.rect.x) && finite(info.rect.y) && finite(info.rect.w) && finite(info.rect.h),
                "a record's box is made of numbers");
        for (bool mirrored : {false, true}) {
            const wl::ItemsFraming f = wl::frameItems(info, wl::Size{300.0f, 200.0f}, mirrored);
            require(finite(f.scale) && f.scale > 0, "a framed creature has a real, positive scale");
            require(finite(f.position.x) && finite(f.position.y), "a framed creature has a place");
        }
        const wl::ItemsInfo* found = wl::findItemsRecord(list, info.name);
        require(found && found->name == info.name, "a record is found by its name");
    }
    // Longer than every name in the list, so no record has it.
    std::string unknown = "?";
    for (const auto& info : list)
        if (info.name.size() >= unknown.size()) unknown.assign(info.name.size() + 1, '?');
    require(wl::findItemsRecord(list, unknown) == (list.empty() ? nullptr : &list[0]),
            "an unknown creature takes the first record");
    return 0;
}
