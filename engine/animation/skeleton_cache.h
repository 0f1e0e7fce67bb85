#pragma once
// Skeleton files, read and parsed once a run: the screens make the same creatures visit after visit,
// and the bubble game many at a time. A pair of files that does not make a skeleton is remembered as
// such too, so a broken creature costs one parse, not one per bubble; a file rewritten on disk (its
// size or its time changed) is read again. The game has a few dozen such files.
//
// The services hold one (services().skeletons), which its host owns; without one, each skeleton reads
// its files afresh.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace wl {

class SkeletonData;

class SkeletonCache {
  public:
    // The skeleton the files make at this scale, through the installed file search; null when they do
    // not make one. A file missing or unreadable is not remembered: each try reads again and reports
    // it again (a `missing` line).
    std::shared_ptr<const SkeletonData> load(const std::string& jsonPath, const std::string& atlasPath,
                                             float scale);
    // Pairs of files remembered, those that made no skeleton included.
    size_t size() const { return parsed_.size(); }

  private:
    // When a file last changed and how long it is.
    struct FileStamp {
        int64_t size = -1;
        int64_t modifiedNs = 0;
        bool operator==(const FileStamp& o) const { return size == o.size && modifiedNs == o.modifiedNs; }
    };
    struct Entry {
        FileStamp json, atlas;
        std::shared_ptr<const SkeletonData> data;  // null: the files do not make a skeleton
    };
    static FileStamp stampOf(const std::string& fullPath);

    std::map<std::tuple<std::string, std::string, float>, Entry> parsed_;  // by full paths and scale
};

}  // namespace wl
