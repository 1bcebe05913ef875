/*
 * Stores each object's pose relative to its parent and derives the world pose through the parent
 * chain. Local setters write the fields and call MarkDirty, which invalidates the whole subtree;
 * localToWorldMatrix rebuilds a matrix only when it is next read. World-space setters convert into
 * the parent's space and then go through the local setters. Changes to the hierarchy edit a
 * parent's child list or the scene's root list, and NoteTreeChanged stamps the ancestors so that
 * cached subtrees can be told apart.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // The limit is reached at about 89.2 degrees of pitch. Beyond it both arguments of the usual
    // atan2 calls shrink towards zero with cos(x), so their angles would be mostly noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all yaw into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // fmod keeps the sign, so -90 becomes 270. A tiny negative such as -0.00001 would land at 360
    // after the addition, so values that close to a full turn become 0.
    auto wrap = [](float deg) {
        float d = std::fmod(deg, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9999f) d = 0;
        return d;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

// Recurses even when already dirty, because the version has to advance on each write, not just on
// the first since the last read.
void Transform::MarkDirty() {
    // Versions move down the whole subtree, so physics sees moved children too.
    ++_version;
    _worldDirty = true;
    for (Transform* child : _children) child->MarkDirty();
}

// One clock for every transform: a version is never handed out twice, so a
// cache can't mistake a new transform at a freed one's address for the old.
void Transform::NoteTreeChanged() {
    static std::uint64_t clock = 0;
    const std::uint64_t version = ++clock;
    for (Transform* t = this; t; t = t->_parent) t->_treeVersion = version;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1), _localScale);
        // Climbs until it meets a clean ancestor, whose cached matrix is reused. This relies on
        // MarkDirty having reached every descendant of a changed transform.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Multiplies quaternions up the chain instead of extracting them from the matrix, so scale never
// leaks into the result.
glm::quat Transform::rotation() const {
    return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
}

// A per-axis product that ignores rotation between levels, so it matches the matrix only while the
// axes line up.
glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetPosition(const glm::vec3& p) {
    // The point has w = 1 so the parent's translation is undone too; TransformVector passes 0 to
    // leave translation out.
    SetLocalPosition(_parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1)) : p);
}
void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }

// In Self space the delta is rotated but not scaled, so moving by 1 covers one world unit even
// under a scaled parent.
void Transform::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::World) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(_localRotation * delta);
    else SetRotation(delta * rotation());
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    // The length is squared, so this leaves the rotation alone for targets closer than 1e-6, where
    // normalizing has no usable direction.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // With up nearly parallel to dir, no sideways axis can be derived. Looking straight up with
    // the default up vector takes this path.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : gameObject().scene()->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : gameObject().scene()->mutableRoots();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so index is the final position: among three siblings, 9 becomes 2,
    // the last place. SetAsLastSibling depends on this.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    NoteTreeChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// An empty path returns this transform. Among children sharing a name the first wins, and the
// search doesn't go back to try the others if a later part is missing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// Leaves the transform in no list and its world matrix unmarked; SetParent does the relinking and
// calls MarkDirty afterwards.
void Transform::DetachFromParent() {
    if (_parent) {
        _parent->NoteTreeChanged();
        std::erase(_parent->_children, this);
        _parent = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before relinking, since all three are derived through the current parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    GameObject& go = gameObject();
    Scene* oldScene = go.scene();
    if (_parent) DetachFromParent();
    else if (oldScene) std::erase(oldScene->mutableRoots(), this);

    _parent = parent;
    Scene* newScene = parent ? parent->gameObject().scene() : oldScene;
    if (parent) {
        parent->_children.push_back(this);
        parent->NoteTreeChanged();
    } else if (newScene) {
        newScene->mutableRoots().push_back(this);
    }
    if (newScene != oldScene && oldScene && newScene) World::MoveSubtree(go, *oldScene, *newScene);

    if (worldPositionStays) {
        // Writes the fields directly so the subtree is marked once, at the end. Only the parent's
        // matrices are used here; this transform's own cache is still the old one.
        _localPosition = parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(worldPos, 1)) : worldPos;
        _localRotation = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes 3. A zero parent axis can't be
        // divided out, so that axis becomes 0.
        _localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Needed even when the local pose is kept, because a new parent changes the world pose.
    MarkDirty();
    go.RefreshActiveInHierarchy();
}

}  // namespace engine
