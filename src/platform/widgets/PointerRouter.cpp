/*
 * Finds the objects under the pointer and turns what changed since the last call into component
 * events. Route works in a fixed order: collect hits, forget dead objects, cancel a press that a
 * dragging view took over, then send exits, enters, down and up. Between calls objects are
 * remembered by serial and looked up again among the living ones, so no object pointer is kept.
 */
#include "platform/widgets/PointerRouter.h"

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Widgets.h"

namespace eng {

namespace {
// The check starts at the object itself and climbs to the root, so one group that is not
// interactable shuts off its whole subtree.
bool Interactable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    }
    return true;
}

// A scroll view that clips its content hides the parts outside its rect from touches too.
bool InsideClippingViews(const GameObject& object, Vec2 world) {
    // Starts at the parent, so a view is not tested against its own rect here. With nested views
    // the point has to lie inside each enabled, clipping one.
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        auto* view = o->GetComponent<ScrollView>();
        if (view && view->enabled && view->clip && !view->ContainsWorld(world)) return false;
    }
    return true;
}

// The nearest scroll view holding OBJECT (not OBJECT's own): it follows presses on its content.
ScrollView* EnclosingScrollView(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (auto* view = o->GetComponent<ScrollView>(); view && view->enabled) return view;
    return nullptr;
}

bool HitsShape(const GameObject& object, Vec2 world) {
    Vec2 local;
    bool transformed = false;
    for (auto& c : object.Components()) {
        if (!c->IsTouchShape() || !c->enabled) continue;
        if (!transformed) {
            // The point is converted once, when the first enabled touch shape turns up. Where no
            // conversion is possible, the object counts as missed.
            if (!object.WorldToLocal(world, local)) return false;
            transformed = true;
        }
        if (c->ContainsLocal(local)) return true;
    }
    return false;
}

// Every object whose touch shape holds the point, in draw order (last is topmost).
std::vector<GameObject*> HitsAt(Vec2 world) {
    std::vector<GameObject*> hits;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Leaving here skips the children too: an inactive or destroyed parent hides its subtree
        // from touches.
        if (!o.activeSelf() || o.IsDestroyed()) return;
        if (HitsShape(o, world) && Interactable(o) && InsideClippingViews(o, world))
            hits.push_back(&o);
        // Children are walked even when the parent is missed, since they may reach outside it.
        // They land after the parent in the list, which makes the last hit the topmost.
        for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
    };
    for (auto* root : World::Get().RootsInDrawOrder()) walk(*root);
    return hits;
}

// While a list is open, Dropdown::Update reads the next press from Input itself, so Route must not
// hand that press to an object lying beneath the list.
bool AnyListOpen() {
    bool open = false;
    World::Get().ForEachObject([&](GameObject& o) {
        if (open || !o.ActiveInHierarchy()) return;
        if (auto* list = o.GetComponent<Dropdown>(); list && list->IsOpen()) open = true;
    });
    return open;
}

template <class F>
void Send(GameObject* object, F&& event) {
    // The receivers are fixed before the first event, so a handler that adds or disables a
    // component does not change who hears this one. Once a handler destroys the object, the rest
    // are skipped.
    std::vector<Component*> targets;
    for (auto& c : object->Components())
        if (c->enabled) targets.push_back(c.get());
    for (auto* c : targets)
        if (!object->IsDestroyed()) event(*c);
}
}  // namespace

GameObject* PointerRouter::TopmostAt(float x, float y) {
    auto hits = HitsAt({x, y});
    return hits.empty() ? nullptr : hits.back();
}

// Forgets hover and press without sending an exit or a cancel.
void PointerRouter::Reset() {
    m_inside.clear();
    m_pressed = 0;
    m_pressedView = 0;
}

void PointerRouter::Route() {
    Vec2 world = Input::MouseWorld();
    auto hits = HitsAt(world);
    std::set<std::uint64_t> now;
    for (GameObject* o : hits) now.insert(o->serial());

    // Objects gone since the last frame are forgotten without events.
    std::map<std::uint64_t, GameObject*> alive;
    World::Get().ForEachObject([&](GameObject& o) {
        if (!o.IsDestroyed()) alive[o.serial()] = &o;
    });
    for (auto it = m_inside.begin(); it != m_inside.end();)
        it = alive.count(*it) ? std::next(it) : m_inside.erase(it);
    // After this clean-up the lookups in alive below find an object instead of inserting a null
    // entry.
    if (m_pressed && !alive.count(m_pressed)) m_pressed = 0;
    if (m_pressedView && !alive.count(m_pressedView)) m_pressedView = 0;

    // A scroll view that began dragging since the last frame takes the press over.
    if (m_pressed && m_pressedView) {
        auto* view = alive[m_pressedView]->GetComponent<ScrollView>();
        if (view && view->IsDragging()) {
            GameObject* pressed = alive[m_pressed];
            // Cleared before the cancel goes out, so the release test further down finds no press
            // and sends no OnPointerUp.
            m_pressed = m_pressedView = 0;
            Send(pressed, [](Component& c) { c.OnPointerCancel(); });
        }
    }

    // Loops over a copy, because a handler may call Reset, which empties m_inside.
    for (std::uint64_t serial : std::set<std::uint64_t>(m_inside))
        if (!now.count(serial)) Send(alive[serial], [](Component& c) { c.OnPointerExit(); });
    for (GameObject* o : hits)
        if (!m_inside.count(o->serial())) Send(o, [](Component& c) { c.OnPointerEnter(); });
    m_inside = now;
    // Down is handled before up, so a press and release that fall in the same frame still reach
    // the object in that order.
    if (Input::GetMouseButtonDown() && !hits.empty() && !AnyListOpen()) {
        GameObject* pressed = hits.back();
        m_pressed = pressed->serial();
        m_pressedView = 0;
        if (ScrollView* view = EnclosingScrollView(*pressed)) {
            view->FollowPress();
            m_pressedView = view->gameObject()->serial();
        }
        Send(pressed, [](Component& c) { c.OnPointerDown(); });
    }
    if (Input::GetMouseButtonUp() && m_pressed) {
        // The release goes to the object that took the press, wherever the pointer is now; a
        // receiver that cares must test the position itself, as PressArea does.
        GameObject* pressed = alive[m_pressed];
        m_pressed = m_pressedView = 0;
        Send(pressed, [](Component& c) { c.OnPointerUp(); });
    }
}

}  // namespace eng
