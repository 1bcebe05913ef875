/*
 * Converts basic values, vectors, rotations, colours and template references between JSON and C++.
 * A reader checks the JSON's shape before converting it, and a mismatch goes to ReadContext::Fail,
 * which throws a ContentError with the file and the path gathered by the live Scope objects. The
 * base contexts resolve no references and load nothing, so a caller that needs those overrides the
 * virtual methods.
 */
#include "engine/core/Serde.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"

namespace engine {

// Escapes segments as JSON Pointer requires, so a slash inside a key isn't taken for a separator:
// the path "a/b", "0" becomes "/a~1b/0".
std::string ReadContext::Pointer() const {
    if (_path.empty()) return "/";
    std::string out;
    for (const std::string& segment : _path) {
        out += '/';
        for (char c : segment) {
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
    }
    return out;
}

void ReadContext::Fail(std::string_view what) const {
    throw ContentError(_file + ": at " + Pointer() + ": " + std::string(what));
}

// Null here makes Serde<Ref<T>> fail with its own message about the id, while the two loaders
// below fail by themselves.
Object* ReadContext::ResolveReference(std::string_view) { return nullptr; }
DataAsset* ReadContext::LoadAsset(std::string_view path) { Fail("can't load asset '" + std::string(path) + "' here"); }
const Template* ReadContext::LoadTemplate(std::string_view path) {
    Fail("can't load template '" + std::string(path) + "' here");
}

Json WriteContext::Reference(const Object*) { return nullptr; }

// The returned view points into value, so it must not outlive that JSON. The size check refuses
// objects with extra members, and contains comes before value[tag] because indexing a const object
// by a missing key is undefined.
std::string_view ExpectTaggedString(const Json& value, const char* tag, ReadContext& ctx) {
    if (!value.is_object() || value.size() != 1 || !value.contains(tag) || !value[tag].is_string())
        ctx.Fail(std::string("expected {\"") + tag + "\": \"...\"} or null, got " + JsonTypeName(value));
    return value[tag].get_ref<const std::string&>();
}

void Serde<bool>::Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail(std::string("expected true or false, got ") + JsonTypeName(j));
    out = j.get<bool>();
}

void Serde<float>::Read(const Json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + JsonTypeName(j));
    out = j.get<float>();
}

void Serde<double>::Read(const Json& j, double& out, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + JsonTypeName(j));
    out = j.get<double>();
}

void Serde<std::string>::Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail(std::string("expected a string, got ") + JsonTypeName(j));
    out = j.get<std::string>();
}

// Takes an array or an object keyed x, y, z, w, with exactly count entries. The caller's out must
// have room for count consecutive floats, and count can't exceed the four names. A failure partway
// leaves the earlier elements already written.
void ReadFloats(const Json& j, float* out, int count, ReadContext& ctx, const char* what) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    if (j.is_array() && j.size() == static_cast<size_t>(count)) {
        for (int i = 0; i < count; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) ctx.Fail(std::string("expected ") + what);
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        return;
    }
    if (j.is_object() && j.size() == static_cast<size_t>(count)) {
        for (int i = 0; i < count; ++i) {
            auto it = j.find(kNames[i]);
            if (it == j.end() || !it->is_number()) ctx.Fail(std::string("expected ") + what);
            out[i] = it->get<float>();
        }
        return;
    }
    ctx.Fail(std::string("expected ") + what + ", got " + JsonTypeName(j));
}

Json WriteFloats(const float* values, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(FloatToJson(values[i]));
    return out;
}

void Serde<glm::ivec2>::Read(const Json& j, glm::ivec2& out, ReadContext& ctx) {
    // Only JSON integers pass: 3.0 is refused here, although the single-integer Serde accepts it.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
        ctx.Fail("expected [x, y] integers");
    out = {j[0].get<int>(), j[1].get<int>()};
}

void Serde<glm::ivec3>::Read(const Json& j, glm::ivec3& out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number_integer() || !j[1].is_number_integer() ||
        !j[2].is_number_integer())
        ctx.Fail("expected [x, y, z] integers");
    out = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>()};
}

void Serde<glm::quat>::Read(const Json& j, glm::quat& out, ReadContext& ctx) {
    // The shape picks the meaning: three array entries are Euler degrees, four object members a
    // quaternion. A four-number array is refused.
    if (j.is_array() && j.size() == 3) {
        glm::vec3 euler;
        ReadFloats(j, &euler.x, 3, ctx, "Euler degrees [x, y, z]");
        out = EulerToQuat(euler);
        return;
    }
    if (j.is_object() && j.size() == 4) {
        float v[4];
        ReadFloats(j, v, 4, ctx, "a quaternion {x, y, z, w}");
        // The glm constructor takes w first, while v holds x, y, z, w. Normalizing makes up for
        // rounded values in the file.
        out = glm::normalize(glm::quat(v[3], v[0], v[1], v[2]));
        return;
    }
    ctx.Fail("expected Euler degrees [x, y, z] or a quaternion {x, y, z, w}");
}

Json Serde<glm::quat>::Write(const glm::quat& q, WriteContext&) {
    return Json{{"x", FloatToJson(q.x)}, {"y", FloatToJson(q.y)}, {"z", FloatToJson(q.z)}, {"w", FloatToJson(q.w)}};
}

void Serde<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
            // A character that stops strtoul early leaves end short of the terminator, and the
            // text is refused.
            if (end && *end == '\0') {
                // Six digits get an opaque alpha byte: "#FF8000" becomes 0xFF8000FF, so r = 1, g =
                // 128/255, b = 0 and a = 1.
                if (text.size() == 7) v = (v << 8) | 0xFF;
                out = {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                       (v & 0xFF) / 255.0f};
                return;
            }
        }
        ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    }
    if (j.is_array() && j.size() == 3) {
        ReadFloats(j, &out.r, 3, ctx, "[r, g, b]");
        out.a = 1;
        return;
    }
    // Four components are read through &out.r, which relies on r, g, b and a lying next to each
    // other in Color. Other shapes fail in ReadFloats.
    ReadFloats(j, &out.r, 4, ctx, "a colour [r, g, b, a]");
}

void Serde<const Template*>::Read(const Json& j, const Template*& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    out = ctx.LoadTemplate(ExpectTaggedString(j, "template", ctx));
}

// Writes the path under the same "template" tag that Read expects, and null for no template.
Json Serde<const Template*>::Write(const Template* t, WriteContext&) {
    if (!t) return nullptr;
    return Json{{"template", t->path()}};
}

}  // namespace engine
