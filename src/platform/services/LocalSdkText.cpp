/*
 * Looks up overlay texts through one shared translator, which is empty until SetLocalSdkTranslator
 * fills it and is read anew on each lookup.
 */
#include "platform/services/LocalSdkText.h"

#include "platform/engine/Object.h"
#include "platform/widgets/Widgets.h"

namespace eng {

namespace {

LocalSdkTranslator& Translator() {
    static LocalSdkTranslator translate;
    return translate;
}

}  // namespace

void SetLocalSdkTranslator(LocalSdkTranslator translate) {
    Translator() = std::move(translate);
}

std::string LocalSdkText(const std::string& english) {
    if (english.empty() || !Translator()) return english;
    std::string text = Translator()(english);
    return text.empty() ? english : text;
}

std::string LocalSdkText(const std::string& english, const std::string& name,
                         const std::string& value) {
    // The lookup comes before the fill, so the translator sees the text with its placeholder still
    // in it.
    return LocalSdkFill(LocalSdkText(english), name, value);
}

std::string LocalSdkFill(std::string text, const std::string& name, const std::string& value) {
    const std::string place = "{" + name + "}";
    // The search resumes after the inserted value, so a value of "{name}" put in for "{name}" is
    // not replaced again and the loop ends.
    for (std::size_t at = text.find(place); at != std::string::npos;
         at = text.find(place, at + value.size()))
        text.replace(at, place.size(), value);
    return text;
}

void TranslateLocalSdkTexts(GameObject* root) {
    if (!root) return;
    // The widget's current text is the lookup key, so it must still be the English one.
    if (auto* text = root->GetComponent<Text>()) text->SetText(LocalSdkText(text->text()));
    for (const auto& child : root->Children()) TranslateLocalSdkTexts(child.get());
}

}  // namespace eng
