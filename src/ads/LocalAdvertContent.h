#pragma once
// The tips and mini-lessons of the desktop's own adverts, authored in "Adverts/local_adverts". A
// lesson names its kana by file name; the kana catalogue gives its kana, reading and voice.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocalAdsContent.h"
#include "platform/services/LocalSdkText.h"

inline constexpr const char* kLocalAdvertsResource = "Adverts/local_adverts";

// The tips and lessons of RESOURCE; the lessons' strokes are left to the caller. An entry with a
// part missing, or a lesson of a kana the catalogue lacks, is logged and left out; a missing or
// malformed file gives none.
eng::LocalAdsContent LoadLocalAdvertContent(const std::string& resource = kLocalAdvertsResource);

// The other languages of RESOURCE's English texts (tips, lessons' meanings, overlay labels): for
// each English text, its text by language tag ("ja", "zh-Hant").
using LocalAdvertTranslations = std::map<std::string, std::map<std::string, std::string>>;
LocalAdvertTranslations LoadLocalAdvertTranslations(
    const std::string& resource = kLocalAdvertsResource);

// The overlays' translator: an English text in the text catalogue's language at the time of the
// call, so that a language picked on the title screen applies at once. English, and texts it
// has no translation of, come back empty (the overlays then keep the English).
eng::LocalSdkTranslator LocalAdvertTranslator(LocalAdvertTranslations translations);

// How often the tip card may come: once in so many visits to a practice or test screen, and
// never twice within so many seconds.
inline constexpr int kTipCardEveryVisits = 3;
inline constexpr double kTipCardGapSeconds = 5 * 60;

namespace eng {
class ProgressStore;
}
// The kana the hand-off keys of STORE say were last practised or tested: the row (or, in the
// youon sets, the three kana) from the chosen start. None when the keys name no kana.
std::vector<std::string> PractisedKana(const eng::ProgressStore& store);

// What the tip card and the mini-lesson dwell on: leaving the test screen ("TestScene"), the kana
// got wrong in its run, then those practised; elsewhere those practised. Each once.
std::vector<std::string> FocusKana(const eng::ProgressStore& store, const std::string& scene);

// A tip and a mini-lesson the catalogue makes for KANA, for the kana no authored one is about:
// the tip gives the kana's reading and example word (no words of any language), the lesson draws
// it with its example word and that word's translation in the text catalogue's language. None
// for a kana no set has.
std::optional<eng::LocalTip> CatalogueTip(const std::string& kana);
std::optional<eng::LocalLesson> CatalogueLesson(const std::string& kana);
