#pragma once
// The tips and mini-lessons of the desktop's own adverts, authored in "Adverts/local_adverts". A
// lesson names its kana by file name; the kana catalogue gives its kana, reading and voice.
#include <map>
#include <string>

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
