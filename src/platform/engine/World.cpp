/*
 * Builds screens from XML layouts and templates and runs them frame by frame. SwitchScene reads a
 * layout, tears the old screen down and builds the new one through BuildAt, which recurses into
 * child objects and, by way of InstantiateAt, into templates; ComponentRegistry turns element
 * names into components. A component then goes through Configure, Awake, Start and Update, and
 * OnDestroy when its object leaves. Tick leaves destruction and screen changes until after the
 * updates, because its passes hold raw component pointers.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Xml.h"

namespace eng {

namespace {
struct RegistryEntry {
    ComponentRegistry::Factory factory;
    int startOrder = 0;
};
// A local static, constructed on the first call, so classes can be registered from static
// initialisers of other files in whatever order those run.
std::map<std::string, RegistryEntry>& Registry() {
    static std::map<std::string, RegistryEntry> entries;
    return entries;
}
float AttrFloat(const XmlNode& node, const char* name, float fallback) {
    auto attr = node.attribute(name);
    return attr ? attr.as_float(fallback) : fallback;
}

// Depth of OBJECT in the world: 1 for a root, 0 for none.
int LevelOf(const GameObject* object) {
    int level = 0;
    for (; object; object = object->parent()) ++level;
    return level;
}
}  // namespace

void ComponentRegistry::Register(const std::string& className, Factory factory, int startOrder) {
    Registry()[className] = RegistryEntry{std::move(factory), startOrder};
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& className) {
    auto it = Registry().find(className);
    if (it == Registry().end()) return nullptr;
    return it->second.factory();
}

bool ComponentRegistry::Has(const std::string& className) {
    return Registry().count(className) > 0;
}

int ComponentRegistry::StartOrder(const std::string& className) {
    auto it = Registry().find(className);
    return it == Registry().end() ? 0 : it->second.startOrder;
}

World& World::Get() {
    static World world;
    return world;
}

void World::LoadScene(const std::string& sceneName) {
    // There is one slot, so of several requests in a frame the last wins.
    m_pendingScene = sceneName;
    if (!m_inFrame) SwitchScene();
}

void World::SwitchScene() {
    // The slot is emptied before anything is built, so a request made by an OnDestroy or Awake
    // below survives. A name that fails to load is not retried.
    std::string next = std::move(m_pendingScene);
    m_pendingScene.clear();
    XmlDocument probe;
    auto standIn = m_standIns.find(next);
    if (standIn != m_standIns.end() && !Resources::Exists("Scenes/" + next, {".xml"})) {
        Log::Warn("screen " + next + " is not built yet; opening " + standIn->second +
                  " in its place");
        next = standIn->second;
    }
    // The layout is read and checked before the old screen is touched, so a failure leaves that
    // screen whole.
    bool loaded = LoadXmlResource(probe, "Scenes/" + next);
    if (loaded && !probe.child("Scene")) {
        Log::Warn("Scenes/" + next + " has no <Scene> element");
        loaded = false;
    }
    if (!loaded) {
        Log::Error("cannot load screen " + next + "; staying on " +
                   (m_activeScene.empty() ? std::string("(none)") : m_activeScene));
        return;
    }
    // A screen asked for while this one is torn down or built (OnDestroy, Awake) waits for the
    // end of a frame instead of switching underneath.
    bool wasInFrame = m_inFrame;
    m_inFrame = true;
    // Objects of the old screen go, kept objects stay.
    std::vector<std::unique_ptr<GameObject>> leaving;
    for (auto& root : m_roots)
        if (!root->m_keep) leaving.push_back(std::move(root));
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), nullptr), m_roots.end());
    // The order matters: the leaving objects are notified while all are still in memory, then
    // m_toStart drops its pointers to them, then they are freed. Freed sooner, the filter would
    // call gameObject() on dead components.
    for (auto& object : leaving) NotifyDestroy(*object);
    m_toStart.erase(std::remove_if(m_toStart.begin(), m_toStart.end(),
                                   [](Component* c) { return c->gameObject()->m_destroyed; }),
                    m_toStart.end());
    leaving.clear();
    if (!m_activeScene.empty() && m_screenLeftHook) m_screenLeftHook();
    // Set before building, because log messages in BuildAt and ScreenHooks lookups made in Awake
    // go by this name.
    m_activeScene = next;
    auto sceneNode = probe.child("Scene");
    m_background = sceneNode.attribute("background").as_string("#FFFFFF");
    std::vector<GameObject*> built;
    {
        // One pass spans all roots of the layout, so they share one object budget; a pass nested
        // in it does not reset the count.
        const BuildPass pass(*this);
        for (auto child : sceneNode.children("Object")) {
            if (auto* object = BuildFromXml(child, nullptr)) built.push_back(object);
        }
    }
    // Objects written in the layout awake once all of it stands, so they can find each other by
    // name. Templates in it were already awoken by InstantiateAt; m_awoken prevents a second call.
    for (auto* object : built) AwakeTree(*object);
    if (m_sceneLoadedHook) m_sceneLoadedHook();
    m_inFrame = wasInFrame;
    Log::Info("screen " + next + " loaded");
}

// Children end before the object's own components, and the object's lifetime ends last. A
// component's OnDestroy runs before its lifetime ends, so its owner is still alive inside that
// call.
void World::NotifyDestroy(GameObject& object) {
    object.m_destroyed = true;
    for (auto& child : object.m_children) NotifyDestroy(*child);
    for (auto& component : object.m_components) {
        component->OnDestroy();
        EndLifetime(component->m_lifetime);
    }
    EndLifetime(object.m_lifetime);
}

void World::EndLifetime(Lifetime& lifetime) {
    if (!lifetime.Alive()) return;  // ended already, with what it owned
    const Owner owner(lifetime);
    // Ended before the cleanup, so TweenManager::Start already refuses this owner while its calls
    // and tweens are dropped.
    lifetime.End();
    m_scheduler.CancelAll(owner);
    m_tweens.StopOwner(owner);
}

World::BuildPass::BuildPass(World& world) : m_world(world) {
    if (m_world.m_buildNesting++ == 0) m_world.m_objectsBuilt = 0;
}

World::BuildPass::~BuildPass() {
    --m_world.m_buildNesting;
}

bool World::BuildBudgetLeft(const char* what, const std::string& name) {
    if (m_objectsBuilt < kMaxObjectsPerBuild) return true;
    // Said once a pass: templates that include each other many times over would log millions.
    if (m_objectsBuilt == kMaxObjectsPerBuild) {
        // Moves the count from 20000 to 20001, so later checks in this pass match neither
        // comparison and return false without logging.
        ++m_objectsBuilt;
        Log::Warn(std::string(what) + " " + name +
                  " and the rest of this build not built: more than " +
                  std::to_string(kMaxObjectsPerBuild) + " objects at once");
    }
    return false;
}

// Returns without calling Awake on plain objects: SwitchScene does that for a layout, and
// StartPending does it for components not yet awoken.
GameObject* World::BuildFromXml(const XmlNode& node, GameObject* parent) {
    const BuildPass pass(*this);
    return BuildAt(node, parent, LevelOf(parent) + 1);
}

GameObject* World::BuildAt(const XmlNode& node, GameObject* parent, int level) {
    if (!BuildBudgetLeft("object", node.attribute("name").as_string("Object"))) return nullptr;
    ++m_objectsBuilt;
    if (level > kMaxNestingDepth) {
        const std::string source =
            m_templatesBuilding.empty() ? "Scenes/" + m_activeScene : m_templatesBuilding.back();
        Log::Warn("object " + std::string(node.attribute("name").as_string("Object")) + " of " +
                  source + " would lie deeper than " + std::to_string(kMaxNestingDepth) +
                  " levels; not built");
        return nullptr;
    }
    auto object = std::make_unique<GameObject>(node.attribute("name").as_string("Object"));
    object->localPosition = {AttrFloat(node, "x", 0), AttrFloat(node, "y", 0),
                             AttrFloat(node, "z", 0)};
    float s = AttrFloat(node, "scale", 1);
    object->localScale = {AttrFloat(node, "sx", s), AttrFloat(node, "sy", s), 1};
    object->localRotation = AttrFloat(node, "rot", 0);
    object->size = {AttrFloat(node, "w", 100), AttrFloat(node, "h", 100)};
    object->sortOrder = node.attribute("sort").as_int(0);
    object->m_active = node.attribute("active").as_bool(true);
    // Keep counts on roots alone, since SwitchScene decides root by root which objects stay.
    object->m_keep = parent == nullptr && node.attribute("keep").as_bool(false);

    // The object joins the tree before its children and components are built, so these already
    // have their full chain of parents.
    GameObject* raw;
    if (parent) {
        raw = parent->AddChild(std::move(object));
    } else {
        m_roots.push_back(std::move(object));
        raw = m_roots.back().get();
    }
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string tag = child.name();
        if (tag == "Object") {
            BuildAt(child, raw, level + 1);
        } else if (tag == "Prefab") {
            // The template is already awake when this returns, so its Awake sees the template's
            // own name and position. The name, x and y given here are applied afterwards; those
            // left out, and z, stay as the template set them.
            GameObject* instance =
                InstantiateAt(child.attribute("resource").as_string(), raw, level + 1);
            if (instance && child.attribute("name"))
                instance->name = child.attribute("name").as_string();
            if (instance) {
                instance->localPosition = {AttrFloat(child, "x", instance->localPosition.x),
                                           AttrFloat(child, "y", instance->localPosition.y),
                                           instance->localPosition.z};
            }
        } else {
            std::string className = tag == "Component" ? child.attribute("class").as_string() : tag;
            auto component = ComponentRegistry::Create(className);
            if (!component) {
                Log::Warn("unknown component " + className + " on " + raw->name + "; skipped");
                continue;
            }
            component->m_startOrder = ComponentRegistry::StartOrder(className);
            component->enabled = child.attribute("enabled").as_bool(true);
            Component* attached = raw->Attach(std::move(component));
            // Elements are handled in document order, so Configure can see components written
            // above this one but not those below.
            attached->Configure(child);
        }
    }
    return raw;
}

void World::AwakeTree(GameObject& object) {
    for (auto& component : object.m_components) {
        if (!component->m_awoken) {
            component->m_awoken = true;
            component->Awake();
        }
    }
    // Goes by index because Awake may add children to this object: the list can reallocate, and
    // the new ones are visited too.
    for (std::size_t i = 0; i < object.m_children.size(); ++i) AwakeTree(*object.m_children[i]);
}

GameObject* World::CreateObject(const std::string& objectName, GameObject* parent) {
    auto object = std::make_unique<GameObject>(objectName);
    if (parent) return parent->AddChild(std::move(object));
    m_roots.push_back(std::move(object));
    return m_roots.back().get();
}

GameObject* World::Instantiate(const std::string& prefabResource, GameObject* parent) {
    // When an Awake calls this during another build, the pass nests and draws on that build's
    // budget.
    const BuildPass pass(*this);
    return InstantiateAt(prefabResource, parent, LevelOf(parent) + 1);
}

GameObject* World::InstantiateAt(const std::string& prefabResource, GameObject* parent, int level) {
    if (!BuildBudgetLeft("template", prefabResource)) return nullptr;
    // Checks the templates still being built, not those already finished: two copies side by side
    // pass, while A including B including A is refused and logged as A > B > A.
    if (std::find(m_templatesBuilding.begin(), m_templatesBuilding.end(), prefabResource) !=
        m_templatesBuilding.end()) {
        std::string chain;
        for (const std::string& name : m_templatesBuilding) chain += name + " > ";
        Log::Warn("template " + prefabResource + " includes itself (" + chain + prefabResource +
                  "); not built again");
        return nullptr;
    }
    XmlDocument doc;
    if (!LoadXmlResource(doc, prefabResource)) return nullptr;
    auto root = doc.child("Prefab").child("Object");
    if (!root) {
        Log::Warn("template " + prefabResource + " has no <Prefab><Object>; skipped");
        return nullptr;
    }
    m_templatesBuilding.push_back(prefabResource);
    GameObject* object = BuildAt(root, parent, level);
    // Removed before AwakeTree, so an Awake that instantiates this same template is not refused as
    // self-including.
    m_templatesBuilding.pop_back();
    if (object) AwakeTree(*object);
    return object;
}

GameObject* World::Find(const std::string& objectName) const {
    // Depth first, parent before children. A destroyed object hides its whole subtree; an inactive
    // one is still found.
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        if (o.m_destroyed) return nullptr;
        if (o.name == objectName) return &o;
        for (auto& child : o.m_children)
            if (auto* found = search(*child)) return found;
        return nullptr;
    };
    for (bool kept : {false, true}) {
        for (auto& root : m_roots) {
            if (root->m_keep != kept) continue;
            if (auto* found = search(*root)) return found;
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::RootsInDrawOrder() const {
    std::vector<GameObject*> order;
    for (auto& root : m_roots) order.push_back(root.get());
    std::stable_sort(order.begin(), order.end(),
                     [](GameObject* a, GameObject* b) { return a->sortOrder < b->sortOrder; });
    return order;
}

// Visits inactive and destroyed objects too, so callers filter as Tick does. Children added during
// the walk can be reached; roots added meanwhile are not, as the root list is a copy.
void World::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (std::size_t i = 0; i < o.m_children.size(); ++i) walk(*o.m_children[i]);
    };
    for (auto* root : RootsInDrawOrder()) walk(*root);
}

void World::StartPending() {
    // Components created while others start are started in the same pass, in class order.
    while (true) {
        // Components on inactive objects stay queued for a later pass. Those ready run by start
        // order, ties in queue order: 10, 0, 0 runs as the two 0s, then the 10.
        std::vector<Component*> ready;
        std::vector<Component*> waiting;
        for (Component* c : m_toStart) {
            if (c->m_started || c->gameObject()->m_destroyed) continue;
            if (c->gameObject()->ActiveInHierarchy())
                ready.push_back(c);
            else
                waiting.push_back(c);
        }
        // Replaced before any Awake or Start below runs, so components queued by those calls are
        // kept for the next round.
        m_toStart = std::move(waiting);
        if (ready.empty()) return;
        std::stable_sort(ready.begin(), ready.end(), [](Component* a, Component* b) {
            return a->m_startOrder < b->m_startOrder;
        });
        for (Component* c : ready) {
            if (c->gameObject()->m_destroyed) continue;
            if (!c->m_awoken) {
                c->m_awoken = true;
                c->Awake();
            }
            // The enabled flag is not asked here: a disabled component starts, but Tick gives it
            // no Update.
            c->m_started = true;
            c->Start();
        }
    }
}

void World::Tick(float dt) {
    m_inFrame = true;
    m_deltaTime = dt;
    m_time += dt;
    // Carried like the virtual clock's remainder, so sixty 1/60 s frames make exactly a second.
    if (dt > 0) {
        // Whole ticks are counted and the fraction carried: frames worth 2.5 ticks each add 2,
        // then 3. A negative dt moves m_time back but leaves this count alone.
        m_pendingFrameTicks += static_cast<double>(dt) * kTicksPerSecond;
        const double whole = std::floor(m_pendingFrameTicks);
        m_pendingFrameTicks -= whole;
        m_frameTicks += static_cast<std::int64_t>(whole);
    }
    ++m_frame;
    StartPending();
    if (m_pointerHook) m_pointerHook();

    // The list is fixed before the first Update: a component added or enabled during the pass
    // waits for the next frame, and one disabled during it still gets this update. Objects
    // destroyed meanwhile are skipped.
    std::vector<Component*> updating;
    ForEachObject([&](GameObject& o) {
        if (!o.ActiveInHierarchy() || o.m_destroyed) return;
        for (auto& c : o.m_components)
            if (c->m_started && c->enabled) updating.push_back(c.get());
    });
    for (Component* c : updating)
        if (!c->gameObject()->m_destroyed) c->Update(dt);

    // Timers run before tweens, so a tween started by a timer call takes its first step in this
    // frame, while a call scheduled by a tween callback waits for the next.
    m_scheduler.Update(dt);
    m_tweens.Update(dt);
    DestroyMarked();
    if (!m_pendingScene.empty()) SwitchScene();
    // The new screen starts before its first update; a screen that its Start asks for loads at
    // the end of the next frame, not while this pass still holds its components.
    StartPending();
    m_inFrame = false;
}

void World::DestroyMarked() {
    while (m_anyDestroyed) {
        m_anyDestroyed = false;
        // A marked object is notified with its whole subtree, so the sweep descends into unmarked
        // ones alone. Freeing waits for the drop below, so the pointers in m_toStart can still be
        // checked in between.
        std::function<void(std::vector<std::unique_ptr<GameObject>>&)> sweep =
            [&](std::vector<std::unique_ptr<GameObject>>& list) {
                for (auto& child : list) {
                    if (child->m_destroyed)
                        NotifyDestroy(*child);
                    else
                        sweep(child->m_children);
                }
            };
        sweep(m_roots);
        m_toStart.erase(std::remove_if(m_toStart.begin(), m_toStart.end(),
                                       [](Component* c) { return c->gameObject()->m_destroyed; }),
                        m_toStart.end());
        std::function<void(std::vector<std::unique_ptr<GameObject>>&)> drop =
            [&](std::vector<std::unique_ptr<GameObject>>& list) {
                // Objects are moved out and the list closed up before they are freed, so their
                // destructors run with no null entries left in it.
                std::vector<std::unique_ptr<GameObject>> gone;
                for (auto& child : list)
                    if (child->m_destroyed) gone.push_back(std::move(child));
                list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
                for (auto& child : list) drop(child->m_children);
                gone.clear();
            };
        drop(m_roots);
    }
}

void World::Clear() {
    for (auto& root : m_roots) NotifyDestroy(*root);
    m_toStart.clear();
    m_roots.clear();
    m_tweens.Clear();
    m_scheduler.Clear();
    m_activeScene.clear();
    m_pendingScene.clear();
    m_time = 0;
    m_frame = 0;
}

}  // namespace eng
