#pragma once
// What the desktop's local game services show of the app: the names of its achievements and
// boards, which the app gives them at start-up.
#include <functional>
#include <string>

namespace eng {

// An achievement's or a board's name in two parts: what it is and the group it belongs to
// ("か row cleared" of "Hiragana handwriting", "Pronunciation test" of "Hiragana"). Either may
// be empty; with both empty the id itself is shown.
struct LocalGameName {
    std::string group;
    std::string item;
};

struct LocalGamesContent {
    std::function<LocalGameName(const std::string& achievementId)> achievementName;
    std::function<LocalGameName(const std::string& boardId)> boardName;
};

}  // namespace eng
