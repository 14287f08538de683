/*
 * Opens the handwriting scene on one kana set and plays pointer input into its box, one event per
 * simulated frame of 1/60 s. The constructor fills the store, hooks pointer routing into the world
 * and finds the box and the record. Show then picks a kana, and Write or WriteAccepted plays an
 * attempt, judged by the stroke and completion counters. Ready must hold before any of these
 * calls, since they use the found components directly.
 */
#include "TracerDriver.h"

#include "content/KanaSets.h"
#include "content/StoreKeys.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/World.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Input.h"

namespace tracer_test {

const SetChoice kHandwritingSets[4] = {{0, 1, 1}, {1, 1, 2}, {3, 2, 1}, {4, 2, 2}};

namespace {
constexpr float kFrame = 1.f / 60;
}

TracerDriver::TracerDriver(const SetChoice& set) : m_set(set.setNumber) {
    auto& store = eng::ProgressStore::Instance();
    // The set is chosen through the store, so these values go in before the scene loads.
    store.SetInt("PracticeIsHiragana", set.script);
    store.SetInt("PracticeCategoryNumber", set.category);
    store.SetInt("NihongoPracticeStartNumber", 0);
    eng::Input::Reset();
    eng::World::Get().SetPointerHook([this] { m_router.Route(); });
    eng::World::Get().LoadScene("WritePracticeScene");
    Frames(2);
    m_view = eng::Find("WriteLineView");
    m_tracer = m_view ? m_view->GetComponent<CLineList>() : nullptr;
    eng::GameObject* record = eng::Find("NihongoRecordData");
    m_record = record ? record->GetComponent<CNihongoRecordData>() : nullptr;
    // Ready looks only at m_tracer, so a missing record clears it too.
    if (!m_record) m_tracer = nullptr;
}

int TracerDriver::Completions() const {
    return m_record->m_nPracticeCount;
}

bool TracerDriver::WriteAccepted(const std::vector<eng::Vec2>& points) {
    const int stroke = CurrentStroke(), completions = Completions();
    Write(points);
    // Either counter moving means the attempt was taken, so one that completes the kana counts
    // even if the stroke number ends where it began.
    return CurrentStroke() != stroke || Completions() != completions;
}

TracerDriver::~TracerDriver() {
    // The hook captures this driver, so it must go before m_router does.
    eng::World::Get().SetPointerHook(nullptr);
    eng::World::Get().Clear();
    eng::Input::Reset();
}

void TracerDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        eng::Clock::Advance(kFrame);
        eng::World::Get().Tick(kFrame);
        // Comes after the tick, so a press or move made before Frames is seen by that tick.
        eng::Input::BeginFrame();
    }
}

void TracerDriver::Show(int index) {
    // Every writing is the kana's first: no unlock or row announcement covers the box.
    const auto& entries = KanaSetEntries(m_set);
    if (index >= 0 && std::size_t(index) < entries.size())
        eng::ProgressStore::Instance().SetInt(StoreKeys::PracticeCount(entries[index].fileName), 0);
    m_tracer->LoadNihongoObject(index);
    Frames(1);
}

void TracerDriver::MakeCurrent(int k) {
    m_tracer->setWriteCount(k);
    m_tracer->setCollider();
}

void TracerDriver::Write(const std::vector<eng::Vec2>& points) {
    if (points.empty()) return;
    auto screen = [this](eng::Vec2 p) {
        return eng::Camera::WorldToScreen(m_view->LocalToWorld(p));
    };
    // N points take N + 1 frames; a single point is pressed and released on the spot.
    eng::Input::Press(screen(points.front()));
    Frames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        eng::Input::Move(screen(points[i]));
        Frames(1);
    }
    eng::Input::Release(screen(points.back()));
    Frames(1);
}

}  // namespace tracer_test
