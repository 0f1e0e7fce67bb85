/*
 * Returns a remembered parse while both files still carry the stamps it was made from, and
 * otherwise reads and parses them again. The key includes the scale, so one pair of files at two
 * scales makes two entries. Replacing an entry leaves holders of the old data unaffected, as they
 * share its ownership.
 */
#include "engine/animation/skeleton_cache.h"

#include <sys/stat.h>

#include "engine/animation/skeleton_atlas.h"
#include "engine/animation/skeleton_data.h"
#include "engine/system/files.h"
#include "engine/system/services.h"

namespace wl {

SkeletonCache::FileStamp SkeletonCache::stampOf(const std::string& fullPath) {
    struct stat st {};
    // The default size of -1 matches no real file, so a file that appears later is noticed.
    if (fullPath.empty() || ::stat(fullPath.c_str(), &st) != 0) return {};
    return {static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::shared_ptr<const SkeletonData> SkeletonCache::load(const std::string& jsonPath,
                                                        const std::string& atlasPath, float scale) {
    FileSystem* files = services().files;
    if (!files) return nullptr;
    const std::string jsonFull = files->fullPath(jsonPath), atlasFull = files->fullPath(atlasPath);
    const auto key = std::make_tuple(jsonFull, atlasFull, scale);
    // Stamped before reading: a file rewritten in between keeps the older stamp here and is read
    // again next time.
    const FileStamp jsonStamp = stampOf(jsonFull), atlasStamp = stampOf(atlasFull);
    auto it = parsed_.find(key);
    if (it != parsed_.end() && it->second.json == jsonStamp && it->second.atlas == atlasStamp)
        return it->second.data;
    std::string json = files->readText(jsonPath);
    std::string atlasText = files->readText(atlasPath);
    if (json.empty() || atlasText.empty()) return nullptr;
    auto data = SkeletonData::parse(json, SkeletonAtlas::parse(atlasText), scale);
    parsed_[key] = Entry{jsonStamp, atlasStamp, data};
    return data;
}

}  // namespace wl
