/*
 * Draws the world depth first, handing a transform and an alpha down from parent to child. Widgets
 * drawn on the way are gathered for a second pass, which puts things like an open dropdown list
 * above the rest of the scene and outside any scroll view's clip. The painter's BeginFrame and
 * EndFrame enclose both passes.
 */
#include "platform/widgets/SceneRenderer.h"

#include <functional>
#include <vector>

#include "platform/engine/World.h"
#include "platform/os/Painter.h"
#include "platform/widgets/Widgets.h"

namespace eng {

void SceneRenderer::Draw(Painter& painter) {
    World& world = World::Get();
    Color background;
    // Parse leaves its output alone on bad text, so the background then keeps Color's default.
    Color::Parse(world.Background().c_str(), background);
    painter.BeginFrame(background);
    std::vector<Widget*> overlays;
    std::function<void(GameObject&, const Affine&, float)> draw =
        [&](GameObject& o, const Affine& parent, float alpha) {
            if (!o.activeSelf() || o.IsDestroyed()) return;
            Affine at = parent * o.LocalTransform();
            // The children go with it. A uniform scale below 0.0001 falls under this limit, as the
            // determinant is the scale squared.
            if (std::fabs(at.Determinant()) < 1e-8f) return;  // scaled to nothing: hidden
            if (auto* group = o.GetComponent<CanvasGroup>()) alpha *= group->alpha;
            // A widget skipped here is not added to overlays either, so a faded-out dropdown shows
            // no list.
            if (alpha <= 0.001f) return;
            for (auto& c : o.Components()) {
                if (!c->enabled) continue;
                if (auto* widget = dynamic_cast<Widget*>(c.get())) {
                    widget->Draw(painter, at, alpha);
                    overlays.push_back(widget);
                }
            }
            // A scroll view shows its content only inside its own rect.
            auto* view = o.GetComponent<ScrollView>();
            bool clipped = view && view->enabled && view->clip;
            // Pushed after the object's own widgets are drawn, so the clip applies to the children
            // alone. PopClip must test the same flag to keep the pair balanced.
            if (clipped) painter.PushClip(at, o.size);
            for (std::size_t i = 0; i < o.ChildCount(); ++i) draw(*o.Child(i), at, alpha);
            if (clipped) painter.PopClip();
        };
    for (auto* root : world.RootsInDrawOrder()) draw(*root, Affine{}, 1);
    for (auto* widget : overlays) widget->DrawOverlay(painter);
    painter.EndFrame();
}

}  // namespace eng
