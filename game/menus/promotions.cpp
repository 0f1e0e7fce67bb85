/*
 * Supplies the promotion entries and picks those that fit the grid, leaving out at most one
 * installed app. choosePromotions returns the shown entries with the index it removed, and
 * promotionStoreIndex uses that index to turn a grid cell back into a position in the full list.
 */
#include "game/menus/promotions.h"

namespace wl {

const char* const kCatalogueIcon = "more_all.png";

std::vector<Promotion> promotionList() {
    return {
        {"more_reef.png", "more_reef_on.png", "Reef Painter", "com.wavelorn.reefpainter"},
        {"more_shells.png", "more_shells_on.png", "Shell Sorter", "com.wavelorn.shellsorter"},
        {"more_boats.png", "more_boats_on.png", "Tiny Boats", "com.wavelorn.tinyboats"},
        {kCatalogueIcon, "more_all_on.png", "All Our Games", "com.wavelorn.catalogue"},
        {"more_tides.png", "more_tides_on.png", "Tide Songs", "com.wavelorn.tidesongs"},
        {"more_crabs.png", "more_crabs_on.png", "Crab Counting", "com.wavelorn.crabcounting"},
        {"more_lights.png", "more_lights_on.png", "Deep Lights", "com.wavelorn.deeplights"},
    };
}

bool isCatalogueEntry(const Promotion& entry) {
    return entry.icon == kCatalogueIcon;
}

PromotionGrid choosePromotions(std::vector<Promotion> entries,
                               const std::function<bool(const std::string&)>& isInstalled) {
    PromotionGrid grid;
    // Stands for nothing removed: cells stay below this value, so promotionStoreIndex returns them
    // unchanged.
    grid.removedIndex = kPromotionCells;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (isInstalled && isInstalled(entries[i].packageId)) {
            grid.removedIndex = static_cast<int>(i);
            entries.erase(entries.begin() + static_cast<long>(i));
            // One removedIndex can describe only one gap, so the search ends at the first
            // installed app and later ones stay in the list.
            break;
        }
    }
    if (entries.size() > static_cast<size_t>(kPromotionCells)) entries.resize(kPromotionCells);
    grid.shown = std::move(entries);
    return grid;
}

// With removedIndex 2, cells 0 and 1 keep their numbers and cell 2 becomes 3.
int promotionStoreIndex(int cell, int removedIndex) {
    return cell < removedIndex ? cell : cell + 1;
}

}  // namespace wl
