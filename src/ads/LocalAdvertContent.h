#pragma once
// The tips and mini-lessons of the desktop's own adverts, authored in "Adverts/local_adverts". A
// lesson names its kana by file name; the kana catalogue gives its kana, reading and voice.
#include <string>

#include "platform/services/LocalAdsContent.h"

inline constexpr const char* kLocalAdvertsResource = "Adverts/local_adverts";

// The tips and lessons of RESOURCE; the lessons' strokes are left to the caller. An entry with a
// part missing, or a lesson of a kana the catalogue lacks, is logged and left out; a missing or
// malformed file gives none.
eng::LocalAdsContent LoadLocalAdvertContent(const std::string& resource = kLocalAdvertsResource);
