#include "handwriting/CClickEffectList.h"

#include "handwriting/CStarClickEffect.h"
#include "platform/engine/World.h"

void CClickEffectList::AddClickEffect(eng::Vec3 vecPos) {
    eng::GameObject* burst = eng::World::Get().Instantiate("Prefabs/StarClickEffect", gameObject());
    if (!burst) return;
    // The list sits at the world origin, so the burst's local position is the touch point.
    eng::Vec2 local;
    if (!gameObject()->WorldToLocal(vecPos.xy(), local)) return;
    if (auto* effect = burst->GetComponent<CStarClickEffect>())
        effect->StartEffect({local.x, local.y, vecPos.z});
}
