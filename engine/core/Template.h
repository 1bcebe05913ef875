#pragma once
// A template: the JSON tree of one object with its children and components,
// kept as read from content/templates/ and built on Instantiate.
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Json.h"

namespace engine {

class Template final : public Object {
public:
    Template(std::string path, Json root) : _path(std::move(path)), _root(std::move(root)) { SetName(_path); }
    const std::string& path() const { return _path; }
    const Json& root() const { return _root; }

private:
    std::string _path;
    Json _root;
};

}  // namespace engine
