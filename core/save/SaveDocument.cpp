#include "core/save/SaveDocument.h"

namespace SaveSystem::Internal {

namespace {
// Text that can't be encoded is written with replacement characters rather
// than failing the whole save.
std::string Dump(const engine::Json& value, int indent) {
    return value.dump(indent, ' ', false, engine::Json::error_handler_t::replace);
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
    _members.push_back(Member{std::string(key), std::move(value), {}});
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
            // The value's own lines move in by one level: inside the document
            // they sit under a member name. Strings never hold a raw line feed.
            std::string value = Dump(member.value, 2);
            member.text.reserve(value.size() + member.key.size() + 8);
            member.text = "  " + Dump(engine::Json(member.key), -1) + ": ";
            for (char c : value) {
                member.text += c;
                if (c == '\n') member.text += "  ";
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
