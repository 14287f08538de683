/*
 * Looks up the handler on "KeyManeger" anew for each call, so no pointer outlives a handler that
 * has been destroyed.
 */
#include "ui/BackKey.h"

#include "platform/engine/World.h"

namespace {
IBackKeyHandler* Handler() {
    eng::GameObject* o = eng::Find("KeyManeger");
    return o ? o->GetComponent<IBackKeyHandler>() : nullptr;
}
}  // namespace

void BackKey::ClearAnimationFlag() {
    if (auto* handler = Handler()) handler->ClearAnimationFlag();
}

void BackKey::ButtonUnLock() {
    if (auto* handler = Handler()) handler->ButtonUnLock();
}
