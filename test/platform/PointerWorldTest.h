#pragma once
// A fixture for tests that drive the world with the single pointer, the way the app does: each
// frame runs the logic (with the pointer's routing), then the input edges end.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/PointerRouter.h"

namespace eng {

class PointerWorldTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60;

    void SetUp() override {
        world.Clear();
        Log::ClearRecent();
        Input::Reset();
        Camera::SetWindowSize(720, 1280);
        world.SetPointerHook([this] { router.Route(); });
    }
    void TearDown() override {
        world.Clear();
        world.SetPointerHook(nullptr);
        Input::Reset();
        Camera::SetWindowSize(720, 1280);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Tick(kFrame);
            Input::BeginFrame();
        }
    }
    void Frame() { Frames(1); }
    void Press(Vec2 at) {
        Input::Press(Camera::WorldToScreen(at));
        Frame();
    }
    void Move(Vec2 at) {
        Input::Move(Camera::WorldToScreen(at));
        Frame();
    }
    void Release(Vec2 at) {
        Input::Release(Camera::WorldToScreen(at));
        Frame();
    }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }

    World& world = World::Get();
    PointerRouter router;
};

}  // namespace eng
