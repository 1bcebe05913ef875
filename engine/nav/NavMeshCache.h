#pragma once
// A baked navigation mesh kept in a file beside the content, so a level
// loads its mesh instead of baking it at every start. The file carries a
// hash of everything the bake read (settings, triangles, areas, volumes):
// a level whose geometry changed no longer matches and is baked again. A
// file that is cut short or damaged is detected by its checksum and size.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path file) : _file(std::move(file)) {}
    const std::filesystem::path& file() const { return _file; }

    static std::uint64_t KeyOf(const NavBuildSettings& settings, const NavBuildGeometry& geometry,
                               const std::vector<NavAreaVolume>& volumes);

    // The bake stored for `key`. Nothing when there is no file or it was baked
    // from other inputs; nothing, with `problem` saying what is wrong, when the
    // file is damaged.
    std::optional<NavBakeResult> Load(std::uint64_t key, std::string& problem) const;
    // Replaces the file as a whole (written aside, then renamed), so readers
    // never see half of it; false with `error` when it can't be written.
    bool Store(std::uint64_t key, const NavBakeResult& bake, std::string& error) const;

private:
    std::filesystem::path _file;
};

}  // namespace engine
