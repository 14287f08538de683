/*
 * Plays the sound and both emitters, then moves the emitter objects from mirrored starting points
 * past the middle, so that their paths cross. The right one's completion starts a timer that ends
 * in ParticleStop. Start has to load the clip before CrackStart plays it.
 */
#include "handwriting/CWritePracticeSceneCracker.h"

#include "handwriting/WritePracticeScene.h"
#include "platform/engine/World.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace {
eng::ParticleEmitter* Emitter(const char* name) {
    return WritePracticeScene::ComponentOn<eng::ParticleEmitter>(name);
}
}  // namespace

void CWritePracticeSceneCracker::Start() {
    m_AS = eng::AudioClip::Load("raw/cracker");
}

void CWritePracticeSceneCracker::CrackStart() {
    eng::Audio::PlayOneShot(m_AS, 1.0f);
    eng::GameObject* left = eng::Find("LeftParticle");
    eng::GameObject* right = eng::Find("RightParticle");
    if (auto* e = Emitter("LeftParticle")) e->Play();
    if (auto* e = Emitter("RightParticle")) e->Play();
    // Set on every call, because an earlier run left the objects at the far end of their paths.
    if (left) left->localPosition = {-440, -177, 0};
    if (right) right->localPosition = {440, -177, 0};
    eng::TweenOptions leftMove;
    leftMove.ease = eng::Ease::OutQuint;
    eng::Tweens::MoveTo(left, {50, 230, 0}, 1.5f, leftMove);
    eng::TweenOptions rightMove;
    rightMove.delay = 0.1f;
    rightMove.ease = eng::Ease::OutQuint;
    // The right burst carries the completion because its 0.1 s delay makes it arrive last, at 1.6
    // s; one more second puts the stop at about 2.6 s.
    rightMove.onComplete = {*this,
                            [this] { Invoke("ParticleStop", 1.0f, [this] { ParticleStop(); }); }};
    eng::Tweens::MoveTo(right, {-50, 230, 0}, 1.5f, rightMove);
}

void CWritePracticeSceneCracker::ParticleStop() {
    if (auto* e = Emitter("LeftParticle")) e->Stop();
    if (auto* e = Emitter("RightParticle")) e->Stop();
}
