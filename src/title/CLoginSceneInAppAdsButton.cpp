/*
 * Passes a touch on a panel button to the panel found on its own object or the nearest ancestor,
 * choosing the handler by the name configured in the layout.
 */
#include "title/CLoginSceneInAppAdsButton.h"

#include "platform/engine/Log.h"
#include "title/CLoginSceneInAppAds.h"

void CLoginSceneInAppAdsButton::Configure(const eng::XmlNode& node) {
    m_strHandler = node.attribute("handler").as_string();
}

void CLoginSceneInAppAdsButton::OnPointerDown() {
    CLoginSceneInAppAds* panel = nullptr;
    for (eng::GameObject* o = gameObject(); o && !panel; o = o->parent())
        panel = o->GetComponent<CLoginSceneInAppAds>();
    if (!panel) {
        eng::Log::Warn("CLoginSceneInAppAdsButton: \"" + gameObject()->name +
                       "\" is not in a panel");
        return;
    }
    // Both fields name this button's object, so the press tween in the panel scales the button
    // itself.
    const CPointerEventData eventData{gameObject(), gameObject()};
    if (m_strHandler == "MiniikuButtonEvent")
        panel->MiniikuButtonEvent(eventData);
    else if (m_strHandler == "TojiruButtonEvent")
        panel->TojiruButtonEvent(eventData);
    else
        eng::Log::Warn("CLoginSceneInAppAdsButton: unknown handler \"" + m_strHandler + "\"");
}
