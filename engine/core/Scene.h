#pragma once
// A loaded scene: the game objects it owns, its root order and its build index.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path = {})
        : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }

    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& roots() const { return _roots; }
    std::vector<Transform*>& mutableRoots() { return _roots; }
    size_t objectCount() const { return _objects.size(); }

private:
    friend class World;
    // Objects know their slot here, so one leaves in constant time (the last
    // takes its slot): unloading a scene costs linear time in its objects.
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);

    std::string _name;
    std::string _path;
    int _buildIndex;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
};

}  // namespace engine
