#pragma once
// Position, rotation and scale of a game object in a parent-child hierarchy.
// Conventions: Y up, +Z forward, +X right (left-handed); Euler angles are in
// degrees and applied Z, then X, then Y.
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles in 0..360 degrees that EulerToQuat maps back to the rotation.
glm::vec3 QuatToEuler(const glm::quat& rotation);

class Transform final : public Component {
public:
    Transform* parent() const { return _parent; }
    // Moves this object under `parent` (null: a root of its scene). With
    // worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    const std::vector<Transform*>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    Transform* GetChild(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a "/"-separated path of child names.
    Transform* Find(std::string_view path) const;

    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 localEulerAngles() const { return QuatToEuler(_localRotation); }
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

    // Bumped on every change of this transform or an ancestor; cheap "has it moved".
    std::uint64_t version() const { return _version; }
    // Bumped on this transform and every ancestor whenever the subtree below
    // changes shape: a child added, removed or reordered, an object switched
    // on or off, a component added or removed. Caches of a subtree (a
    // canvas's layout list) hold while it stays the same. Versions come from
    // one clock shared by all transforms: none is handed out twice.
    std::uint64_t treeVersion() const { return _treeVersion; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();
    void NoteTreeChanged();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    // What a write touches sits together: the children it marks, the local
    // values, the dirty flag and version; the cached matrix comes after.
    mutable bool _worldDirty = true;
    std::uint64_t _version = 0;
    mutable glm::mat4 _world{1};
    std::uint64_t _treeVersion = 0;
};

}  // namespace engine
