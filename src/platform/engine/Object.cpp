/*
 * Builds and edits the object tree and ties it to the world. An object in the tree is owned by one
 * list, its parent's m_children or the world's m_roots, and m_parent tells which, so reparenting
 * and reordering move the owning pointer between or within those lists. Attached components are
 * queued on the world to be started, and their delayed calls go to the world's timers with the
 * component as owner. Destroy only marks; the destructor does the teardown.
 */
#include "platform/engine/Object.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/World.h"

namespace eng {

// %g keeps six significant digits, so 0.1f is published as 0.1 and not as the longer value it
// widens to.
void FieldWriter::Field(const std::string& name, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    Field(name, std::string(buffer));
}

Owner::Owner(const GameObject& object) : Owner(object.lifetime()) {}
Owner::Owner(const Component& component) : Owner(component.lifetime()) {}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> operation) {
    World::Get().Timers().Invoke(*this, name, seconds, std::move(operation));
}
void Component::CancelInvoke(const std::string& name) {
    World::Get().Timers().Cancel(*this, name);
}
void Component::CancelInvoke() {
    World::Get().Timers().CancelAll(*this);
}
bool Component::IsInvoking(const std::string& name) const {
    return World::Get().Timers().IsPending(*this, name);
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    static std::uint64_t next = 1;
    m_serial = next++;
}

GameObject::~GameObject() {
    // Children first, so that a component's OnDestroy can still reach its parent.
    m_children.clear();
    // Both kinds of lifetime end while the components still exist; the members are freed only
    // after this body.
    auto& world = World::Get();
    for (auto& component : m_components) world.EndLifetime(component->m_lifetime);
    world.EndLifetime(m_lifetime);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_active) return false;
    return true;
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

GameObject* GameObject::CreateChild(const std::string& childName) {
    return World::Get().CreateObject(childName, this);
}

int GameObject::SiblingIndex() const {
    if (!m_parent) {
        const auto& roots = World::Get().m_roots;
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < m_parent->m_children.size(); ++i)
        if (m_parent->m_children[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetParent(GameObject* newParent) {
    auto& world = World::Get();
    auto& from = m_parent ? m_parent->m_children : world.m_roots;
    if (newParent == m_parent) return;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out before the slot is erased; erasing first would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    m_parent = newParent;
    if (newParent)
        newParent->m_children.push_back(std::move(self));
    else
        world.m_roots.push_back(std::move(self));
}

void GameObject::SetAsLastSibling() {
    auto& list = m_parent ? m_parent->m_children : World::Get().m_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Moves this one entry to the end and keeps the others in order: moving A in A B C gives B C
    // A.
    std::rotate(it, it + 1, list.end());
}

void GameObject::SetAsFirstSibling() {
    auto& list = m_parent ? m_parent->m_children : World::Get().m_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // The mirror case: moving C in A B C gives C A B.
    std::rotate(list.begin(), it, it + 1);
}

// A match deep inside the first child wins over a second child of that name. The object itself is
// not tested.
GameObject* GameObject::FindDescendant(const std::string& childName) const {
    for (auto& child : m_children) {
        if (child->name == childName) return child.get();
        if (auto* found = child->FindDescendant(childName)) return found;
    }
    return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    // A component added at run time starts in its class's order, like one built from a layout.
    component->m_startOrder = ComponentRegistry::StartOrder(component->ClassName());
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    World::Get().m_toStart.push_back(raw);
    return raw;
}

Affine GameObject::WorldTransform() const {
    Affine t = LocalTransform();
    // Each ancestor multiplies from the left, nearest first: a child at x 10 under a root at x 100
    // with scale 2 lands at 100 + 2 * 10 = 120.
    for (const GameObject* p = m_parent; p; p = p->m_parent) t = p->LocalTransform() * t;
    return t;
}

bool GameObject::WorldToLocal(Vec2 world, Vec2& local) const {
    Affine inverse;
    // At scale 0 there is no inverse, and local stays as the caller set it.
    if (!WorldTransform().Invert(inverse)) return false;
    local = inverse.Apply(world);
    return true;
}

void GameObject::Destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    World::Get().m_anyDestroyed = true;
}

}  // namespace eng
