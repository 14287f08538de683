/*
 * Runs the demo screen's buttons, its pop-up dialog and the slider's label. A completed press
 * looks up its object's name in two tables and, on a match, stores the choice and loads the
 * matching screen; the handwriting button has a branch of its own, and other names open or close
 * the dialog. The dialog and its dim layer are looked up by object name at each use, and a missing
 * one is passed over. The dialog's button lock, held while it opens or closes, is what the buttons
 * check before accepting a press.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "platform/engine/World.h"
#include "platform/os/Audio.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

namespace {
CDemoSceneDialog* Dialog() {
    auto* o = eng::Find("DemoDialog");
    return o ? o->GetComponent<CDemoSceneDialog>() : nullptr;
}
CDialogAlphaAnimation* DimLayer() {
    auto* o = eng::Find("Dialog");
    return o ? o->GetComponent<CDialogAlphaAnimation>() : nullptr;
}
}  // namespace

void CDemoSceneButton::Start() {
    m_bClickAnimation = false;
}

void CDemoSceneButton::OnPointerDown() {
    auto* dialog = Dialog();
    // The lock is checked first, so a press during the dialog's animation gives neither movement
    // nor sound. The click is likewise left out when the press animation declines to start.
    if (dialog && dialog->m_bButtonLock) return;
    if (!StartPressAnimation()) return;
    eng::Audio::PlayOneShot(eng::AudioClip::Load("raw/click"), 0.2f);
}

namespace {
// What the main menu's test pages hand over: script, category, test option, level and mode
// (2 a normal test, 3 the time challenge).
struct DemoTest {
    const char* button;
    int testOption, level, menuOption;
};
// The row for DemoTimeChallengeButton hands over test option 1, level 3 and menu option 3. Script
// and category are not in the table: OnPressed gives the tests the same ForScript(true, 1).
constexpr DemoTest kDemoTests[] = {
    {"DemoPronunciationTestButton", 1, 2, 2},
    {"DemoWordTestButton", 2, 1, 2},
    {"DemoTimeChallengeButton", 1, 3, 3},
};
}  // namespace

namespace {
// What the main menu's practice pages hand over for the picture cards: script and category.
struct DemoCards {
    const char* button;
    int script, category;
};
constexpr DemoCards kDemoCards[] = {
    {"DemoHiraganaCardsButton", 1, 1},       {"DemoHiraganaDakuonCardsButton", 1, 2},
    {"DemoHiraganaYouonCardsButton", 1, 3},  {"DemoKatakanaCardsButton", 2, 1},
    {"DemoKatakanaDakuonCardsButton", 2, 2}, {"DemoKatakanaYouonCardsButton", 2, 3},
};
}  // namespace

void CDemoSceneButton::OnPressed() {
    for (const DemoCards& cards : kDemoCards) {
        if (gameObject()->name != cards.button) continue;
        ScreenHandOff handOff;
        handOff.script = cards.script;
        handOff.category = cards.category;
        // The store has to be written before the scene is loaded, since the next screen takes its
        // choice from there.
        WriteHandOff(handOff);
        eng::World::Get().LoadScene("PicturePracticeScene");
        return;
    }
    for (const DemoTest& test : kDemoTests) {
        if (gameObject()->name != test.button) continue;
        ScreenHandOff handOff = ScreenHandOff::ForScript(true, 1);
        handOff.testOption = test.testOption;
        handOff.level = test.level;
        handOff.menuOption = test.menuOption;
        WriteHandOff(handOff);
        eng::World::Get().LoadScene("TestScene");
        return;
    }
    if (gameObject()->name == "DemoHandwritingButton") {
        // As the main menu does: hand the choice over through the store, then switch.
        ScreenHandOff handOff = ScreenHandOff::ForScript(true, 1);
        handOff.startKana = 0;
        WriteHandOff(handOff);
        eng::World::Get().LoadScene("WritePracticeScene");
        return;
    }
    auto* dialog = Dialog();
    if (!dialog) return;
    // Any button name not handled so far ends up closing the dialog. With the dialog already
    // closed, that call returns without effect.
    if (gameObject()->name == "DemoButton")
        dialog->StartOpenDialogAnimation();
    else
        dialog->StartCloseDialogAnimation();
}

void CDemoSceneDialog::Publish(eng::FieldWriter& out) const {
    out.Field("m_bOpen", m_bOpen);
    out.Field("m_bButtonLock", m_bButtonLock);
}

void CDemoSceneDialog::StartOpenDialogAnimation() {
    if (m_bOpen) return;
    // The state changes when the animation starts, not when it ends, so a second call meanwhile
    // returns early. The lock is set before the animation begins and released by its completion
    // callback; set afterwards, it could stay on if the animation finished at once.
    m_bOpen = true;
    m_bButtonLock = true;
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    DialogAnimations::Open(gameObject(), {*this, [this] { m_bButtonLock = false; }});
}

void CDemoSceneDialog::StartCloseDialogAnimation() {
    if (!m_bOpen) return;
    m_bOpen = false;
    // Closing locks the buttons as well, so the dialog cannot be reopened while it is still
    // shrinking.
    m_bButtonLock = true;
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { m_bButtonLock = false; }});
}

void CDemoSceneSliderLabel::Start() {
    auto* sliderObject = eng::Find("DemoSlider");
    auto* slider = sliderObject ? sliderObject->GetComponent<eng::Slider>() : nullptr;
    auto* text = gameObject()->GetComponent<eng::Text>();
    if (!slider || !text) return;
    // The listener keeps a plain pointer to the text component, which therefore has to exist for
    // as long as the slider reports changes.
    auto show = [text](float value) {
        // The value is shown in tenths, rounded to the nearest with halves going up: 0.74 reads 7
        // / 10 and 0.25, as 2.5, reads 3 / 10.
        text->SetText("<size=26>Volume</size>  " +
                      std::to_string(static_cast<int>(std::lround(value * 10))) + " / 10");
    };
    // Called once by hand to show the starting value; the listener added next reports later
    // changes.
    show(slider->value());
    slider->AddOnValueChanged(show);
}

void RegisterDemoComponents() {
    eng::ComponentRegistry::Register<CDemoSceneButton>("CDemoSceneButton");
    eng::ComponentRegistry::Register<CDemoSceneDialog>("CDemoSceneDialog");
    eng::ComponentRegistry::Register<CDemoSceneSliderLabel>("CDemoSceneSliderLabel");
}
