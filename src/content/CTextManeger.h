#pragma once
// The interface texts and example-word translations of the chosen language, loaded once per run
// and kept for the whole run. Texts are scoped by screen: a look-up names the screen section.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Xml.h"

class CTextManeger {
  public:
    // One entry of an interface text file.
    struct TextStructure {
        std::string strID;
        std::string strText;  // as the file holds it, rich-text markup included
        int nFontSize = 0;
    };

    // One screen section of an interface text file.
    struct SceneTextStructure {
        std::string strSceneName;
        std::vector<TextStructure> strTextList;

        // The first entry with that id, or a new error entry ("Error:Check XML DATA", size 14).
        TextStructure getTextStructure(const std::string& strTextId) const;
        // Position of the first entry with that id, or -1.
        int GetIndexNumber(const std::string& strTextId) const;
    };

    static constexpr const char* kErrorText = "Error:Check XML DATA";
    static constexpr int kErrorFontSize = 14;
    static constexpr int kLanguageCount = 11;  // numbers 0-10

    // Chooses the language (stored "Language", else the device language) and loads both files.
    static void Start();
    // Sets the language number from the device's system language; stores nothing.
    static void CheckLanguageNumber();
    // Sets and stores the language ("Language"), then reloads both files.
    static void setLanguage(int nLanguageNumber);
    static void UITextLoad();
    static void ReibunTextLoad();
    static void ReibunTextInitilize();

    // Entry parsing; nullopt (logged) for an entry without an id, its two children or a valid
    // font size.
    static std::optional<TextStructure> InputDataFromNode(const eng::XmlNode& node);
    static std::string InputDataFromNodeReibun(const eng::XmlNode& node);

    // The entry TEXTID of screen section STRSCENENAME; nullopt when no section has that name.
    static std::optional<TextStructure> getTextStructure(const std::string& strSceneName,
                                                         const std::string& TextId);
    // Labels the active screen's text widget STROBJECTNAME with TEXTID; failures are logged.
    static void SetTextObject(const std::string& strObjectName, const std::string& TextID);
    // The text TEXTID of the active screen (the error text when the screen has no section).
    static std::string GetTextObject(const std::string& TextID);
    // The text TEXTID of the active screen naming KANA: KANA takes the place of "{kana}", where
    // each language puts it ("{kana} row", "riga {kana}"); a text without "{kana}" follows KANA.
    static std::string GetTextNaming(const std::string& TextID, const std::string& kana);

    static bool IsLoaded() { return m_TextList.has_value(); }
    static int LanguageNumber() { return m_nLanguageNumber; }
    static const std::optional<std::vector<SceneTextStructure>>& TextList() { return m_TextList; }
    // The translation list of kana set 0-5 (empty for other numbers).
    static const std::vector<std::string>& TranslateList(int setNumber);

    // Resource names of language NUMBER; numbers outside 1-10 name the English files.
    static std::string InterfaceTextResource(int nLanguageNumber);
    static std::string TranslationResource(int nLanguageNumber);
    // The tag of language NUMBER ("en", "ja", ..., "zh-Hans", "zh-Hant"); "en" outside 0-10.
    static std::string LanguageTag(int nLanguageNumber);
    // The language number for a BCP 47 tag such as "ja", "pt-BR", "zh-Hans" or "zh".
    static int LanguageNumberForTag(const std::string& tag);

    // Drops everything loaded (tests, and a store reset).
    static void Unload();

  private:
    static bool LoadInterfaceFile(const std::string& resource);
    static bool LoadTranslationFile(const std::string& resource);
    static std::vector<std::string>* MutableTranslateList(int setNumber);  // nullptr outside 0-5

    static std::optional<std::vector<SceneTextStructure>> m_TextList;
    static std::vector<std::string> m_strHiraganaReibunTranslateTextList;
    static std::vector<std::string> m_strHiraganaDakuonReibunTranslateTextList;
    static std::vector<std::string> m_strHiraganaYouonReibunTranslateTextList;
    static std::vector<std::string> m_strKatakanaReibunTranslateTextList;
    static std::vector<std::string> m_strKatakanaDakuonReibunTranslateTextList;
    static std::vector<std::string> m_strKatakanaYouonReibunTranslateTextList;
    static int m_nLanguageNumber;
};
