#pragma once
#include <string>

// The address of the app's page in the store, where the review request sends the learner: read
// from "Config/store" (<StorePage url="..."/>) on first use; "" (logged) when it is missing.
namespace StorePage {
inline constexpr const char* kConfigResource = "Config/store";
const std::string& ReviewUrl();
}  // namespace StorePage
