/*
 * Derives world values by walking up the parents on each call, so deep hierarchies cost more.
 * Positions go through full matrices, while rotation and scale are plain sums and products along
 * the chain. The tree itself is held by the game objects, and SetParent moves the owning pointer
 * from one sibling list to another.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/Affine2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace orchard {

namespace {

Affine2 localMatrix(const Transform& t) {
    return Affine2::TRS(t.localPosition, t.localRotation, t.localScale);
}

Affine2 worldMatrix(const Transform& t) {
    Affine2 m = localMatrix(t);
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        // Ancestors multiply from the left, so a point passes through its own transform first and
        // the root's last.
        m = localMatrix(*p) * m;
    }
    return m;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = m_gameObject.m_parent;
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // IsChildOf also accepts the object itself, so this refuses both self-parenting and a move
    // under a descendant, either of which would make the parent walks endless.
    if (newParent == parent() || (newParent && newParent->IsChildOf(*this))) {
        return;
    }
    // Read before the move, because these values depend on the parent chain about to change.
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    World& world = m_gameObject.world();
    // From here until the push_back, self is what owns the object. It becomes the last of its new
    // siblings.
    std::unique_ptr<GameObject> self = world.detach(&m_gameObject);
    GameObject* parentObject = newParent ? &newParent->gameObject() : nullptr;
    m_gameObject.m_parent = parentObject;
    world.siblingsOf(parentObject).push_back(std::move(self));
    m_gameObject.refreshActiveInHierarchy();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Finds the local scale that gives back the old world scale: 2 under a parent scaled by 4
        // becomes 0.5. A zero parent scale gives 0 instead of a division by zero.
        const Vec2 parentScale = newParent ? newParent->lossyScale() : Vec2{1, 1};
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0};
    }
}

std::size_t Transform::childCount() const {
    return m_gameObject.m_children.size();
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < m_gameObject.m_children.size() ? &m_gameObject.m_children[index]->transform()
                                                  : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : m_gameObject.m_children) {
        if (child->isDestroyed() || child->name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &child->transform();
        }
        // When the rest of the path isn't found here, the search goes on with later siblings of
        // the same name.
        if (Transform* found = child->transform().Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Vec2 Transform::position() const {
    return worldMatrix(*this).apply({0, 0});
}

void Transform::setPosition(Vec2 world) {
    const Transform* p = parent();
    // The wanted point is taken into the parent's space, where localPosition is measured; a root
    // object's local and world positions are the same.
    localPosition = p ? worldMatrix(*p).inverse().apply(world) : world;
}

float Transform::rotation() const {
    float degrees = localRotation;
    for (const Transform* p = parent(); p; p = p->parent()) {
        degrees += p->localRotation;
    }
    return degrees;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parent();
    // Under a parent whose world rotation is 30, asking for 90 stores 60.
    localRotation = worldDegrees - (p ? p->rotation() : 0.0f);
}

// Ignores rotation between levels, so the result is only approximate when a rotated object sits
// under an unevenly scaled parent.
Vec2 Transform::lossyScale() const {
    Vec2 s = localScale;
    for (const Transform* p = parent(); p; p = p->parent()) {
        s = s * p->localScale;
    }
    return s;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    return worldMatrix(*this).apply(local);
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    return worldMatrix(*this).inverse().apply(world);
}

Vec2 Transform::TransformVector(Vec2 local) const {
    return worldMatrix(*this).applyVector(local);
}

}  // namespace orchard
