/*
 * Creates, loads and edits pixel images, and sizes render textures. Pixel data enters Texture2D
 * through SetPixels, which checks it against the size, so SetPixel and GetPixel need only test the
 * coordinates before indexing. Changes to pixels or size raise _version.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include <stb_image.h>

#include "engine/core/Serde.h"

namespace engine {

Texture2D::Texture2D(int width, int height) {
    SetPixels(width, height, std::vector<std::uint8_t>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0));
}

std::unique_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file, const std::string& displayName) {
    int w = 0, h = 0, channels = 0;
    // Image files store the top row first; textures keep the bottom row first.
    stbi_set_flip_vertically_on_load_thread(1);
    // Asking for 4 channels makes stb_image return RGBA for every file, so w * h * 4 bytes can be
    // copied whatever the file stores.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        throw ContentError(displayName + ": can't read the image (" + (reason ? reason : "unknown error") + ")");
    }
    auto texture = std::make_unique<Texture2D>();
    std::vector<std::uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    texture->SetPixels(w, h, std::move(pixels));
    return texture;
}

void Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Negative sizes must be ruled out first, as the cast would turn them into huge counts. A 2 x
    // 3 image needs 24 bytes; on a mismatch the throw comes before any member changes.
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("texture pixels do not match the size");
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    ++_version;
}

void Texture2D::SetPixel(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // At width 4, texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. Red sits in the top byte of
    // rgba, so 0xFF8000FF is stored as 255, 128, 0, 255.
    std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
    ++_version;
}

std::uint32_t Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : _depth(depthBits), _format(format) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _filterMode = FilterMode::Bilinear;
    _wrapMode = TextureWrapMode::Clamp;
    _anisoLevel = 0;
    SetName("RenderTexture");
}

void RenderTexture::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Setting the same size again leaves _version alone, so no GPU rebuild follows.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    ++_version;
}

}  // namespace engine
