#pragma once
// Textures: images loaded from PNG files under content/ (Texture2D) and
// render textures that cameras draw into (RenderTexture, made at run time).
// Both hold only their description and pixels; the GL backend keeps the
// GPU copies.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public DataAsset {
public:
    int width() const { return _width; }
    int height() const { return _height; }
    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode m) { _filterMode = m; }
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode m) { _wrapMode = m; }
    int anisoLevel() const { return _anisoLevel; }
    void SetAnisoLevel(int level) { _anisoLevel = level; }

protected:
    Texture() = default;
    int _width = 0;
    int _height = 0;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    int _anisoLevel = 1;
};

// RGBA8 pixels, row 0 at the bottom (as texture coordinates run).
class Texture2D final : public Texture {
public:
    Texture2D() = default;
    Texture2D(int width, int height);

    // Reads a PNG (or any image stb_image knows); throws ContentError naming
    // `displayName` when the file is missing or not an image.
    static std::unique_ptr<Texture2D> Load(const std::filesystem::path& file, const std::string& displayName);

    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Texels outside the image are ignored on write and read as transparent.
    void SetPixel(int x, int y, std::uint32_t rgba);
    std::uint32_t GetPixel(int x, int y) const;
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    bool mipmaps() const { return _mipmaps; }
    void SetMipmaps(bool on) { _mipmaps = on; }

    // Bumped on every change so the GPU copy follows.
    std::uint64_t version() const { return _version; }

    static void Reflect(TypeBuilder<Texture2D>&) {}

private:
    std::vector<std::uint8_t> _pixels;
    bool _mipmaps = true;
    std::uint64_t _version = 1;
};

enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };

// A texture a camera renders into; a raw image or a material may show it.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int depth() const { return _depth; }
    RenderTextureFormat format() const { return _format; }
    bool useMipMap() const { return _useMipMap; }
    void SetUseMipMap(bool on) { _useMipMap = on; }
    // Sizes below 1 become 1; the GPU copy is rebuilt on change.
    void SetSize(int width, int height);
    std::uint64_t version() const { return _version; }

    // The frame at which a camera last drew into it (0: never).
    std::uint64_t lastRenderedFrame() const { return _lastRenderedFrame; }
    void MarkRendered(std::uint64_t frame) { _lastRenderedFrame = frame; }

private:
    int _depth;
    RenderTextureFormat _format;
    bool _useMipMap = false;
    std::uint64_t _version = 1;
    std::uint64_t _lastRenderedFrame = 0;
};

}  // namespace engine
