/*
 * Scales the finger tolerance from millimetres to box units and caps it.
 */
#include "handwriting/FingerContact.h"

#include <algorithm>

#include "platform/widgets/Input.h"

namespace finger_contact {

float ToleranceUnits() {
    if (eng::Input::Kind() != eng::PointerKind::Touch) return 0;
    float unitsPerMillimetre = eng::Camera::UnitsPerMillimetre();
    // The negated test also catches NaN; the fallback gives 0.25 * 11.08 = 2.77, under the cap.
    if (!(unitsPerMillimetre > 0)) unitsPerMillimetre = kUnknownUnitsPerMillimetre;
    return std::min(kMillimetres * unitsPerMillimetre, kMostUnits);
}

}  // namespace finger_contact
