#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Math.h"
#include "platform/engine/Xml.h"

namespace eng {

class GameObject;

// What a component publishes for the automation driver's `expect.field` and `dump`, the way an
// inspector shows a component's fields.
class FieldWriter {
  public:
    virtual ~FieldWriter() = default;
    virtual void Field(const std::string& name, const std::string& value) = 0;
    void Field(const std::string& name, const char* value) { Field(name, std::string(value)); }
    void Field(const std::string& name, bool value) {
        Field(name, std::string(value ? "true" : "false"));
    }
    void Field(const std::string& name, int value) { Field(name, std::to_string(value)); }
    void Field(const std::string& name, float value);
};

// A behaviour attached to an object. Created with its object, started once before its first
// frame (in the start order of its class), updated every frame, destroyed with its object.
class Component {
  public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return m_gameObject; }
    // The class name as the layouts and the registry know it.
    virtual const char* ClassName() const = 0;

    // Reads the component's settings from its layout element.
    virtual void Configure(const XmlNode& node) {}
    // Called once when its object enters the world (layout built or prefab instantiated).
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float dt) {}
    virtual void OnDestroy() {}
    virtual void Publish(FieldWriter& out) const {}
    // A named operation sent from outside (an automation script's `send`); true when handled.
    virtual bool Receive(const std::string& message) { return false; }

    // Pointer events for the object's touch shape (the single pointer).
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    // The press this object took was taken over by a scroll view that began dragging: no
    // release follows.
    virtual void OnPointerCancel() {}
    // A component that is a touch shape answers point tests in its object's local units.
    virtual bool IsTouchShape() const { return false; }
    virtual bool ContainsLocal(Vec2 local) const { return false; }

    // Named delayed calls of this component's operations; they belong to the component.
    void Invoke(const std::string& name, float seconds, std::function<void()> operation);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // What its tweens, delayed calls and SDK answers belong to (see Owner). It ends when the
    // component is torn down with its object, right after OnDestroy.
    const Lifetime& lifetime() const { return m_lifetime; }

    bool enabled = true;

  private:
    friend class GameObject;
    friend class World;
    Lifetime m_lifetime;
    GameObject* m_gameObject = nullptr;
    bool m_started = false;
    bool m_awoken = false;
    int m_startOrder = 0;
};

class GameObject {
  public:
    explicit GameObject(std::string objectName);
    // Unique for the whole run: unlike the address, never shared with an object destroyed earlier.
    std::uint64_t serial() const { return m_serial; }
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z
    Vec2 size{100, 100};      // the rect of widgets and default touch shapes, local units
    int sortOrder = 0;        // roots draw in ascending order, then in creation order

    bool activeSelf() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    bool ActiveInHierarchy() const;

    // Kept across screen changes (only roots can be kept).
    void SetKeepAcrossScenes(bool keep) { m_keep = keep; }
    bool KeepAcrossScenes() const { return m_keep; }

    GameObject* parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(std::size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_children; }
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    GameObject* CreateChild(const std::string& childName);
    // Moves this object under NEWPARENT (nullptr: a root of the world) keeping local values.
    void SetParent(GameObject* newParent);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int SiblingIndex() const;
    // Depth-first search of the descendants by name.
    GameObject* FindDescendant(const std::string& childName) const;

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    Affine LocalTransform() const {
        return Affine::Compose(localPosition, localRotation, localScale);
    }
    Affine WorldTransform() const;
    Vec2 WorldPosition() const { return WorldTransform().Apply({0, 0}); }
    // World point → this object's local units; false at scale 0.
    bool WorldToLocal(Vec2 world, Vec2& local) const;
    Vec2 LocalToWorld(Vec2 local) const { return WorldTransform().Apply(local); }

    // Destroyed at the end of the frame, with its children and components.
    void Destroy();
    bool IsDestroyed() const { return m_destroyed; }

    // What the tweens that animate it belong to; it ends when the object is torn down.
    const Lifetime& lifetime() const { return m_lifetime; }

  private:
    friend class World;
    Lifetime m_lifetime;
    std::uint64_t m_serial;
    bool m_active = true;
    bool m_keep = false;
    bool m_destroyed = false;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace eng
