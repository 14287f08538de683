#pragma once
#include <map>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace eng {

// Which object of a screen answers a service's calls through interface T (the coin display,
// the reward-video offer, ...). A screen binds its own objects when it registers; a service
// asks for the active screen's without knowing any screen, so a new screen touches no
// service. A screen that binds nothing for T does not take part in T's calls.
class ScreenHooks {
  public:
    struct Binding {
        std::string objectName;
        // Whether an object carries a component for the bound interface (layout checks).
        bool (*answers)(const GameObject&);
    };

    template <class T>
    static void Bind(const std::string& scene, const std::string& objectName) {
        Table()[{std::type_index(typeid(T)), scene}] = {
            objectName,
            [](const GameObject& object) { return object.GetComponent<T>() != nullptr; }};
    }

    // The object the active screen bound for T, or nullptr when it bound none.
    template <class T>
    static const std::string* BoundObject() {
        auto it = Table().find({std::type_index(typeid(T)), World::Get().ActiveSceneName()});
        return it == Table().end() ? nullptr : &it->second.objectName;
    }

    template <class T>
    static bool Bound() {
        return BoundObject<T>() != nullptr;
    }

    // The active screen's component for T; nullptr when the screen bound none, and logged
    // (as WHO) when the bound object or its component is missing.
    template <class T>
    static T* Find(const char* who) {
        const std::string* objectName = BoundObject<T>();
        if (!objectName) return nullptr;
        GameObject* object = World::Get().Find(*objectName);
        T* hook = object ? object->GetComponent<T>() : nullptr;
        if (!hook)
            Log::Warn(std::string(who) + ": " + World::Get().ActiveSceneName() + " has no " +
                      (object ? "matching component on \"" : "object \"") + *objectName + "\"");
        return hook;
    }

    // Every binding, for checks that each bound object exists in its screen's layout.
    using Key = std::pair<std::type_index, std::string>;  // interface, scene
    static const std::map<Key, Binding>& All() { return Table(); }

  private:
    static std::map<Key, Binding>& Table() {
        static std::map<Key, Binding> table;
        return table;
    }
};

}  // namespace eng
