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

    // A hook that is no object of the layout but a table the screen's folder keeps for the
    // whole run (what the back key does in each of the screen's states, say). It must outlive
    // every call: a static object.
    template <class T>
    static void Provide(const std::string& scene, T& hook) {
        Provided()[{std::type_index(typeid(T)), scene}] = &hook;
    }

    // The object the active screen bound for T, or nullptr when it bound none.
    template <class T>
    static const std::string* BoundObject() {
        auto it = Table().find({std::type_index(typeid(T)), World::Get().ActiveSceneName()});
        return it == Table().end() ? nullptr : &it->second.objectName;
    }

    template <class T>
    static bool Bound() {
        return ProvidedFor<T>() != nullptr || BoundObject<T>() != nullptr;
    }

    // The active screen's hook for T: the one it provided, else the component on the object it
    // bound; nullptr when the screen gave none, and logged (as WHO) when the bound object or
    // its component is missing.
    template <class T>
    static T* Find(const char* who) {
        if (T* provided = ProvidedFor<T>()) return provided;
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
    template <class T>
    static T* ProvidedFor() {
        auto it = Provided().find({std::type_index(typeid(T)), World::Get().ActiveSceneName()});
        return it == Provided().end() ? nullptr : static_cast<T*>(it->second);
    }
    static std::map<Key, void*>& Provided() {
        static std::map<Key, void*> provided;
        return provided;
    }
    static std::map<Key, Binding>& Table() {
        static std::map<Key, Binding> table;
        return table;
    }
};

}  // namespace eng
