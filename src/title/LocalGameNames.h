#pragma once
// The names the desktop's local game services show for the app's achievements and boards, read
// from the constants' names with the kana catalogue: the id configured for
// "achievement_hiragana_handwrite_kasound_clear" is "か row cleared" of "Hiragana handwriting".
// An id that belongs to no constant is read the same way when it is lowercase words joined by
// underscores, and is left unnamed otherwise.
#include <string>

#include "platform/services/LocalGamesContent.h"

eng::LocalGameName LocalAchievementName(const std::string& achievementId);
// "Hiragana" and "Pronunciation test" for the pronunciation board of the hiragana set.
eng::LocalGameName LocalBoardName(const std::string& boardId);
// Both, for the local game services.
eng::LocalGamesContent LocalGamesContentOfApp();
