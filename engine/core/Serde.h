#pragma once
// Reading and writing field values as JSON. Serde<T> is specialised per
// kind of value; a module adds its own types (curves, input actions) by
// specialising it next to the type.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/platform/Json.h"

namespace engine {

// A content file that can't be read: the message names the file, the JSON
// pointer of the bad value and what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a read is (file and JSON pointer) and how references resolve.
class ReadContext {
public:
    explicit ReadContext(std::string file) : _file(std::move(file)) {}
    virtual ~ReadContext() = default;

    const std::string& file() const { return _file; }
    std::string Pointer() const;
    [[noreturn]] void Fail(std::string_view what) const;
    const std::vector<std::string>& path() const { return _path; }
    // Saves read leniently: members a record no longer has are skipped.
    bool ignoreUnknownFields() const { return _ignoreUnknownFields; }
    void SetIgnoreUnknownFields(bool ignore) { _ignoreUnknownFields = ignore; }
    void SetPath(std::vector<std::string> path) { _path = std::move(path); }

    // "objectId" or "objectId/ComponentType"; null when nothing has that id.
    virtual Object* ResolveReference(std::string_view reference);
    virtual DataAsset* LoadAsset(std::string_view path);
    virtual const Template* LoadTemplate(std::string_view path);

    // Pushes a path segment for error messages while it lives.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string segment) : _ctx(ctx) { _ctx._path.push_back(std::move(segment)); }
        Scope(ReadContext& ctx, size_t index) : Scope(ctx, std::to_string(index)) {}
        ~Scope() { _ctx._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _ctx;
    };

private:
    std::string _file;
    std::vector<std::string> _path;
    bool _ignoreUnknownFields = false;
};

// How references are written (objects inside a cloned tree, assets by path).
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json Reference(const Object* object);
};

// Object references are written {"ref": id}, assets {"asset": path},
// templates {"template": path}; this reads the text of one of them.
std::string_view ExpectTaggedString(const Json& value, const char* tag, ReadContext& ctx);

template <class T, class Enable = void> struct Serde;

// ---- numbers, text, enums -----------------------------------------------------

template <> struct Serde<bool> {
    static void Read(const Json& j, bool& out, ReadContext& ctx);
    static Json Write(bool v, WriteContext&) { return v; }
};

template <class T>
struct Serde<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // A number that T can't hold is an error, never wrapped; a whole number
    // written with a fraction (3.0) reads, a fractional one (2.5) does not.
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (!std::in_range<T>(v)) FailRange(j, ctx);
            out = static_cast<T>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (!std::in_range<T>(v)) FailRange(j, ctx);
            out = static_cast<T>(v);
        } else if (j.is_number_float()) {
            const double v = j.get<double>();
            if (v != std::trunc(v)) ctx.Fail(std::string("expected an integer, got ") + JsonTypeName(j));
            // Compared in double: 2^63 and 2^64 are exact there, the limits themselves may not be.
            if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  v < 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1)))
                FailRange(j, ctx);
            out = static_cast<T>(v);
        } else {
            ctx.Fail(std::string("expected an integer, got ") + JsonTypeName(j));
        }
    }
    [[noreturn]] static void FailRange(const Json& j, ReadContext& ctx) {
        ctx.Fail(j.dump() + " is out of range for a " + std::to_string(sizeof(T) * 8) + "-bit " +
                 (std::is_signed_v<T> ? "signed" : "unsigned") + " integer");
    }
    static Json Write(T v, WriteContext&) { return v; }
};

template <> struct Serde<float> {
    static void Read(const Json& j, float& out, ReadContext& ctx);
    static Json Write(float v, WriteContext&) { return FloatToJson(v); }
};
template <> struct Serde<double> {
    static void Read(const Json& j, double& out, ReadContext& ctx);
    static Json Write(double v, WriteContext&) { return v; }
};
template <> struct Serde<std::string> {
    static void Read(const Json& j, std::string& out, ReadContext& ctx);
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

// A raw JSON value passes through unchanged.
template <> struct Serde<Json> {
    static void Read(const Json& j, Json& out, ReadContext&) { out = j; }
    static Json Write(const Json& v, WriteContext&) { return v; }
};

// Enums are numbers in files, as they are in saves. An enum with named
// members takes only those: a number it has no member for is a content error.
template <class T> struct Serde<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail(std::string("expected an enum number, got ") + JsonTypeName(j));
        const T value = static_cast<T>(j.get<std::underlying_type_t<T>>());
        if constexpr (NamedEnum<T>) {
            if (!EnumName(value)) {
                std::string names;
                for (const auto& [member, name] : EnumNames<T>::members)
                    names += (names.empty() ? "" : ", ") + std::to_string(static_cast<long long>(member)) + " " + std::string(name);
                ctx.Fail(std::to_string(j.get<long long>()) + " is none of the values this field takes (" + names + ")");
            }
        }
        out = value;
    }
    static Json Write(T v, WriteContext&) { return static_cast<std::underlying_type_t<T>>(v); }
};

// ---- vectors and colours ------------------------------------------------------

void ReadFloats(const Json& j, float* out, int count, ReadContext& ctx, const char* what);
Json WriteFloats(const float* values, int count);

template <> struct Serde<glm::vec2> {
    static void Read(const Json& j, glm::vec2& out, ReadContext& ctx) { ReadFloats(j, &out.x, 2, ctx, "[x, y]"); }
    static Json Write(const glm::vec2& v, WriteContext&) { return WriteFloats(&v.x, 2); }
};
template <> struct Serde<glm::vec3> {
    static void Read(const Json& j, glm::vec3& out, ReadContext& ctx) { ReadFloats(j, &out.x, 3, ctx, "[x, y, z]"); }
    static Json Write(const glm::vec3& v, WriteContext&) { return WriteFloats(&v.x, 3); }
};
template <> struct Serde<glm::vec4> {
    static void Read(const Json& j, glm::vec4& out, ReadContext& ctx) { ReadFloats(j, &out.x, 4, ctx, "[x, y, z, w]"); }
    static Json Write(const glm::vec4& v, WriteContext&) { return WriteFloats(&v.x, 4); }
};
template <> struct Serde<glm::ivec2> {
    static void Read(const Json& j, glm::ivec2& out, ReadContext& ctx);
    static Json Write(const glm::ivec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};
template <> struct Serde<glm::ivec3> {
    static void Read(const Json& j, glm::ivec3& out, ReadContext& ctx);
    static Json Write(const glm::ivec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
// A rotation is Euler degrees [x, y, z] or a quaternion {"x","y","z","w"}.
template <> struct Serde<glm::quat> {
    static void Read(const Json& j, glm::quat& out, ReadContext& ctx);
    static Json Write(const glm::quat& q, WriteContext&);
};
// A colour is [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct Serde<Color> {
    static void Read(const Json& j, Color& out, ReadContext& ctx);
    static Json Write(const Color& c, WriteContext&) { return WriteFloats(&c.r, 4); }
};

// ---- containers ---------------------------------------------------------------

template <class T> struct Serde<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected an array, got ") + JsonTypeName(j));
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            Serde<T>::Read(j[i], out[i], ctx);
        }
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(Serde<T>::Write(item, ctx));
        return out;
    }
};

// Dictionary keys are text in files: strings as they are, integers as their
// digits, enums by member name (see EnumNames). Reading fails on anything else.
template <class K> struct DictionaryKey {
    static_assert(sizeof(K) == 0, "dictionary keys are strings, integers or enums with EnumNames");
};
template <> struct DictionaryKey<std::string> {
    static constexpr const char* kExpected = "a text";
    static std::string Write(const std::string& key) { return key; }
    static bool Read(const std::string& text, std::string& out) {
        out = text;
        return true;
    }
};
template <class K>
    requires(std::is_integral_v<K> && !std::is_same_v<K, bool>)
struct DictionaryKey<K> {
    static constexpr const char* kExpected = "an integer";
    static std::string Write(K key) {
        char buffer[24];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, key);
        return std::string(buffer, end);
    }
    static bool Read(const std::string& text, K& out) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size() && !text.empty();
    }
};
// An enum value without a member name (a number cast in code) is kept as its number.
template <NamedEnum K> struct DictionaryKey<K> {
    using Number = std::underlying_type_t<K>;
    static constexpr const char* kExpected = "a member name of the enum";
    static std::string Write(K key) {
        if (auto name = EnumName(key)) return std::string(*name);
        return DictionaryKey<Number>::Write(static_cast<Number>(key));
    }
    static bool Read(const std::string& text, K& out) {
        if (auto member = EnumFromName<K>(text)) {
            out = *member;
            return true;
        }
        Number number{};
        if (!DictionaryKey<Number>::Read(text, number)) return false;
        out = static_cast<K>(number);
        return true;
    }
};

template <class K, class V> struct Serde<OrderedMap<K, V>> {
    static void Read(const Json& j, OrderedMap<K, V>& out, ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail(std::string("expected an object, got ") + JsonTypeName(j));
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext::Scope scope(ctx, it.key());
            K key{};
            if (!DictionaryKey<K>::Read(it.key(), key))
                ctx.Fail(std::string("expected ") + DictionaryKey<K>::kExpected + " as the key");
            auto [entry, inserted] = out.try_emplace(key);
            if (!inserted) ctx.Fail("duplicate key");
            Serde<V>::Read(it.value(), entry->second, ctx);
        }
    }
    static Json Write(const OrderedMap<K, V>& map, WriteContext& ctx) {
        Json out = Json::object();
        for (const auto& [key, value] : map) out[DictionaryKey<K>::Write(key)] = Serde<V>::Write(value, ctx);
        return out;
    }
};

// ---- references -----------------------------------------------------------------

namespace detail {
// The object a reference names, adapted to T: a game object's component of
// type T, or a component's game object.
template <class T> T* AdaptReference(Object* target) {
    if (!target) return nullptr;
    if (auto* t = dynamic_cast<T*>(target)) return t;
    if constexpr (!std::is_same_v<T, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(target)) return go->GetComponent<T>();
    } else {
        if (auto* c = dynamic_cast<Component*>(target)) return &c->gameObject();
    }
    return nullptr;
}
}  // namespace detail

template <class T> struct Serde<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        std::string_view text = ExpectTaggedString(j, "ref", ctx);
        Object* target = ctx.ResolveReference(text);
        if (!target) ctx.Fail("no object with id '" + std::string(text) + "'");
        T* typed = detail::AdaptReference<T>(target);
        if (!typed) ctx.Fail("'" + std::string(text) + "' is not of the field's type");
        out.Reset(typed);
    }
    static Json Write(const Ref<T>& ref, WriteContext& ctx) {
        T* target = ref.get();
        if (!target) return nullptr;
        const Object* object = dynamic_cast<const Object*>(target);
        return ctx.Reference(object);
    }
};

// Data assets by path.
template <class T> struct Serde<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static void Read(const Json& j, T*& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        std::string_view path = ExpectTaggedString(j, "asset", ctx);
        DataAsset* asset = ctx.LoadAsset(path);
        out = dynamic_cast<T*>(asset);
        if (!out) ctx.Fail("asset '" + std::string(path) + "' is not of the field's type");
    }
    static Json Write(const T* asset, WriteContext&) {
        if (!asset) return nullptr;
        return Json{{"asset", asset->assetPath()}};
    }
};

template <> struct Serde<const Template*> {
    static void Read(const Json& j, const Template*& out, ReadContext& ctx);
    static Json Write(const Template* t, WriteContext&);
};

}  // namespace engine
