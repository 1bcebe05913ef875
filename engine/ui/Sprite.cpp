/*
 * Converts sprites to and from JSON. Read takes null, a bare path or an object and starts from an
 * empty sprite, so fields missing in the JSON get their defaults rather than leftovers. Write
 * leaves out what Read would fill in by itself.
 */
#include "engine/ui/Sprite.h"

#include <filesystem>

namespace engine {

namespace {
std::string NameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }
}  // namespace

// The name is taken from the member path, as path_ has been moved from. This relies on path being
// declared before name in the struct.
Sprite::Sprite(std::string path_) : path(std::move(path_)), name(NameOf(path)) {}

void Serde<Sprite>::Read(const Json& j, Sprite& out, ReadContext& ctx) {
    out = Sprite();
    if (j.is_null()) return;
    if (j.is_string()) {
        out = Sprite(j.get<std::string>());
        return;
    }
    if (!j.is_object() || !j.contains("sprite") || !j["sprite"].is_string())
        ctx.Fail(std::string("expected a sprite path or {\"sprite\": \"path\"}, got ") + JsonTypeName(j));
    out = Sprite(j["sprite"].get<std::string>());
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::Scope scope(ctx, it.key());
        if (it.key() == "sprite") continue;
        if (it.key() == "name") {
            Serde<std::string>::Read(it.value(), out.name, ctx);
        } else if (it.key() == "border") {
            Serde<glm::vec4>::Read(it.value(), out.border, ctx);
        } else if (it.key() == "size") {
            Serde<glm::vec2>::Read(it.value(), out.size, ctx);
        } else {
            ctx.Fail("unknown sprite key '" + it.key() + "' (expected sprite, name, border or size)");
        }
    }
}

Json Serde<Sprite>::Write(const Sprite& s, WriteContext& ctx) {
    if (s.empty()) return nullptr;
    Json out{{"sprite", s.path}};
    // A derived name is not written: "sprites/coin.png" named "coin" saves just its path, and the
    // constructor derives the name again on reading.
    if (s.name != NameOf(s.path)) out["name"] = s.name;
    if (s.border != glm::vec4(0)) out["border"] = Serde<glm::vec4>::Write(s.border, ctx);
    if (s.size != glm::vec2(0)) out["size"] = Serde<glm::vec2>::Write(s.size, ctx);
    return out;
}

}  // namespace engine
