#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"

namespace eng {

// Creates components by the class names the layouts use; each class has a start order
// (lower starts first) so that components filling shared state start before their readers.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& className, Factory factory, int startOrder = 0);
    template <class T>
    static void Register(const std::string& className, int startOrder = 0) {
        Register(
            className, [] { return std::make_unique<T>(); }, startOrder);
    }
    static std::unique_ptr<Component> Create(const std::string& className);
    static bool Has(const std::string& className);
    static int StartOrder(const std::string& className);
};

// The objects of the active screen plus those kept across screens, and the frame's services.
class World {
  public:
    static World& Get();
    ~World() { Clear(); }

    const std::string& ActiveSceneName() const { return m_activeScene; }
    // Loads Scenes/NAME.xml at the end of the current frame (immediately when called outside a
    // frame, before the app has started). A missing or malformed layout is logged; the current
    // screen stays.
    void LoadScene(const std::string& sceneName);
    bool HasPendingScene() const { return !m_pendingScene.empty(); }
    // While screen NAME has no layout, asking for it opens STANDIN instead (logged), so a
    // screen that is still being built does not leave the user stuck.
    void SetStandIn(const std::string& sceneName, const std::string& standIn) {
        m_standIns[sceneName] = standIn;
    }

    // The first object of that name: the active screen's objects first, then the kept ones.
    GameObject* Find(const std::string& objectName) const;
    // A new object (a root when PARENT is nullptr), awake at once and started before its first
    // frame.
    GameObject* CreateObject(const std::string& objectName, GameObject* parent = nullptr);
    // Instantiates Prefabs/NAME.xml under PARENT; nullptr (logged) when missing or malformed, or
    // when the template is already being built (it includes itself).
    GameObject* Instantiate(const std::string& prefabResource, GameObject* parent = nullptr);
    // Builds objects from a layout element (an <Object> and its subtree) under PARENT. Objects
    // that would lie deeper than kMaxNestingDepth levels in the world are not built (logged).
    // One build (a screen's layout, a template instantiated, a subtree) makes at most
    // kMaxObjectsPerBuild objects, templates included; the rest is not built (logged once).
    GameObject* BuildFromXml(const XmlNode& objectNode, GameObject* parent);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_roots; }
    // Roots in draw order (sort order, then creation order).
    std::vector<GameObject*> RootsInDrawOrder() const;

    TweenManager& Tweens() { return m_tweens; }
    Scheduler& Timers() { return m_scheduler; }
    float Time() const { return m_time; }
    float DeltaTime() const { return m_deltaTime; }
    // The time all frames so far have advanced (never reset, not even by Clear): monotonic, unlike
    // the wall clock that the learner can set back, so lengths of time are measured on it.
    TimeSpan FrameTime() const { return TimeSpan::FromTicks(m_frameTicks); }
    int FrameCount() const { return m_frame; }

    // One frame of logic: start new components, update, timers, tweens, destruction, screen load.
    void Tick(float dt);
    // The pointer's work for this frame happens between start-up and updates.
    void SetPointerHook(std::function<void()> hook) { m_pointerHook = std::move(hook); }
    // Called after each screen is built, for objects the app keeps on every screen.
    void SetSceneLoadedHook(std::function<void()> hook) { m_sceneLoadedHook = std::move(hook); }
    // Runs each time a screen has been torn down for the next, after its components' OnDestroy.
    void SetScreenLeftHook(std::function<void()> hook) { m_screenLeftHook = std::move(hook); }

    void Clear();  // destroys everything (tests, shutdown)
    std::string Background() const { return m_background; }

    // Every component in depth-first order (for dumps and pointer routing).
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    // Our largest screen builds under 300 objects; templates that include each other many
    // times over would build millions (ten includes of ten deep: 10^7) and exhaust memory.
    static constexpr int kMaxObjectsPerBuild = 20000;

  private:
    friend class GameObject;
    // Counts the objects of one build; builds nested in it (a template's includes) share it.
    class BuildPass {
      public:
        explicit BuildPass(World& world);
        ~BuildPass();
        BuildPass(const BuildPass&) = delete;
        BuildPass& operator=(const BuildPass&) = delete;

      private:
        World& m_world;
    };
    // False (logged once a build) when this build has made all the objects it may.
    bool BuildBudgetLeft(const char* what, const std::string& name);
    void AwakeTree(GameObject& object);
    void StartPending();
    void DestroyMarked();
    void DestroyObject(std::unique_ptr<GameObject> object);
    void SwitchScene();
    // LEVEL is the new object's depth in the world: 1 for a root.
    GameObject* BuildAt(const XmlNode& objectNode, GameObject* parent, int level);
    GameObject* InstantiateAt(const std::string& prefabResource, GameObject* parent, int level);
    bool BuildScene(const std::string& sceneName);
    void NotifyDestroy(GameObject& object);
    // Nothing that belongs to LIFETIME runs from now on; its tweens and calls are dropped.
    void EndLifetime(Lifetime& lifetime);

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_toStart;
    std::string m_activeScene;
    std::string m_pendingScene;
    std::string m_background = "#FFFFFF";
    std::map<std::string, std::string> m_standIns;
    // The templates being instantiated, outermost first: one that includes itself is refused.
    std::vector<std::string> m_templatesBuilding;
    TweenManager m_tweens;
    Scheduler m_scheduler;
    std::function<void()> m_pointerHook;
    std::function<void()> m_sceneLoadedHook;
    std::function<void()> m_screenLeftHook;
    float m_time = 0;
    float m_deltaTime = 0;
    std::int64_t m_frameTicks = 0;
    double m_pendingFrameTicks = 0;  // the fraction of a tick not yet counted
    int m_frame = 0;
    bool m_inFrame = false;
    int m_buildNesting = 0;
    int m_objectsBuilt = 0;
    bool m_anyDestroyed = false;
};

inline GameObject* Find(const std::string& objectName) {
    return World::Get().Find(objectName);
}

}  // namespace eng
