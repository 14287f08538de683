#pragma once
#include <string>

#include "ads/RewardVideoHooks.h"
#include "cards/PictureCardsKeyHooks.h"
#include "content/CCoinAnimationReceiver.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/os/Audio.h"

class CNihongoList;
class CNihongoRecordData;
namespace eng {
class Text;
class Image;
class Slider;
class BoxCollider;
}  // namespace eng

// The picture-card screen's state and its cards: which card of which set is shown, the
// quick-move slider that jumps to a row, and the one-minute coin timer whose reward can be
// claimed for 30 seconds.
class CPicturePracticeSceneEventManeger : public eng::Component,
                                          public CCoinAnimationReceiver,
                                          public IRewardVideoScreenState,
                                          public IKeyManegerPictureCards {
  public:
    const char* ClassName() const override { return "CPicturePracticeSceneEventManeger"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // Screen states, which the back key relies on.
    static constexpr int kCards = 0, kQuickMenu = 1, kReturnDialog = 2, kMessageDialog = 3;
    static constexpr float kQuickMenuTime = 0.1f;  // the quick-move menu grows or shrinks

    void SetCard();
    void NihongoAudioLoad(const std::string& strPath);
    void SoundAudioLoad(const std::string& strPath);
    void PlayNihongo();
    void PlaySound();

    void SliderOnValueChanged(float fValue);
    float getSliderNumber(float nNumber);
    float getNihongoNumber(int nNumber);
    void SliderMoveCheck();
    // The row a slider value stands for: the nearest row mark, as the handle sits on or next
    // to it (a handle dragged onto a mark may read a hair below it).
    int RowAtSlider(float fValue) const;
    // "GyouList_Text": the kana of the row's first card and the word for row.
    void ShowRowLabel(int nRow);
    // Closes the quick-move menu: flags, state, its shrinking and the dim layer's fade.
    void CloseQuickMenu();

    void TimerUpdate();
    // The claim button of the coin timer: 100 coins, and the count-down starts again.
    void PointGet();

    void CoinInDecreaseAnimation(int nPoint) override;
    void CoinInDecreaseAnimationUpdate(double value);
    void SetMoviePlayButtonShow(bool bShow) override { m_IsMoviePlayButtonShow = bShow; }

    int GetScreenType() const override { return m_nScreenType; }
    void SetScreenType(int nScreenType) override { m_nScreenType = nScreenType; }
    bool GetButtonLock() const override { return m_bButtonLock; }
    void SetButtonLock(bool bLock) override { m_bButtonLock = bLock; }
    void SetDialogOpen(bool bDialogOpen) override { m_bDialogOpen = bDialogOpen; }
    void CloseQuickMenuByBackKey() override {
        m_bMoveSlider = false;
        CloseQuickMenu();
    }

    // The kana index of the set's last card (-1 when the set is empty).
    int LastNihongoNumber() const;
    eng::Slider* Slider() const { return m_Slider; }

    int m_nScreenType = kCards;
    bool m_bButtonLock = false;
    bool m_bPointGetButton = false;
    bool m_IsHiragana = false;
    int m_nCategoryNumber = 1;
    int m_nNihongoNumber = 0;
    bool m_bSliderOpen = false;
    bool m_bDialogOpen = false;
    eng::AudioClip m_NihongoClip;
    eng::AudioClip m_SoundClip;
    CNihongoList* m_NihongoList = nullptr;
    CNihongoRecordData* m_NihongoRecordData = nullptr;
    eng::Text* m_txCountText = nullptr;
    eng::Text* m_txArrowText = nullptr;
    std::string m_strGetCoin;
    eng::Image* m_imgReibunImage = nullptr;
    eng::Text* m_txNihongoText = nullptr;
    eng::Text* m_txReibunHatuonText = nullptr;
    eng::Text* m_txReibunText = nullptr;
    eng::Text* m_txReibunTranslateText = nullptr;
    eng::Text* m_txShourituText = nullptr;
    eng::GameObject* m_ArrowObj = nullptr;
    eng::BoxCollider* m_CountBG_TouchArea = nullptr;
    bool m_bMoveSlider = false;
    eng::DateTime m_DTListSlidTime;
    eng::DateTime m_DTPointTime;
    bool m_IsMoviePlayButtonShow = false;

  private:
    void FindWidgets();
    void ShowEmptyCard();
    // The card's kana: the label's first character, its first two in the youon sets.
    std::string KanaOf(int nNihongoNumber) const;
    // What a card writes: its kana, the word's reading, the word with the kana marked, and the
    // word's translation; all empty outside the set.
    struct CardTexts {
        std::string kana, reading, word, translation;
    };
    CardTexts CardTextsOf(int nNihongoNumber) const;
    // The picture resource of a card; empty outside the set.
    std::string PictureOf(int nNihongoNumber) const;
    void SetPictureTouchable(bool bTouchable);
    // Under the slider, the kana that starts each row, where the handle stands for that row.
    void ShowRowMarks(int nRows);
    void StopArrow();
    void EndCoinOffer(int nFontSize);

    eng::Slider* m_Slider = nullptr;
    eng::BoxCollider* m_ReibunImage_TouchArea = nullptr;
    eng::Vec3 m_ArrowRestPosition;
    int m_nSetNumber = -1;
    eng::Lifetime m_coinAnimation;  // owns the balance's count-up, so a new one replaces the last
};
