#pragma once
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/os/Audio.h"

namespace eng {
class Line;
class Image;
class Text;
class CircleCollider;
class PolygonCollider;
}  // namespace eng
class CNihongoRecordData;
class CWritePracticeSceneEventManeger;
class CClickEffectList;
class CNihongoList;
class CKakijunManeger;
class CStrokeHint;
class CMemoryWriting;

// The writing box: shows one kana and checks each stroke the finger writes. A stroke counts when
// it begins in the start mark, stays inside the stroke's region and reaches the end mark.
class CLineList : public eng::Component {
  public:
    const char* ClassName() const override { return "CLineList"; }
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void Publish(eng::FieldWriter& out) const override;

    void LoadNihongoObject(int nNihongoNumber);
    void setCollider();
    void MouseUp();
    void LineReset();
    void Keshigomu();
    // The hand marker points at the current stroke's start mark, bobbing. Its fingertip sits
    // this far below its centre: it points at the start mark from above.
    void PlaceArrow();
    static constexpr eng::Vec3 kHandAboveMark{0, 50, 0};
    void AudioLoad(const std::string& strPath);
    void PlayNihongo();
    void PlayAudio_BookPageFlip();
    void PlayAudio_keshigomu();
    void PlayAudio_ClickSound();
    void PlayAudio_NextStateSound();
    void AudioWrongFlagReset();
    // Memory mode was turned on or off: the kana starts again under the other rules.
    void MemoryModeChanged();
    void setIsShow(bool isShow) { m_isShow = isShow; }
    void setWriteCount(int nCount) { m_nWriteCount = nCount; }
    void SetVolumes(float fHatuon, float fKoukaon) {
        m_fHatuonVolume = fHatuon;
        m_fKoukaonVolume = fKoukaon;
    }

    eng::Line* line = nullptr;
    bool isMousePressed = false;
    bool bMouseEnter = false;
    bool m_isShow = true;
    std::vector<eng::Vec3> pointsList;
    eng::Vec3 mousePos;
    eng::Vec3 mousePOsCheck;
    bool m_IsHiragana = true;
    int m_nKakusuu = 0;
    int m_nWriteCount = 0;
    bool m_bStartMarkCheckOK = false;
    bool m_bEndMarkCheckOK = false;
    // The press began on the region but outside the start mark: it draws, and is answered as a
    // miss when it ends.
    bool m_bWrongStart = false;
    // The kana just completed is still on show; the next press or a short wait clears it.
    bool m_bWrittenKanaShown = false;
    eng::AudioClip m_AudioOk_sound, m_AudioWrong_sound, m_AudioTouchMove_sound,
        m_AudioBookPageFlip_sound, m_AudioKeshigomu_sound, m_AudioClick_sound,
        m_AudioNextStage_sound;
    bool m_bAudioWrongIsPlay = false;
    eng::AudioClip m_Audionihongo_sound;
    float m_fHatuonVolume = 1;
    float m_fKoukaonVolume = 0.5f;

  private:
    // Writing from memory (CLineListMemory.cpp): a stroke begins anywhere in the box and is
    // judged by its shape when lifted or when it leaves the box.
    bool MemoryMode() const;
    void SetMemoryCollider();
    void MemoryMouseUp();
    void CompleteFromMemory();

    // The strokes the loaded template really holds; a short template never gets indexed past.
    int LoadedStrokes() const;
    void PlayEffect(const eng::AudioClip& clip);
    // An attempt was rejected: when it was one (begun in the start mark, or on the region
    // outside it), the wrong sound and the hint.
    void RejectWithSound(bool attempted);
    // The finger's contact: how far off the region and the marks a point still touches them.
    void ApplyContact();
    // The current stroke's guide (empty when the template has none).
    std::vector<eng::Vec2> CurrentGuide() const;
    // The drawn points in the writing box's units, their length, and how far they lie from the
    // current guide on average.
    std::vector<eng::Vec2> DrawnPoints() const;
    float DrawnLength() const;
    float MeanDistanceToGuide() const;
    // Whether the attempt, lifted where it is, reached its end mark: touched it, or (a finger
    // lifting before its tip gets there) covered most of the guide and stopped just short.
    bool ReachedEnd() const;
    // The accepted kana stays drawn for a moment before the box clears for the next writing.
    void ShowWrittenKana();
    void ClearWrittenKana();
    void HintRejected();
    void DestroyDrawnStrokes();
    void SetText(eng::Text* text, const std::string& value);
    void ShowNothing();

    CNihongoRecordData* m_NihongoRecordData = nullptr;
    CWritePracticeSceneEventManeger* m_WritePracticeSceneEM = nullptr;
    eng::CircleCollider* m_StartMark = nullptr;
    eng::CircleCollider* m_EndMark = nullptr;
    eng::PolygonCollider* m_Region = nullptr;
    CClickEffectList* m_ClickEffectLIst = nullptr;
    CNihongoList* m_NihongoList = nullptr;
    CKakijunManeger* m_KakijunManeger = nullptr;
    eng::Image* m_ImageNihongo = nullptr;
    eng::Image* m_ImageYajirushi = nullptr;
    eng::Image* m_ImageReibun_Image = nullptr;
    eng::Text* m_TextKakusuuText = nullptr;
    eng::Text* m_TextNihongoYomi = nullptr;
    eng::Text* m_TextReibunText = nullptr;
    eng::Text* m_TextReibunYomiText = nullptr;
    eng::Text* m_TextReibun_Text = nullptr;
    eng::Text* m_TextReibun_Yomi_Text = nullptr;
    eng::Text* m_TextReibun_Yaku_Text = nullptr;
    eng::Text* m_TextReibun_Kaisu_Text = nullptr;
    eng::Text* m_TextReibun_Shutudai_Text = nullptr;
    eng::Text* m_TextReibun_Machigai_Text = nullptr;
    eng::Text* m_TextReibun_Kakuritu_Text = nullptr;
    eng::GameObject* m_ArrowObj = nullptr;
    CStrokeHint* m_StrokeHint = nullptr;
    CMemoryWriting* m_Memory = nullptr;
};

// The first N characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int count);
int CharacterCount(const std::string& text);
