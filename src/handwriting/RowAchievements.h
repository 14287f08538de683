#pragma once
#include <string>

// The game-services achievement constant of each handwriting row (0-29); "" outside.
const char* RowAchievementConstant(int row);
// Reports the row's achievement as achieved through the game-services client "TsunaguObject".
void ReportRowAchievement(int row);
