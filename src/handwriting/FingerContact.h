#pragma once
// How far from the writing box's shapes (a stroke's region, its start and end marks) a fingertip
// still touches them. A finger covers several millimetres of glass and lands a little off where
// the learner aims, so its contact point counts as on a shape within this tolerance; a mouse
// points exactly and gets none.
namespace finger_contact {

// The tolerance in millimetres of the physical screen, and never more than kMostUnits of the
// writing box (500 units across; on a phone about 11 units a millimetre). Measured by tracing
// every kana loosely with the wrong strokes among the attempts: past 3 units the next stroke of
// ヨ, begun 2 units off the rim of the first stroke's start mark, counts as the first stroke, and
// more voicing ticks follow as it grows. So the templates, not the finger, set the limit.
constexpr float kMillimetres = 0.25f;
constexpr float kMostUnits = 3;
// Units per millimetre when the platform cannot tell its pixel size: the canvas across a
// phone's 65 mm wide screen.
constexpr float kUnknownUnitsPerMillimetre = 720.f / 65;

// The tolerance in the writing box's units for the pointer as it is now: 0 for a mouse.
float ToleranceUnits();

}  // namespace finger_contact
