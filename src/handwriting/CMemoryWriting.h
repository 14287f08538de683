#pragma once
// Writing from memory on the handwriting screen: once a kana is unlocked the learner can hide
// the guide, the marks, the hand marker and the stroke-order picture and write the kana anywhere
// in the box at their own size; each stroke is judged by its shape when it is lifted. This
// component keeps the mode, the judge of the kana shown, and the correct stroke drawn briefly
// where the learner's kana would have it after a rejected stroke. The writing box (CLineList)
// hands it the strokes.
#include <memory>
#include <string>
#include <vector>

#include "handwriting/MemoryJudge.h"
#include "platform/engine/Object.h"
#include "ui/CPressButton.h"

namespace eng {
class Line;
}

// Every handwriting kana's strokes, for telling another kana's stroke from a poor one of the kana
// written; read once, at the first call.
const memory::ShapePool& EveryKanaShapes();

class CMemoryWriting : public eng::Component {
  public:
    const char* ClassName() const override { return "CMemoryWriting"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // The mode of the screen; off whenever the kana shown is locked.
    bool On() const { return m_bOn; }
    void Toggle();
    // A kana was loaded (its file name, whether it is unlocked): a fresh judge, and the button
    // shown only for an unlocked kana.
    void KanaLoaded(const std::string& file, bool unlocked);
    // The kana's unlock state changed on this screen (a completion unlocked it).
    void UnlockChanged(bool unlocked);
    // Starts the kana again (the eraser, a completion).
    void Restart();

    // Judges a finished stroke (the box's units) and keeps it when accepted.
    memory::Verdict Judge(const std::vector<eng::Vec2>& points);
    bool Finished() const { return m_judge && m_judge->Finished(); }
    // Strokes done so far (accepted, in whatever order the voicing ticks came).
    int Written() const;
    // Where the current stroke lies in the learner's writing, for the hint.
    std::vector<eng::Vec2> ExpectedCurrent() const;
    // Draws the current stroke there for a moment: the answer to a rejected stroke.
    void ShowCorrectStroke();

    static constexpr float kCorrectHold = 0.6f, kCorrectFade = 0.4f;

  private:
    void ApplyVisibility();
    void Label();

    bool m_bOn = false;
    bool m_bUnlocked = false;
    std::string m_strFile;
    std::unique_ptr<memory::MemoryJudge> m_judge;
    std::unique_ptr<StrokeTemplate> m_template;
    eng::GameObject* m_CorrectStroke = nullptr;
    eng::Line* m_CorrectLine = nullptr;
    int m_nShownCorrect = 0;  // rejected strokes answered since the screen started
    int m_nLastOutcome = -1;
};

// The button that turns memory mode on and off.
class CMemoryModeButton : public CPressButton<CMemoryModeButton> {
  public:
    const char* ClassName() const override { return "CMemoryModeButton"; }
    void OnPointerDown() override;

  protected:
    void OnPressed() override;
};
