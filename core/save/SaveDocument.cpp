#include "core/save/SaveDocument.h"

#include <charconv>

namespace SaveSystem::Internal {

namespace {
// Text that can't be encoded is written with replacement characters rather
// than failing the whole save.
std::string Dump(const engine::Json& value, int indent) {
    return value.dump(indent, ' ', false, engine::Json::error_handler_t::replace);
}

// Appends a scalar's text exactly as Dump writes it, for the kinds where that
// is plain: setting up the library's writer costs more than a short value.
// False (nothing appended) for anything else.
bool AppendPlain(const engine::Json& value, std::string& out) {
    char digits[24];
    switch (value.type()) {
        case engine::Json::value_t::boolean:
            out += value.get_ref<const engine::Json::boolean_t&>() ? "true" : "false";
            return true;
        case engine::Json::value_t::number_integer: {
            const auto end = std::to_chars(digits, digits + sizeof digits,
                                           value.get_ref<const engine::Json::number_integer_t&>()).ptr;
            out.append(digits, end);
            return true;
        }
        case engine::Json::value_t::number_unsigned: {
            const auto end = std::to_chars(digits, digits + sizeof digits,
                                           value.get_ref<const engine::Json::number_unsigned_t&>()).ptr;
            out.append(digits, end);
            return true;
        }
        case engine::Json::value_t::string: {
            const std::string& text = value.get_ref<const engine::Json::string_t&>();
            // Printable ASCII but the quote and backslash: written as it stands.
            for (const char c : text)
                if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
            out += '"';
            out += text;
            out += '"';
            return true;
        }
        default:
            return false;
    }
}

std::string MemberPrefix(const std::string& key) {
    std::string prefix = "  ";
    if (!AppendPlain(engine::Json(key), prefix)) prefix += Dump(engine::Json(key), -1);
    prefix += ": ";
    return prefix;
}
}  // namespace


std::optional<SaveDocument> SaveDocument::Parse(std::string_view text, std::string& error) {
    // Checked before parsing: the library's own walks of a value recurse.
    if (!engine::NestingWithin(text, MaxDepth)) {
        error = "it nests deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    engine::Json parsed;
    try {
        parsed = engine::Json::parse(text);
    } catch (const std::exception& e) {  // syntax, numbers out of range, whatever the library finds
        error = e.what();
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = std::string("it is a JSON ") + engine::JsonTypeName(parsed) + ", not an object";
        return std::nullopt;
    }
    SaveDocument document;
    document._members.reserve(parsed.size());
    for (auto& [key, value] : parsed.items()) document.Set(key, std::move(value));
    return document;
}

const engine::Json* SaveDocument::Find(std::string_view key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_members[it->second].value;
}

void SaveDocument::Set(std::string_view key, engine::Json value) {
    if (auto it = _index.find(key); it != _index.end()) {
        Member& member = _members[it->second];
        member.value = std::move(value);
        member.text.clear();
        return;
    }
    _index.emplace(std::string(key), _members.size());
    std::string name(key);
    std::string prefix = MemberPrefix(name);
    _members.push_back(Member{std::move(name), std::move(value), std::move(prefix), {}});
}

void SaveDocument::Erase(std::string_view key) {
    auto it = _index.find(key);
    if (it == _index.end()) return;
    const size_t position = it->second;
    _index.erase(it);
    _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(position));
    for (size_t i = position; i < _members.size(); ++i) _index[_members[i].key] = i;
}

std::string SaveDocument::Write() const {
    if (_members.empty()) return "{}";
    size_t length = 2;
    for (const Member& member : _members) {
        if (member.text.empty()) {
            member.text = member.prefix;
            if (!AppendPlain(member.value, member.text)) {
                // The value's own lines move in by one level: inside the document
                // they sit under a member name. Strings never hold a raw line feed.
                const std::string value = Dump(member.value, 2);
                member.text.reserve(member.prefix.size() + value.size() + 8);
                for (char c : value) {
                    member.text += c;
                    if (c == '\n') member.text += "  ";
                }
            }
        }
        length += member.text.size() + 2;
    }
    std::string out;
    out.reserve(length);
    out += "{\n";
    for (size_t i = 0; i < _members.size(); ++i) {
        out += _members[i].text;
        out += i + 1 < _members.size() ? ",\n" : "\n";
    }
    out += '}';
    return out;
}

engine::Json SaveDocument::ToJson() const {
    engine::Json out = engine::Json::object();
    for (const Member& member : _members) out[member.key] = member.value;
    return out;
}

}  // namespace SaveSystem::Internal
