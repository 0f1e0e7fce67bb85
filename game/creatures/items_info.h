#pragma once
// The creature catalogue "res/anim/items.xml": per creature its display name, how its skeleton is
// framed and which animation tracks it has. Each scene that shows creatures reads its own list when it
// is created; nothing is cached between scenes.
//
// The file holds one root element (any name) whose empty "pos" children are the records, in order:
//   <items><pos name="crab" name_vi="con-cua" snd="" x="0" y="0" w="300" h="200"
//               anim="idle tap1 tap2" idle="0" tap="1" snd_type="0"/></items>

#include <string>
#include <vector>

#include "engine/system/geometry.h"

namespace wl {

// A creature's box in skeleton units.
struct ItemsBox {
    float x = 0.0f;  // horizontal centre of the box
    float y = 0.0f;  // bottom edge
    float w = 0.0f;
    float h = 0.0f;
};

// One catalogue record, a plain value.
struct ItemsInfo {
    std::string name;     // file stem of the skeleton; matched against creatureNames()
    std::string name_vi;  // display name, words joined by "-"
    std::string snd;
    ItemsBox rect;
    std::vector<std::string> anim;  // track names; anim[0] is the looping idle track
    int idle = 0;
    int tap = 0;  // index in anim of the first tap reaction; anim[tap..] are the reactions
    int snd_type = 0;
};

using ItemsInfoList = std::vector<ItemsInfo>;

// Where the catalogue lives under the search root.
inline constexpr const char* kItemsInfoPath = "res/anim/items.xml";

// Splits an "anim" value at every plain space (code 32 only). The text after the last space is always
// kept, so "" gives one empty name, "a  b" gives "a", "", "b" and "a " gives "a", "".
std::vector<std::string> splitAnimNames(const std::string& text);

// Appends the records of catalogue text `text` to `list`, in document order. Pure: no file access.
// Empty text, a document without a root element, or malformed XML append nothing. A missing text
// attribute reads as empty text; a missing or malformed number reads as 0.
void parseItemsInfo(const std::string& text, ItemsInfoList& list);

// Reads kItemsInfoPath through the engine's file system (services().files) and appends its records to
// `list`. A missing or empty file, or no file system installed, leaves `list` as it was.
void loadItemsInfo(ItemsInfoList& list);

// Index of the first record named exactly `name`; 0 when none matches, so an unknown creature is drawn
// with the first record. Check the list for emptiness first (or use findItemsRecord): an empty list has
// no record 0.
int findItemsInfo(const ItemsInfoList& list, const std::string& name);

// The record findItemsInfo() points to, or nullptr when the list holds no record at all.
const ItemsInfo* findItemsRecord(const ItemsInfoList& list, const std::string& name);

// Skeleton files of a record: "res/anim/" + name + ".json" and ".atlas".
std::string itemsSkeletonData(const ItemsInfo& info);
std::string itemsSkeletonAtlas(const ItemsInfo& info);

// How a creature's skeleton (made at skeleton scale 1) sits in a frame node so that the centre of its
// box lands on the centre of the frame.
struct ItemsFraming {
    float scale = 1.0f;      // uniform scale of the skeleton node
    Vec2 position;           // in the frame's content coordinates, points
    float rotationY = 0.0f;  // degrees about the vertical axis: 180 for the mirrored variant
};

// Framing in a frame of content size `frame`. The box fills at most 80 % of the frame in each
// direction. A box without a positive width (height) is fitted by its other side alone; a box with
// neither is shown at scale 1. A box too extreme to frame in floats is shown at scale 1 at the centre.
ItemsFraming frameItems(const ItemsInfo& info, Size frame, bool mirrored = false);

}  // namespace wl
