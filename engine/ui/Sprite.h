#pragma once
// A sprite as the UI names it: the image file under content/ (the renderer
// loads it), a name for inline text icons, and optional nine-slice borders
// and native size. Files write it as a path or an object:
//   "sprites/coin.png"   or   {"sprite": "sprites/coin.png", "border": [8, 8, 8, 8], "size": [64, 64]}
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Serde.h"

namespace engine {

struct Sprite {
    std::string path;    // "sprites/coin.png"; empty: no sprite
    std::string name;    // defaults to the file name without extension ("coin")
    glm::vec4 border{0};  // left, bottom, right, top in pixels (sliced images)
    glm::vec2 size{0};    // native size in pixels; zero when unknown

    Sprite() = default;
    explicit Sprite(std::string path_);
    bool empty() const { return path.empty(); }
    explicit operator bool() const { return !empty(); }
    bool operator==(const Sprite&) const = default;
};

template <> struct Serde<Sprite> {
    static void Read(const Json& j, Sprite& out, ReadContext& ctx);
    static Json Write(const Sprite& s, WriteContext&);
};

}  // namespace engine
