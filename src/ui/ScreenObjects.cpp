/*
 * Finds objects by name on every call and keeps no pointer to them; a miss becomes a warning and a
 * skipped step.
 */
#include "ui/ScreenObjects.h"

#include "platform/engine/Log.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

eng::GameObject* ScreenObjects::ObjectNamed(const char* name) const {
    eng::GameObject* o = eng::Find(name);
    if (!o) LogMissing(name, false);
    return o;
}

void ScreenObjects::LogMissing(const char* name, bool objectFound) const {
    // A missing object reads "screen: no object X", a missing component "screen: object X lacks
    // the expected component".
    eng::Log::Warn(std::string(m_screen) + ": " + (objectFound ? "object " : "no object ") + name +
                   (objectFound ? " lacks the expected component" : ""));
}

void ScreenObjects::SetText(const char* name, const std::string& text) const {
    if (auto* widget = ComponentOn<eng::Text>(name)) widget->SetText(text);
}

void ScreenObjects::ScaleNow(const char* name, eng::Vec3 scale) const {
    if (eng::GameObject* o = ObjectNamed(name)) {
        // Only the scale channel is stopped, so the object's other tweens go on.
        eng::World::Get().Tweens().StopOwnerChannel(*o, eng::Tweens::kScale);
        o->localScale = scale;
    }
}
