/*
 * Saves a bake to a file and loads it back if it still fits the level. KeyOf hashes the bake's
 * inputs; Store writes that key in a header ahead of the tile data, and Load returns the data only
 * when magic, format, key, size and checksum all agree. A missing file or one with another key or
 * format gives nothing and leaves `problem` empty, while a damaged one fills it.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace {

constexpr char kMagic[4] = {'T', 'N', 'A', 'V'};
// Raised whenever the bake or this layout changes what a file means.
constexpr std::uint32_t kFormat = 1;

// Written and read as raw bytes in the machine's own byte order. The fields are ordered so that
// they pack into 32 bytes without padding.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t checksum;
    std::uint32_t polygonCount;
    std::uint32_t dataSize;
};

// FNV-1a, 64 bits: fast, stable across runs and machines.
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) _h = (_h ^ p[i]) * 0x100000001b3ull;
    }
    template <class T> void Value(const T& v) { Bytes(&v, sizeof(v)); }
    template <class T> void Vector(const std::vector<T>& v) {
        // The length goes in first so that neighbouring vectors can't blur: indices {1, 2} with
        // areas {3} would otherwise hash like {1} with {2, 3}.
        Value(static_cast<std::uint64_t>(v.size()));
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
    std::uint64_t value() const { return _h; }

private:
    std::uint64_t _h = 0xcbf29ce484222325ull;
};

std::uint64_t Checksum(const std::vector<unsigned char>& data) {
    Hasher h;
    h.Vector(data);
    return h.value();
}

}  // namespace

std::uint64_t NavMeshCache::KeyOf(const NavBuildSettings& s, const NavBuildGeometry& geometry,
                                  const std::vector<NavAreaVolume>& volumes) {
    Hasher h;
    h.Value(kFormat);
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                    s.minRegionArea})
        h.Value(f);
    h.Vector(geometry.vertices);
    h.Vector(geometry.indices);
    h.Vector(geometry.areas);
    h.Value(static_cast<std::uint64_t>(volumes.size()));
    // Hashed member by member, because the struct's raw bytes include the vector's pointers, which
    // differ from run to run.
    for (const NavAreaVolume& v : volumes) {
        h.Vector(v.footprint);
        h.Value(v.minY);
        h.Value(v.maxY);
        h.Value(v.area);
    }
    return h.value();
}

std::optional<NavBakeResult> NavMeshCache::Load(std::uint64_t key, std::string& problem) const {
    problem.clear();
    std::ifstream in(_file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Header header{};
    if (bytes.size() < sizeof(header)) {
        problem = "the file is cut short";
        return std::nullopt;
    }
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0) {
        problem = "it is not a baked navigation mesh";
        return std::nullopt;
    }
    // Tested before size and checksum, so an outdated file counts as a plain miss and not as
    // damage.
    if (header.format != kFormat || header.key != key) return std::nullopt;  // baked from something else
    // The subtraction can't wrap, as the size was already found to be at least a header.
    if (bytes.size() - sizeof(header) != header.dataSize || header.dataSize == 0) {
        problem = "the file is cut short or overlong";
        return std::nullopt;
    }
    NavBakeResult bake;
    bake.data.assign(bytes.begin() + sizeof(header), bytes.end());
    if (Checksum(bake.data) != header.checksum) {
        problem = "its checksum doesn't match (the file is damaged)";
        return std::nullopt;
    }
    bake.polygonCount = static_cast<int>(header.polygonCount);
    return bake;
}

bool NavMeshCache::Store(std::uint64_t key, const NavBakeResult& bake, std::string& error) const {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.format = kFormat;
    header.key = key;
    header.checksum = Checksum(bake.data);
    header.polygonCount = static_cast<std::uint32_t>(bake.polygonCount);
    header.dataSize = static_cast<std::uint32_t>(bake.data.size());

    // A failure here isn't reported by itself; it shows when the file below can't be written.
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    // Several processes may bake the same level at once: each writes its own file.
    std::filesystem::path aside = _file;
    aside += ".tmp" + std::to_string(::getpid());
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(bake.data.data()), static_cast<std::streamsize>(bake.data.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // as well as the flush.
        if (!out.flush()) {
            error = "could not write " + aside.string();
            std::filesystem::remove(aside, ec);
            return false;
        }
    }
    // The temporary name just adds a suffix, so both paths share a directory and the rename stays
    // within it.
    std::filesystem::rename(aside, _file, ec);
    if (ec) {
        // The message is built first, because the remove below overwrites ec.
        error = "could not replace " + _file.string() + ": " + ec.message();
        std::filesystem::remove(aside, ec);
        return false;
    }
    return true;
}

}  // namespace engine
