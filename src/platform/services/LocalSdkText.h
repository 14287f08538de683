#pragma once
// The words of the local SDK overlays in the learner's language. The overlays are written in
// English, in their templates and in code; the app hands over a translator that gives each
// English text in the language of the moment (the learner may change it while the app runs).
// Without a translator, or where it has no text, the English stays.
#include <functional>
#include <string>

namespace eng {

class GameObject;

using LocalSdkTranslator = std::function<std::string(const std::string& english)>;

void SetLocalSdkTranslator(LocalSdkTranslator translate);

// ENGLISH in the learner's language.
std::string LocalSdkText(const std::string& english);

// ENGLISH in the learner's language with "{NAME}" replaced by VALUE, so that each language puts
// the value where it reads: "Signed in as {name}".
std::string LocalSdkText(const std::string& english, const std::string& name,
                         const std::string& value);

// TEXT with every "{NAME}" replaced by VALUE.
std::string LocalSdkFill(std::string text, const std::string& name, const std::string& value);

// Every text widget of ROOT and its descendants, in the learner's language.
void TranslateLocalSdkTexts(GameObject* root);

}  // namespace eng
