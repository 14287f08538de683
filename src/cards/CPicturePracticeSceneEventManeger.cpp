/*
 * Runs the picture-card screen: it shows one card of a kana set with its picture, texts and
 * voices, jumps between rows with a slider, and offers coins on a timer. Start reads the chosen
 * script and category, finds the widgets, fills the list and begins the timer, in that order,
 * since each step uses the one before. m_nNihongoNumber is the current card; whoever changes it
 * calls SetCard afterwards, which redraws everything from it. The slider and the timer work by
 * methods that schedule themselves again and compare stored times with the clock. The screen's
 * buttons act through the shared flags m_bSliderOpen, m_bDialogOpen and m_nScreenType.
 */
#include "cards/CPicturePracticeSceneEventManeger.h"

#include <algorithm>
#include <cmath>

#include "cards/PicturePracticeScene.h"
#include "content/CCoinManeger.h"
#include "content/CNihongoList.h"
#include "content/CNihongoRecordData.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/Prices.h"
#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"

using namespace PicturePracticeScene;

namespace {
constexpr float kVoiceDelay = 0.3f;
constexpr float kSoundIconTime = 0.3f;
// How often a slider move is checked for having settled; the settling time itself is the next
// constant.
constexpr float kSliderCheckInterval = 0.1f;
constexpr double kSliderSettleMilliseconds = 500;
// Five looks a second, so a shown second changes at most about 0.2 s late while frames come on
// time.
constexpr float kTimerInterval = 0.2f;
constexpr int kOfferSeconds = 30;
constexpr int kCountdownSeconds = 60;
constexpr int kExpiredFontSize = 24;
constexpr int kClaimedFontSize = 24;
constexpr float kArrowBounce = 10;
// The offer's text: dark teal on the timer's coral.
constexpr eng::Color kOfferColor{1 / 255.f, 36 / 255.f, 38 / 255.f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

// Pads to at least two digits: 7 gives "07", 12 stays "12", and longer numbers are not cut.
std::string TwoDigits(long long value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Whole seconds of a span that is not negative.
long long WholeSeconds(eng::TimeSpan span) {
    // Integer division drops the part of a second: 59.9 s count as 59.
    return span.ticks / eng::kTicksPerSecond;
}

// The time since SINCE; a clock set back (a span below zero) starts the wait again from now.
eng::TimeSpan Elapsed(eng::DateTime& since) {
    // SINCE is a reference because it may be rewritten: with a start of 12:00 and a clock set back
    // to 11:00, it becomes 11:00 and the result is zero. Without this the wait would last an extra
    // hour.
    const eng::DateTime now = eng::DateTime::Now();
    if (now < since) since = now;
    return now - since;
}
}  // namespace

// Looked up by the object's name at each call and not kept, so callers test the result for null.
CPicturePracticeSceneEventManeger* PicturePracticeScene::EventManager() {
    return ComponentOn<CPicturePracticeSceneEventManeger>("PicturePracticeSceneEventManeger");
}

void CPicturePracticeSceneEventManeger::Start() {
    // The catalogue copies the translations when it fills the set, so the texts come first.
    if (!CTextManeger::IsLoaded()) CTextManeger::Start();
    m_IsMoviePlayButtonShow = false;
    m_bMoveSlider = false;
    m_bButtonLock = false;
    m_bPointGetButton = false;
    m_bSliderOpen = false;
    m_bDialogOpen = false;
    m_nScreenType = kCards;
    m_nNihongoNumber = 0;

    const ScreenHandOff handOff = ReadHandOff();
    // Only a script of 1 means hiragana; another value, or none handed over, gives katakana. A
    // missing category becomes 1, the basic set.
    m_IsHiragana = handOff.script.value_or(0) == 1;
    m_nCategoryNumber = handOff.category.value_or(1);
    // Has to come before the first use of the widget pointers, which starts with the slider's
    // range below.
    FindWidgets();
    // Kept because TimerUpdate shows it again at each coin offer.
    m_strGetCoin = CTextManeger::GetTextObject("CoinGet_Text");

    // The slider's values are row numbers counted from 1, not card indices; getSliderNumber and
    // getNihongoNumber convert between the two.
    if (m_Slider) m_Slider->minValue = 1;
    SetText("HiraganaKatakana",
            CTextManeger::GetTextObject(m_IsHiragana ? "Hiragana_Text" : "Katakana_Text"));
    const char* categoryText = nullptr;
    // The number of rows is both the slider's upper end and the number of marks under it. It stays
    // 0 for an unknown category, which then leaves the range alone and draws no marks.
    int rows = 0;
    switch (m_nCategoryNumber) {
        case 1:
            categoryText = m_IsHiragana ? "Hiragana_Text" : "Katakana_Text";
            rows = 10;
            break;
        case 2:
            categoryText = "Dakuon_Text";
            rows = 5;
            break;
        case 3:
            categoryText = "Youon_Text";
            rows = 12;
            break;
        default:
            eng::Log::Warn("picture cards: no kana set for PracticeCategoryNumber " +
                           std::to_string(m_nCategoryNumber) + "; the screen shows no card");
            break;
    }
    // -1 stands for no set; a null categoryText is the sign that the switch found no known
    // category.
    m_nSetNumber = categoryText ? KanaSetNumber(m_IsHiragana ? 1 : 2, m_nCategoryNumber) : -1;
    if (categoryText) SetText("Category_Text", CTextManeger::GetTextObject(categoryText));
    // A basic set's category is its script, already on the script's chip: one chip says it.
    if (eng::GameObject* chip = eng::Find("CategoryChip"))
        chip->localScale = m_nCategoryNumber == 2 || m_nCategoryNumber == 3 ? eng::Vec3{1, 1, 1}
                                                                            : eng::Vec3{0, 0, 0};
    if (m_Slider && rows > 0) m_Slider->maxValue = static_cast<float>(rows);
    // The list is filled before the marks and the card are made, because both take their kana from
    // it.
    if (m_NihongoList) m_NihongoList->InitializeNihongo(m_nSetNumber);
    ShowRowMarks(rows);

    // m_nNihongoNumber is 0 here, so this shows the first card, which matches the slider's value
    // of 1.
    SetCard();
    if (m_Slider) {
        m_Slider->SetValue(1, false);
        // Registered after the value is set, so that setting it calls nothing.
        m_Slider->AddOnValueChanged([this](float value) { SliderOnValueChanged(value); });
    }
    ShowRowLabel(1);

    // The first count-down starts now. One call of TimerUpdate is enough, as it schedules its own
    // next run.
    m_DTPointTime = eng::DateTime::Now();
    TimerUpdate();
}

// A widget missing from the layout leaves its pointer null, and the code that uses it tests for
// that, so the rest of the screen keeps working.
void CPicturePracticeSceneEventManeger::FindWidgets() {
    if (eng::GameObject* o = eng::Find("NihongoList"))
        m_NihongoList = o->GetComponent<CNihongoList>();
    if (eng::GameObject* o = eng::Find("NihongoRecordData"))
        m_NihongoRecordData = o->GetComponent<CNihongoRecordData>();
    if (!m_NihongoList) LogMissing("NihongoList", false);
    if (!m_NihongoRecordData) LogMissing("NihongoRecordData", false);
    m_txCountText = ComponentOn<eng::Text>("CountCountText");
    m_txArrowText = ComponentOn<eng::Text>("Arrow_Text");
    m_imgReibunImage = ComponentOn<eng::Image>("Reibun_Image");
    m_ReibunImage_TouchArea = ComponentOn<eng::BoxCollider>("Reibun_Image");
    m_txNihongoText = ComponentOn<eng::Text>("Nihongo_Text");
    m_txReibunHatuonText = ComponentOn<eng::Text>("Reibun_Hatuon_Text");
    m_txReibunText = ComponentOn<eng::Text>("Reibun_Text");
    m_txReibunTranslateText = ComponentOn<eng::Text>("Reibun_translate_Text");
    m_txShourituText = ComponentOn<eng::Text>("ShourituText");
    m_ArrowObj = ObjectNamed("Arrow");
    // Read before the first bounce, while the arrow still stands where the layout put it;
    // StopArrow returns it to this place.
    if (m_ArrowObj) m_ArrowRestPosition = m_ArrowObj->localPosition;
    m_CountBG_TouchArea = ComponentOn<eng::BoxCollider>("CountCount_Background");
    m_Slider = ComponentOn<eng::Slider>("Slider");
}

void CPicturePracticeSceneEventManeger::Publish(eng::FieldWriter& out) const {
    out.Field("m_nScreenType", m_nScreenType);
    out.Field("m_bButtonLock", m_bButtonLock);
    out.Field("m_bPointGetButton", m_bPointGetButton);
    out.Field("m_IsHiragana", m_IsHiragana);
    out.Field("m_nCategoryNumber", m_nCategoryNumber);
    out.Field("m_nNihongoNumber", m_nNihongoNumber);
    out.Field("m_bSliderOpen", m_bSliderOpen);
    out.Field("m_bDialogOpen", m_bDialogOpen);
    // A clip is written by its name, and as an empty text when the card has none.
    out.Field("m_NihongoClip", m_NihongoClip.IsValid() ? m_NihongoClip.name() : "");
    out.Field("m_SoundClip", m_SoundClip.IsValid() ? m_SoundClip.name() : "");
    out.Field("m_strGetCoin", m_strGetCoin);
    out.Field("m_bMoveSlider", m_bMoveSlider);
    out.Field("m_DTListSlidTime", m_DTListSlidTime.ToIso());
    out.Field("m_DTPointTime", m_DTPointTime.ToIso());
    out.Field("m_IsMoviePlayButtonShow", m_IsMoviePlayButtonShow);
    out.Field("m_nSetNumber", m_nSetNumber);
}

// Gives -1 without a list or with an empty one, so a step in either direction falls outside the
// range and StepCard changes nothing.
int CPicturePracticeSceneEventManeger::LastNihongoNumber() const {
    return m_NihongoList ? m_NihongoList->Count() - 1 : -1;
}

// An index outside the set gives an empty text, so row labels and marks can ask without checking
// first.
std::string CPicturePracticeSceneEventManeger::KanaOf(int nNihongoNumber) const {
    if (!m_NihongoList || nNihongoNumber < 0 || nNihongoNumber >= m_NihongoList->Count()) return "";
    return KanaOfLabel(m_NihongoList->m_strPronunciation[static_cast<std::size_t>(nNihongoNumber)],
                       m_nCategoryNumber == 3);
}

// ---- the card ----

CPicturePracticeSceneEventManeger::CardTexts CPicturePracticeSceneEventManeger::CardTextsOf(
    int nNihongoNumber) const {
    // Outside the set all four texts stay empty. SetCard relies on this when it asks for the
    // neighbours of the first and the last card.
    CardTexts texts;
    if (!m_NihongoList || nNihongoNumber < 0 || nNihongoNumber >= m_NihongoList->Count())
        return texts;
    const auto n = static_cast<std::size_t>(nNihongoNumber);
    texts.kana = KanaOf(nNihongoNumber);
    texts.reading = "[" + m_NihongoList->m_strReibunPronunciation[n] + "]";
    texts.word = MarkKanaInWord(m_NihongoList->m_strReibun[n], texts.kana, "#d1141bff");
    // The translations may be fewer than the cards; a card beyond their end shows none.
    texts.translation =
        n < m_NihongoList->m_strTranslate.size() ? m_NihongoList->m_strTranslate[n] : "";
    return texts;
}

std::string CPicturePracticeSceneEventManeger::PictureOf(int nNihongoNumber) const {
    // Past either end there is no picture, and the empty name is handed on to the widget as it is.
    if (!m_NihongoList || nNihongoNumber < 0 || nNihongoNumber >= m_NihongoList->Count()) return "";
    const std::string& file =
        m_NihongoList->m_strNihongoFileNameList[static_cast<std::size_t>(nNihongoNumber)];
    // The katakana youon set shows the pictures of its hiragana twin.
    return "ReibunImages/" + (m_nSetNumber == 5 ? HiraganaFileName(file) : file) + "_eximg";
}

// Redraws the whole card from m_nNihongoNumber, so the number has to be set before the call. An
// index outside the list clears the card instead.
void CPicturePracticeSceneEventManeger::SetCard() {
    const int i = m_nNihongoNumber;
    if (!m_NihongoList || i < 0 || i >= m_NihongoList->Count()) {
        ShowEmptyCard();
        return;
    }
    const auto n = static_cast<std::size_t>(i);
    const std::string& file = m_NihongoList->m_strNihongoFileNameList[n];
    // Loaded first, because the rate shown in m_txShourituText further down is read from this
    // record.
    if (m_NihongoRecordData) m_NihongoRecordData->LoadNihongoRecordData(file);
    const CardTexts texts = CardTextsOf(i);
    if (m_imgReibunImage) {
        m_imgReibunImage->SetSprite(PictureOf(i));
        // The arrows show one of these next: decoded ahead, the card appears without a wait.
        m_imgReibunImage->SetNextSprites({PictureOf(i + 1), PictureOf(i - 1)});
    }
    // Their texts too are laid out ahead, a few frames after this card has appeared.
    const CardTexts next = CardTextsOf(i + 1), previous = CardTextsOf(i - 1);
    // Pairs each widget with the member it shows, so one loop sets the current text and both
    // neighbours' texts from the same field and they cannot get mixed up.
    const std::pair<eng::Text*, std::string CardTexts::*> fields[] = {
        {m_txNihongoText, &CardTexts::kana},
        {m_txReibunHatuonText, &CardTexts::reading},
        {m_txReibunText, &CardTexts::word},
        {m_txReibunTranslateText, &CardTexts::translation},
    };
    for (const auto& [text, field] : fields) {
        if (!text) continue;
        text->SetText(texts.*field);
        text->SetNextTexts({next.*field, previous.*field});
    }
    if (m_txShourituText && m_NihongoRecordData)
        m_txShourituText->SetText(m_NihongoRecordData->getMachigauKakuritu());
    // The katakana sets speak with the voices of their hiragana twins.
    NihongoAudioLoad("raw/" + HiraganaFileName(file));
    // Takes the card's own file name, not the hiragana twin's, unlike the voice above.
    SoundAudioLoad(file);
    // The arrows' cards speak next: their voices are decoded ahead, as their pictures are.
    for (int neighbour : {i + 1, i - 1})
        if (neighbour >= 0 && neighbour < m_NihongoList->Count())
            eng::Audio::DecodeAhead(eng::AudioClip::Load(
                "raw/" +
                HiraganaFileName(
                    m_NihongoList->m_strNihongoFileNameList[static_cast<std::size_t>(neighbour)])));
}

// Clears what SetCard would have filled. The waiting voice is cancelled too, or a call left from
// the card before would still run on an empty screen.
void CPicturePracticeSceneEventManeger::ShowEmptyCard() {
    for (eng::Text* text : {m_txNihongoText, m_txReibunHatuonText, m_txReibunText,
                            m_txReibunTranslateText, m_txShourituText})
        if (text) text->SetText("");
    if (m_imgReibunImage) m_imgReibunImage->SetSprite("");
    m_NihongoClip = {};
    m_SoundClip = {};
    CancelInvoke("PlayNihongo");
    ScaleNow("SoundIcon", 0);
    SetPictureTouchable(false);
}

void CPicturePracticeSceneEventManeger::NihongoAudioLoad(const std::string& strPath) {
    m_NihongoClip = eng::AudioClip::Load(strPath);
    eng::Audio::DecodeAhead(m_NihongoClip);  // it speaks in a moment
    // Only the card shown last speaks, however fast the cards change.
    CancelInvoke("PlayNihongo");
    // The delay starts again with each card: three cards within 0.3 s give one voice, the third.
    Invoke("PlayNihongo", kVoiceDelay, [this] { PlayNihongo(); });
}

void CPicturePracticeSceneEventManeger::SoundAudioLoad(const std::string& strPath) {
    // Not every card has a word sound. Without one the icon shrinks away and the picture stops
    // taking touches, so there is nothing to press that would stay silent.
    m_SoundClip = eng::AudioClip::Load("raw/" + strPath + "_ex");
    const bool exists = m_SoundClip.IsValid();
    ScaleOver("SoundIcon", exists ? 1.f : 0.f, kSoundIconTime, eng::Ease::InOutQuad);
    SetPictureTouchable(exists);
}

void CPicturePracticeSceneEventManeger::SetPictureTouchable(bool bTouchable) {
    if (m_ReibunImage_TouchArea) m_ReibunImage_TouchArea->enabled = bTouchable;
}

void CPicturePracticeSceneEventManeger::PlayNihongo() {
    // Reached both from the delayed call and from the voice button; it plays whichever clip is
    // loaded at that moment.
    eng::Audio::PlayOneShot(m_NihongoClip, 1);
}

void CPicturePracticeSceneEventManeger::PlaySound() {
    eng::Audio::PlayOneShot(m_SoundClip, 1);
}

// ---- the quick-move slider ----

float CPicturePracticeSceneEventManeger::getSliderNumber(float nNumber) {
    // Turns a card index into a slider position, whose whole part is the card's row and whose
    // fraction is its place in the row. In a basic set card 12 gives 1 + 12 / 5 = 3.4, in row 3.
    // Cards 35 to 37 form a row of three, so from there on the rows have fixed numbers: 8, then 9
    // for 38 to 42, then 10. The division is in float; whole numbers would lose the fraction.
    switch (m_nCategoryNumber) {
        case 1:
            if (nNumber < 35) return 1 + nNumber / 5;
            if (nNumber < 38) return 8;
            if (nNumber < 43) return 9;
            return 10;
        case 2:
            return 1 + nNumber / 5;
        case 3:
            return 1 + nNumber / 3;
        default:
            return 1;
    }
}

// Gives the index of a row's first card, so going from card to slider and back lands on the start
// of the row: card 12 of a basic set stands at 3.4, and row 3 begins at card 10.
float CPicturePracticeSceneEventManeger::getNihongoNumber(int nNumber) {
    // Rows start at 1, so anything lower counts as the first row and the index never becomes
    // negative.
    const int r = std::max(nNumber, 1);
    switch (m_nCategoryNumber) {
        case 1:
            // The basic sets' rows; past the last, the last.
            return static_cast<float>(
                KanaRowFirstIndex(KanaSetNumber(m_IsHiragana ? 1 : 2, 1), std::min(r, 10) - 1));
        case 2:
            // Five cards a row: row 4 starts at card 15. This case and the next have no upper
            // limit of their own; RowAtSlider keeps the row within the slider's range.
            return static_cast<float>(5 * (r - 1));
        case 3:
            // Three cards a row: row 12, the last, starts at card 33.
            return static_cast<float>(3 * (r - 1));
        default:
            return 0;
    }
}

// Rounds to the nearest row: 3.4 gives 3, and 3.5 gives 4. The inner max keeps the upper bound
// from falling below 1, as std::clamp requires bounds in order.
int CPicturePracticeSceneEventManeger::RowAtSlider(float fValue) const {
    const float last = m_Slider ? m_Slider->maxValue : fValue;
    return static_cast<int>(std::lround(std::clamp(fValue, 1.f, std::max(last, 1.f))));
}

// Runs at each change of the slider, by hand or from StepCard. It only notes the time and shows
// the row; the card changes later in SliderMoveCheck, once the handle has rested.
void CPicturePracticeSceneEventManeger::SliderOnValueChanged(float fValue) {
    m_DTListSlidTime = eng::DateTime::Now();
    ShowRowLabel(RowAtSlider(fValue));
    // The row under the handle is where a jump would land: its first picture is decoded ahead.
    if (m_imgReibunImage)
        m_imgReibunImage->SetNextSprites(
            {PictureOf(static_cast<int>(getNihongoNumber(RowAtSlider(fValue))))});
    eng::GameObject* menu = eng::Find("QuickMenu");
    // Starts a jump only when the menu is fully open, at a scale of exactly 1, so a value set by
    // the arrows with the menu closed does not start one. m_bMoveSlider lets a whole drag share
    // one chain of checks. The check can run before the flag is set because the time was noted
    // just above, so it merely schedules itself.
    if (!m_bMoveSlider && menu && menu->localScale.x == 1) {
        SliderMoveCheck();
        m_bMoveSlider = true;
    }
}

void CPicturePracticeSceneEventManeger::ShowRowLabel(int nRow) {
    // The row is named by the kana of its first card.
    SetText("GyouList_Text", CTextManeger::GetTextNaming(
                                 "Gyou_Text", KanaOf(static_cast<int>(getNihongoNumber(nRow)))));
}

void CPicturePracticeSceneEventManeger::ShowRowMarks(int nRows) {
    eng::GameObject* marks = eng::Find("QuickMenu_RowMarks");
    // With a single row the divisions by nRows - 1 below would divide by zero; the 0 rows of an
    // unknown category stop here as well.
    if (!marks || !m_Slider || nRows < 2) return;
    const float width = m_Slider->gameObject()->size.x;
    for (int row = 1; row <= nRows; ++row) {
        eng::GameObject* mark = marks->CreateChild("QuickMenu_RowMark_" + std::to_string(row));
        // Spreads the marks evenly around the centre, the first and the last on the slider's ends.
        // With 10 rows and a width of 900, row 1 stands at -450, row 4 at -150 and row 10 at 450.
        mark->localPosition = {width * (static_cast<float>(row - 1) / (nRows - 1) - 0.5f), 0, 0};
        mark->size = {width / (nRows - 1), marks->size.y};
        auto* text = mark->AddComponent<eng::Text>();
        text->SetText(KanaOf(static_cast<int>(getNihongoNumber(row))));
        text->SetFont("klee");
        // Twelve rows leave less room for each mark than ten, so their letters are smaller.
        text->SetFontSize(nRows > 10 ? 22 : 28);
        text->SetColor({0.42f, 0.46f, 0.56f, 1});
    }
}

// Looks again every 0.1 s until the slider has been still for more than 500 ms, then makes the
// jump. Each further move renews m_DTListSlidTime and with it the wait. The cancel before the
// Invoke keeps a single check pending.
void CPicturePracticeSceneEventManeger::SliderMoveCheck() {
    if (Elapsed(m_DTListSlidTime).TotalMilliseconds() <= kSliderSettleMilliseconds) {
        CancelInvoke("SliderMoveCheck");
        Invoke("SliderMoveCheck", kSliderCheckInterval, [this] { SliderMoveCheck(); });
        return;
    }
    // Without a move waiting there is nothing to carry out, and the card stays as it is.
    if (!m_bMoveSlider) return;
    m_bMoveSlider = false;
    // The value is read only now, so the jump goes to where the handle came to rest and not to
    // where the drag began.
    const float value = m_Slider ? m_Slider->value() : 1;
    m_nNihongoNumber = static_cast<int>(getNihongoNumber(RowAtSlider(value)));
    SetCard();
    // The menu may have been closed while the move waited, and another dialog opened since:
    // its state and its dimming are not the menu's to undo.
    if (m_bSliderOpen) CloseQuickMenu();
}

// Undoes what opening the menu did: the flag, the dimming, the scale and the screen type. A slider
// move still waiting is not cancelled, and its jump is made later.
void CPicturePracticeSceneEventManeger::CloseQuickMenu() {
    m_bSliderOpen = false;
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    ScaleOver("QuickMenu", 0, kQuickMenuTime, eng::Ease::Linear);
    m_nScreenType = kCards;
}

// ---- the coin timer ----

void CPicturePracticeSceneEventManeger::TimerUpdate() {
    // Whole seconds since the period began, counted in total: a frame that comes late (the app
    // in the background, a slow device) still ends the count-down and the offer on time.
    const long long seconds = WholeSeconds(Elapsed(m_DTPointTime));
    // The same start time serves both phases, and m_bPointGetButton tells which one runs. The
    // offer shows 30 down to 00 and ends when 31 whole seconds have passed, so the 00 stays
    // visible for a second.
    if (m_bPointGetButton) {
        if (seconds > kOfferSeconds) {
            m_DTPointTime = eng::DateTime::Now();
            EndCoinOffer(kExpiredFontSize);
        } else if (m_txArrowText) {
            m_txArrowText->SetText(TwoDigits(kOfferSeconds - seconds));
        }
    } else if (seconds < kCountdownSeconds) {
        // The count-down shows 00:59 at second 0 and 00:00 at second 59; at 60 the branch below
        // opens the offer.
        if (m_txCountText)
            m_txCountText->SetText("00:" + TwoDigits(kCountdownSeconds - 1 - seconds));
    } else {
        // The offer's 30 seconds are counted from here, not from the start of the count-down.
        m_DTPointTime = eng::DateTime::Now();
        if (m_txCountText) {
            m_txCountText->SetText(m_strGetCoin);
            m_txCountText->SetColor(kOfferColor);
        }
        if (m_txArrowText) m_txArrowText->SetText(TwoDigits(kOfferSeconds));
        // Sends the following runs into the offer branch above, so the setup here is done once for
        // each offer.
        m_bPointGetButton = true;
        if (m_CountBG_TouchArea) m_CountBG_TouchArea->enabled = true;
        if (m_ArrowObj) {
            StopArrow();
            m_ArrowObj->localScale = {1, 1, 1};
            eng::TweenOptions bounce;
            bounce.delay = 0.05f;
            bounce.ease = eng::Ease::InOutQuad;
            // Swings between the two places until StopArrow ends it.
            bounce.loop = eng::LoopType::PingPong;
            eng::Tweens::MoveTo(m_ArrowObj, m_ArrowRestPosition + eng::Vec3{0, kArrowBounce, 0},
                                0.5f, bounce);
        }
    }
    // Every branch comes through here, so the timer goes on for as long as the screen runs.
    Invoke("TimerUpdate", kTimerInterval, [this] { TimerUpdate(); });
}

// Adds the coins and starts a new period at once, so the next count-down begins from the claim and
// not from the end of the offer.
void CPicturePracticeSceneEventManeger::PointGet() {
    CCoinManeger::CoinWoKakutoku(Prices::kCardTimer);
    m_DTPointTime = eng::DateTime::Now();
    EndCoinOffer(kClaimedFontSize);
}

// Shared by a claim and an expired offer. It does not write the count-down text; the next
// TimerUpdate does, so callers renew m_DTPointTime first.
void CPicturePracticeSceneEventManeger::EndCoinOffer(int nFontSize) {
    if (m_txCountText) {
        m_txCountText->SetFontSize(nFontSize);
        m_txCountText->SetColor(kWhite);
    }
    m_bPointGetButton = false;
    if (m_CountBG_TouchArea) m_CountBG_TouchArea->enabled = false;
    // Hidden by its scale, which the next offer sets back to 1.
    if (m_ArrowObj) m_ArrowObj->localScale = {0, 0, 0};
    StopArrow();
}

void CPicturePracticeSceneEventManeger::StopArrow() {
    if (!m_ArrowObj) return;
    // Stops only the arrow's movement; tweens on its other channels would run on.
    eng::World::Get().Tweens().StopOwnerChannel(*m_ArrowObj, eng::Tweens::kPosition);
    // Back where it rests, so that the next bounce starts from there and not from mid-air.
    m_ArrowObj->localPosition = m_ArrowRestPosition;
}

// ---- the coin display ----

void CPicturePracticeSceneEventManeger::CoinInDecreaseAnimation(int nPoint) {
    // In double precision, which holds every balance exactly (a float does not above 16777216).
    const double from = CCoinManeger::getCoin();
    // Counts the shown balance from the present one to that plus nPoint in half a second: 100 with
    // -30 runs down to 70. The balance itself is not changed here. A count still running is
    // stopped first, or two would write the same text in turn.
    eng::Tweens::Stop(m_coinAnimation);
    eng::TweenOptions options;
    options.ease = eng::Ease::Linear;
    eng::Tweens::PreciseValueTo(m_coinAnimation, from, from + nPoint, 0.5f,
                                {*this, [this](double v) { CoinInDecreaseAnimationUpdate(v); }},
                                options);
}

void CPicturePracticeSceneEventManeger::CoinInDecreaseAnimationUpdate(double value) {
    // The cast drops the fraction, so the steps in between show as whole coins: 99.7 appears as
    // 99.
    SetText("CoreStateBar_Text", std::to_string(static_cast<long long>(value)));
}
