#pragma once
// The parents' area offers the maker's other apps. Seven entries in a fixed order; the fourth stands
// for the whole catalogue and is drawn from a picture of its own rather than an icon frame.

#include <functional>
#include <string>
#include <vector>

namespace wl {

struct Promotion {
    std::string icon;          // sprite frame of the "more" sheets; doubles as a bool store key
    std::string iconSelected;  // second frame, kept for the artwork set, not shown
    std::string title;         // shown under the icon and sent with the tap's analytics event
    std::string packageId;     // store identifier asked of the host's installed check
};

// How many entries the grid shows at most (two rows of three).
constexpr int kPromotionCells = 6;

// The seven entries, built fresh on each call.
std::vector<Promotion> promotionList();

// Icon name of the catch-all entry.
extern const char* const kCatalogueIcon;
bool isCatalogueEntry(const Promotion& entry);

struct PromotionGrid {
    std::vector<Promotion> shown;  // at most kPromotionCells, in list order
    int removedIndex = 0;          // index in the full list of the entry left out
};

// Drops the first installed app (the host already has it), or else the last entry, and keeps at most six.
// Later installed apps stay.
PromotionGrid choosePromotions(std::vector<Promotion> entries,
                               const std::function<bool(const std::string&)>& isInstalled);

// The full-list index of grid cell `cell`: the cells after the removed entry moved up by one.
int promotionStoreIndex(int cell, int removedIndex);

}  // namespace wl
