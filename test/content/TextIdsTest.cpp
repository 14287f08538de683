// The interface text files against the text ids that the screens use. A text id missing from
// the active screen's section shows "Error:Check XML DATA" on that screen, so every id that the
// code or a layout uses must be in that screen's section of every language.
//
// Where the ids come from:
//  - src/, comments ignored: the literal id of SetTextObject(OBJECT, "ID") (any first argument)
//    and of GetTextObject("ID"); and label tables: a variable whose name ends in "Labels" (for
//    example kStartLabels) initialised with {"Object", "ID"} pairs, the second string being the
//    id. Ids held in variables are not seen; the authored manifest below covers those.
//  - assets/Scenes/NAME.xml: every attribute textid="ID", for the screen NAME (layouts of other
//    screens, such as the engine demo, have no section and are skipped); assets/Prefabs/NAME.xml:
//    for every screen whose code or layout names "Prefabs/NAME".
// The screens that code serves, by its folder under src/: title -> LoginScene, menu ->
// MainMenuScene, handwriting -> WritePracticeScene, cards -> PicturePracticeScene, quiz ->
// TestScene; ads -> the three screens on which the advertising manager shows its reward messages
// (main menu, handwriting, picture cards); content and ui -> every screen, since shared code
// runs on whichever screen is active. platform and app (the engine and main) label no screen.
// Two title classes outlive the title screen: CTsunaguObject shows its message on the main menu,
// CKeyManeger acts on every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// These names have to equal both the Scene ids in the text files and the layout file names without
// .xml, since all the lookups below match them as plain strings.
const std::vector<std::string> kScreens = {"LoginScene", "MainMenuScene", "WritePracticeScene",
                                           "PicturePracticeScene", "TestScene"};
// Each name is a file in assets/Text without its extension and also the name of a test instance. A
// language added here gets all the per-language checks with no further change.
const std::vector<std::string> kLanguages = {
    "english",    "japanese", "korean",  "italiano",           "french", "deutsch", "spanish",
    "portuguese", "russian",  "chinese", "chinese_traditional"};

// Both bounds are allowed: 10 and 120 pass, 9 and 121 are reported.
constexpr int kMinFontSize = 10;
constexpr int kMaxFontSize = 120;

// The ids each screen's behaviour names, collected by hand until the screens' code holds them
// all: the inventory that keeps the checks below from passing on an empty scan.
const std::map<std::string, std::vector<std::string>> kManifest = {
    {"LoginScene",
     {"TitleText", "DialogBox_Text_NoSignin_Title", "DialogBox_Text_NoSignin_1",
      "DialogBox_Text_NoSignin_2", "DialogBox_Text_NoSignin_3", "DialogBox_NoSiginIn_Button_Text",
      "DialogBox_ApplicationExit_Title_Text", "DialogBox_ApplicationExit_Naiyou_Text",
      "DialogBox_ApplicationExit_Button_Text", "Text_Singin", "Text_Loading",
      "DialogBox_LoginFailed_Title_Text", "DialogBox_LoginFailed_Naiyou_Text",
      "DialogBox_LoginFailed_Button_Text", "DialogBox_Login_Acountused_Text_Title",
      "DialogBox_Login_Acountused_Text_Naiyou", "DialogBox_Text_EndOfService_1",
      "DialogBox_EndOfService_Button_Text"}},
    {"MainMenuScene",
     {"Text_Loading",
      "DialogBox_ApplicationExit_Title_Text",
      "DialogBox_ApplicationExit_Naiyou_Text",
      "DialogBox_ApplicationExit_Button_Text",
      "TabMenu_Practice_Text",
      "TabMenu_Test_Text",
      "TabMenu_Match_Text",
      "Start_Button_Text",
      "Tab_Practice_Ribon_Title_Text",
      "Tab_Practice_HiraganaKirokuTitle_Text",
      "Tab_Practice_HiraganaKirokuSubTitle1_Text",
      "Tab_Practice_HiraganaKirokuSubTitle2_Text",
      "Tab_Practice_HiraganaKirokuSubTitle3_Text",
      "Tab_Practice_KatakanaKirokuTitle_Text",
      "Tab_Practice_KatakanaKirokuSubTitle1_Text",
      "Tab_Practice_KatakanaKirokuSubTitle2_Text",
      "Tab_Practice_KatakanaKirokuSubTitle3_Text",
      "Tab_Test_Ribon_TestTitle_Text",
      "Tab_Test_Ribon_WordRecordTitle_Text",
      "Tab_Test_HatuonTest_Title_Text",
      "Tab_Test_WordTest_Title_Text",
      "Tab_Test_Level_Text",
      "Tab_Test_WorldRecord_Word_Text",
      "Tab_Test_Best_Word_Text",
      "Tab_Match_Ribon_Title_Text",
      "MatchWin_Text",
      "MatchLose_Text",
      "MatchResult_Title_Text",
      "MatchEndOfService_Text",
      "TestTabUnlockFirst_Text",
      "SubMenu_SecondPage_Hiragana_Text",
      "SubMenu_SecondPage_Katakana_Text",
      "SubMenu_SecondPage_Dakuon_Text",
      "SubMenu_SecondPage_Youon_Text",
      "SubMenu_Ribon_First_Title_Text",
      "SubMenu_Ribon_Second_Title_Text",
      "SubMenu_Ribon_Third_Practice_Title_Text",
      "SubMenu_Ribon_Third_Test_Title_Text",
      "SubMenu_Ribon_Third_Challenge_Title_Text",
      "SubMenu_Ribon_Forth_Character_Title_Text",
      "SubMenu_Ribon_Forth_Test_Title_Text",
      "SubMenu_Ribon_MainMenuName_Practice_Text",
      "SubMenu_Ribon_MainMenuName_Test_Text",
      "SubMenu_Ribon_MainMenuName_WordRecord_Text",
      "SubMenu_Button_Return_Text",
      "SubMenu_Button_Start_Text",
      "SubMenu_PracticePage_WritePractice_Title_Text",
      "SubMenu_PracticePage_WritePractice_SubTitle_Text",
      "SubMenu_PracticePage_PicturePractice_Title_Text",
      "SubMenu_PracticePage_PicturePractice_SubTitle_Text",
      "SubMenu_PracticePage_YouonPractice_Title_Text",
      "SubMenu_PracticePage_YouonPractice_SubTitle_Text",
      "SubMenu_TestPage_PronunciationTest_Title_Text",
      "SubMenu_TestPage_PronunciationTest_SubTitle_Text",
      "SubMenu_TestPage_WordTest_Title_Text",
      "SubMenu_TestPage_WordTest_SubTitle_Text",
      "SubMenu_WorldRecordPage_Pronunciation_Title_Text",
      "SubMenu_WorldRecordPage_Pronunciation_SubTitle_Text",
      "SubMenu_WorldRecordPage_Word_Title_Text",
      "SubMenu_WorldRecordPage_Word_SubTitle_Text",
      "SubMenu_ForthPage_Test_Saikokiroku_Text",
      "SubMenu_ForthPage_Test_Level_Text",
      "SubMenu_ForthPage_Test_Point_Text",
      "SubMenu_ForthPage_Test_NoPoint_Text",
      "Tojiru_Text",
      "Kakunin_Text",
      "Miru_Button_Text",
      "Login_Text",
      "Review_Text",
      "Matakondo_Text",
      "ReviewOnegai_Text",
      "DougawomiteKoinwogettosimasuka_Text",
      "500Kakutokushimashita_Text",
      "dougasukippusaremasita_Text",
      "Coingataninai_Text",
      "Before_CoinShouhiShiteUnlock_Text",
      "CoinShouhiShiteUnlock_Text",
      "Before_TegakirenshuwoHanbunijo_Text",
      "TegakirenshuwoHanbunijo_Text",
      "PracticeSakinikounyou_Text",
      "PicturePracticesakinikounyou_Text",
      "TestLevel1ClaarBefore_Text",
      "Level1100Clear_Text",
      "Level2100Clear_Text",
      "loginshinaitogoriyouninaremasen_Text",
      "LoginFaileDialog_Text",
      "Tegakirenshu_Clear_Text",
      "All_Clear_Text",
      "AllTest_Text",
      "Clear_Text",
      "WorldRecordChallenge_Text",
      "Open_Text"}},
    {"WritePracticeScene",
     {"RibonTitleText",
      "KakusuuTitleText",
      "DialogBox_DialogReturnMenu_Title_Text",
      "DialogBox_DialogReturnMenu_Naiyou_Text",
      "DialogBox_DialogReturnMenu_Button_Text",
      "Reibun_Title_Text",
      "Reibun_Kaisu_Title_Text",
      "Reibun_Shutudai_Title_Text",
      "Reibun_Machigai_Title_Text",
      "Reibun_Kakuritu_Title_Text",
      "Reibun_Kai_Text",
      "BookCloseButtonText",
      "First_Text_Text",
      "Last_Text_Text",
      "UnlockAnimation_OmedetouTopText_Text",
      "UnlockAnimation_UnlockCenterTopText_Text",
      "UnlockAnimation_Level_Gyou_Text",
      "UnlockAnimation_UnlockCenterBottomText_Text",
      "DougawomiteKoinwogettosimasuka_Text",
      "Miru_Button_Text",
      "500Kakutokushimashita_Text",
      "dougasukippusaremasita_Text",
      "VolumeDialog_Title_Text",
      "VolumeDialog_Hatuon_Title_Text",
      "VolumeDialog_Koukaon_Title_Text",
      "VolumeDialog_Botton_Text"}},
    {"PicturePracticeScene",
     {"PictureCardPractice_Text", "DialgoBoxTitle_Message_Text",
      "DialgoBox_Menunimodorimasuka_Text", "DialgoBox_Modoru_Text", "QuickMove_Text",
      "MachigauKakuritu_Text", "Miru_Button_Text", "CoinGet_Text", "Hiragana_Text", "Katakana_Text",
      "Dakuon_Text", "Youon_Text", "Gyou_Text", "DougawomiteKoinwogettosimasuka_Text",
      "500Kakutokushimashita_Text", "dougasukippusaremasita_Text"}},
    {"TestScene",
     {"Reibun_Test_Title_Text",
      "Ribon_Result_Title_Text",
      "Result_Modoru_Text",
      "Result_Ranking_Text",
      "TestScene_Shoyojikan_Text",
      "TestScene_MachigaiKaisu_Text",
      "TestScene_Sougokekka_Text",
      "TestScene_Sikokiroku_Text",
      "Result_DialogBox_TestSceneExit_Title_Text",
      "Result_DialogBox_TestSceneExit_Naiyou_Text",
      "Result_DialogBox_TestSceneExit_ExitButton_Text",
      "Result_HatuonTitle_Number_Text",
      "Result_HatuonTitle_Shutudai_Text",
      "Result_HatuonTitle_Hatuon_Text",
      "Result_HatuonTitle_Selected_Text",
      "Result_HatuonTitle_Answer_Text",
      "Result_Unlock_Congratulations_Text",
      "Level_Text",
      "Result_Unlock_Text",
      "Result_Close_Text",
      "DialogBox_Movie_Text_Message_Text",
      "DialogBox_Chousensuru_Button_Text",
      "DialogBox_Chousensinai_Button_Text",
      "Saichallengechuu_Text",
      "PronunciationQuestion_Text_1",
      "PronunciationQuestion_Text_2",
      "WordQuestion_Text_1",
      "WordQuestion_Text_2",
      "Hiragana_Text",
      "Katakana_Text",
      "Hiragana_Dakuon_Text",
      "Katakana_Dakuon_Text",
      "Hiragana_Youonn_Text",
      "Katakana_Youonn_Text",
      "TestScene_Keikajikan_Text",
      "Start_Text",
      "QuestionNumber_Text",
      "Result_Point_Text",
      "Clear_Text",
      "TestScene_misu_Text",
      "TestScene_KaiGobyo_Text",
      "TestScene_Kirokunashi_Text",
      "TestScene_Kirokukoushin_Text"}},
};

// Pieces that the code glues to a number or a name; a language may need nothing there (English
// counts carry no unit after "Times written"). Every other text must say something.
const std::set<std::string> kMayBeEmpty = {
    "Reibun_Kai_Text",
    "UnlockAnimation_Level_Gyou_Text",
    "Gyou_Text",
    "Before_CoinShouhiShiteUnlock_Text",
    "CoinShouhiShiteUnlock_Text",
    "Before_TegakirenshuwoHanbunijo_Text",
    "SubMenu_ForthPage_Test_Point_Text",
    "Result_Point_Text",
    "PronunciationQuestion_Text_1",
    "PronunciationQuestion_Text_2",
    "WordQuestion_Text_1",
    "WordQuestion_Text_2",
    "TestScene_misu_Text",
    "TestScene_KaiGobyo_Text",
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the scanner
// takes as a source without any ids.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The generic form has forward slashes on every platform, so the places named in failure messages
// look the same everywhere.
std::string Relative(const fs::path& path) {
    return fs::relative(path, KANA_SOURCE_DIR).generic_string();
}

// ---- The text files, read the way the catalogue reads them.

struct Entry {
    std::string id;
    std::string text;
};

// What could be read is kept apart from what was wrong with it, so a test can go on comparing ids
// while another reports the faults. An entry too malformed to read is in problems only, and its id
// then counts as missing too.
struct Section {
    std::vector<Entry> entries;
    std::vector<std::string> problems;  // malformed entries, stray nodes, duplicate ids
    std::set<std::string> Ids() const {
        std::set<std::string> ids;
        for (const Entry& e : entries) ids.insert(e.id);
        return ids;
    }
};

// When error is set, the sections stay empty, so a test has to check error first, or one bad file
// would turn into a failure for every id.
struct TextFile {
    std::string name;                // "english.xml"
    std::string error;               // set when the file cannot be used at all
    // The map below can hold a name only once; this list is what lets a repeated section be
    // noticed.
    std::vector<std::string> order;  // section names in file order, repeats included
    std::map<std::string, Section> sections;
};

std::string NodeKind(const pugi::xml_node& node) {
    switch (node.type()) {
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pcdata:
        case pugi::node_cdata:
            return "text";
        case pugi::node_pi:
        case pugi::node_declaration:
            return "a processing instruction";
        default:
            return "a node";
    }
}

// Returns the complaint, or nothing when the size is a whole number in range. The wording leaves
// out the entry, which the caller puts in front.
std::optional<std::string> FontSizeProblem(const char* text) {
    const std::string value(text);
    int size = 0;
    // from_chars stops at the first character that is not part of the number, so the end has to be
    // compared as well: "20px" parses as 20 but stops at the p and is refused. An empty value, a
    // leading space or plus sign, and a number too large for int are refused too.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        return "font size \"" + value + "\" is not an integer";
    if (size < kMinFontSize || size > kMaxFontSize)
        return "font size " + value + " is outside " + std::to_string(kMinFontSize) + ".." +
               std::to_string(kMaxFontSize);
    return std::nullopt;
}

// Checks each child of one Scene element from the outside in: node kind, id, number of children,
// content attributes, font size, then repeats. A step whose result the next one needs ends the
// entry with continue; the later ones only add a problem.
void ReadSection(const pugi::xml_node& scene, Section& section) {
    std::set<std::string> seen;
    for (pugi::xml_node node : scene.children()) {
        if (node.type() != pugi::node_element) {
            // The catalogue takes every child node of a section as an entry.
            section.problems.push_back("holds " + NodeKind(node) + " between its entries");
            continue;
        }
        // pugixml gives an empty string for an attribute that is not there, so a missing id and an
        // empty id take the same path.
        const std::string id = node.attribute("id").value();
        const std::string where = id.empty() ? "an entry without an id" : "entry \"" + id + "\"";
        if (id.empty()) {
            section.problems.push_back(where);
            continue;
        }
        // The children are taken by position, not by element name: the first holds the text, the
        // second the font size. A comment before them is therefore counted as a child and shifts
        // both.
        std::vector<pugi::xml_node> children(node.children().begin(), node.children().end());
        if (children.size() < 2) {
            section.problems.push_back(where + " has " + std::to_string(children.size()) +
                                       " children, not the text and the font size");
            continue;
        }
        const pugi::xml_attribute text = children[0].attribute("content");
        const pugi::xml_attribute size = children[1].attribute("content");
        if (!text || !size) {
            // Names the first child at fault, counting from 0: if the text has its attribute, the
            // size must be the one without, and if both lack it, 0 is reported.
            section.problems.push_back(where + ": child " + (text ? "1" : "0") +
                                       " has no \"content\" attribute");
            continue;
        }
        // A bad size does not drop the entry. Its text is still readable, and leaving it out would
        // add a misleading report of a missing id.
        if (auto problem = FontSizeProblem(size.value()))
            section.problems.push_back(where + ": " + *problem);
        // The first entry with an id stays and later ones are only reported, so the entries of a
        // section have distinct ids.
        if (!seen.insert(id).second)
            section.problems.push_back(where + " appears twice (only the first is used)");
        else
            section.entries.push_back({id, text.value()});
    }
}

// Never fails a test itself: whatever goes wrong is left in the result for the tests to report,
// because the file is loaded once and its result is shared.
TextFile LoadTextFile(const std::string& language) {
    TextFile file;
    file.name = language + ".xml";
    const fs::path path = fs::path(KANA_SOURCE_DIR) / "assets" / "Text" / file.name;
    if (!fs::exists(path)) {
        file.error = "does not exist";
        return file;
    }
    pugi::xml_document doc;
    // Comments are parsed so that one inside a section is caught; the catalogue would take it
    // for an entry if its reader kept comments.
    const pugi::xml_parse_result result =
        doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments);
    if (!result) {
        file.error = std::string("is not well-formed XML: ") + result.description() +
                     " at offset " + std::to_string(result.offset);
        return file;
    }
    // The search finds Scene elements at any depth, so the name of the root element does not
    // matter.
    for (pugi::xpath_node found : doc.select_nodes("//Scene")) {
        const pugi::xml_node scene = found.node();
        const std::string name = scene.attribute("id").value();
        // The name is noted before the check for a repeat, so a second section of that name still
        // reaches the list and is reported by the comparison test.
        file.order.push_back(name);
        if (file.sections.count(name))
            continue;  // the catalogue consults only the first section of a name
        ReadSection(scene, file.sections[name]);
    }
    return file;
}

// Loads a language on first request and keeps it for the rest of the run. The tests hold the
// references of two languages at once; that works because adding an entry to a std::map does not
// move the others.
const TextFile& Text(const std::string& language) {
    static std::map<std::string, TextFile> cache;
    auto it = cache.find(language);
    if (it == cache.end()) it = cache.emplace(language, LoadTextFile(language)).first;
    return it->second;
}

// ---- The ids that code and layouts use.

struct Use {
    std::string id;
    std::string where;  // "src/menu/X.cpp:12" or "assets/Scenes/X.xml"
};

// The line is the one on which the token starts, also for a literal that runs over several lines.
// Punctuation is one character per token, so "::" becomes two, and a call is recognised by its
// last name whatever qualifier stands before it.
struct Token {
    enum Kind { Ident, String, Punct } kind;
    std::string text;
    int line;
};

// C++ source as identifiers, string literals and punctuation; comments, numbers and character
// literals dropped. Enough to find calls and brace tables, not a compiler.
std::vector<Token> Tokenize(const std::string& src) {
    std::vector<Token> tokens;
    int line = 1;
    size_t i = 0;
    // The cast is needed because isalnum is undefined for negative values, and the bytes of
    // Japanese text in a source can be negative as char.
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            // The loop that skips a // comment stops in front of the newline, so the line is
            // counted here for those as well.
            ++line;
            ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n') ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            // A comment without an end runs to the end of the source. The newlines inside it are
            // counted, or every place reported after it would be too low.
            const size_t end = src.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? src.size() : end + 2;
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + stop, '\n'));
            i = stop;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            // Raw strings come before the identifier branch, which would otherwise take the R as a
            // name and leave the literal to the ordinary string rules, where a quote inside would
            // end it.
            const size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            // The closing mark includes the delimiter between the quote and the bracket: for
            // R"cpp( it is )cpp", so a plain )" inside the text does not end the literal.
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const size_t end = src.find(close, open);
            const size_t stop = end == std::string::npos ? src.size() : end;
            tokens.push_back({Token::String, src.substr(open + 1, stop - open - 1), line});
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + stop, '\n'));
            i = std::min(src.size(), stop + close.size());
        } else if (c == '"' || c == '\'') {
            std::string text;
            size_t j = i + 1;
            while (j < src.size() && src[j] != c && src[j] != '\n') {
                // A backslash takes the next character along with it, so an escaped quote does not
                // end the literal. Both characters stay in the text; escapes are not translated.
                if (src[j] == '\\' && j + 1 < src.size()) text += src[j++];
                text += src[j++];
            }
            // Character literals are read by the same rules but give no token. They still have to
            // be read, since one that holds a double quote would otherwise open a string.
            if (c == '"') tokens.push_back({Token::String, text, line});
            i = j + 1;
        } else if (ident(c)) {
            size_t j = i;
            while (j < src.size() && ident(src[j])) ++j;
            // A run of letters and digits that starts with a digit is a number and is dropped, so
            // Name(screen, 2) leaves nothing between its comma and its closing bracket.
            if (!std::isdigit(static_cast<unsigned char>(c)))
                tokens.push_back({Token::Ident, src.substr(i, j - i), line});
            i = j;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            tokens.push_back({Token::Punct, std::string(1, c), line});
            ++i;
        }
    }
    return tokens;
}

// An index past the end answers false, which lets the callers look several tokens ahead without
// checking the length each time. Without a text, any token of the kind matches.
bool Is(const std::vector<Token>& t, size_t i, Token::Kind kind, const char* text = nullptr) {
    return i < t.size() && t[i].kind == kind && (!text || t[i].text == text);
}

// The length is compared first because the subtraction after it is unsigned and would wrap round
// for a text shorter than the suffix.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The text ids and prefab names that one source file names.
void ScanSource(const std::string& src, const std::string& file, std::vector<Use>& ids,
                std::set<std::string>& prefabs) {
    // Walks the tokens once and looks ahead from each identifier. The results are added to what
    // the two lists already hold, in source order.
    const std::vector<Token> t = Tokenize(src);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Token::String && t[i].text.rfind("Prefabs/", 0) == 0)
            prefabs.insert(t[i].text.substr(8));
        if (t[i].kind != Token::Ident) continue;
        const std::string where = file + ":" + std::to_string(t[i].line);
        // The closing bracket has to follow the literal directly, so only an id that is the whole
        // argument counts. In GetTextObject("A" + n) the literal is just a piece of an id, and
        // looking it up would report a text nobody asks for.
        if (t[i].text == "GetTextObject" && Is(t, i + 1, Token::Punct, "(") &&
            Is(t, i + 2, Token::String) && Is(t, i + 3, Token::Punct, ")")) {
            ids.push_back({t[i + 2].text, where});
        } else if (t[i].text == "SetTextObject" && Is(t, i + 1, Token::Punct, "(")) {
            // Skip the object argument, whatever it is, to the comma at this call's depth.
            int depth = 0;
            size_t j = i + 2;
            for (; j < t.size(); ++j) {
                const std::string& p = t[j].kind == Token::Punct ? t[j].text : "";
                if (p == "(" || p == "{" || p == "[")
                    ++depth;
                else if (p == ")" || p == "}" || p == "]") {
                    // A closing bracket met at depth 0 is the call's own, which means there was no
                    // second argument. In SetTextObject(Name(screen, 2), "ID") the first comma is
                    // at depth 1 and is passed over; the second, at depth 0, ends the search.
                    if (depth-- == 0) break;
                } else if (p == "," && depth == 0)
                    break;
            }
            // The search may have stopped at a bracket or at the end of the tokens, so the comma
            // is checked again. An id held in a variable is an identifier token and fails the next
            // test.
            if (Is(t, j, Token::Punct, ",") && Is(t, j + 1, Token::String) &&
                Is(t, j + 2, Token::Punct, ")"))
                ids.push_back({t[j + 1].text, where});
        } else if (EndsWith(t[i].text, "Labels")) {
            // A label table: its initialiser, up to the matching brace, holds {"Object", "ID"}.
            size_t j = i + 1;
            // Looks for the brace that opens an initialiser and gives up at a semicolon, bracket
            // or comma. This separates the definition of a table from a mere use: in a range-for
            // over kStartLabels the closing bracket comes before the brace of the loop body.
            while (j < t.size() && !Is(t, j, Token::Punct, "{") && !Is(t, j, Token::Punct, ";") &&
                   !Is(t, j, Token::Punct, ")") && !Is(t, j, Token::Punct, ","))
                ++j;
            if (!Is(t, j, Token::Punct, "{")) continue;
            int depth = 0;
            for (; j < t.size(); ++j) {
                if (Is(t, j, Token::Punct, "{")) {
                    ++depth;
                    // Only a brace group of exactly two strings is a label. The outer brace of the
                    // table is followed by another brace, so it raises the depth and adds nothing;
                    // a group with a third member is passed over.
                    if (Is(t, j + 1, Token::String) && Is(t, j + 2, Token::Punct, ",") &&
                        Is(t, j + 3, Token::String) && Is(t, j + 4, Token::Punct, "}"))
                        ids.push_back({t[j + 3].text, file + ":" + std::to_string(t[j + 3].line)});
                } else if (Is(t, j, Token::Punct, "}") && --depth == 0) {
                    // The depth falls back to 0 only at the brace that matches the table's first
                    // one, so the end of an inner pair does not end the table.
                    break;
                }
            }
            i = j;
        }
    }
}

// The screens that the code in one file serves (see the top of this file).
std::vector<std::string> ScreensOfSource(const fs::path& relativeToSrc) {
    const std::string folder = relativeToSrc.begin()->string();
    const std::string stem = relativeToSrc.stem().string();
    // These two exceptions have to come before the table, which would give both classes the login
    // screen only. The stem has no extension, so header and source are treated alike.
    if (folder == "title" && stem == "CTsunaguObject") return {"MainMenuScene"};
    if (folder == "title" && stem == "CKeyManeger") return kScreens;
    static const std::map<std::string, std::vector<std::string>> bySubsystem = {
        {"title", {"LoginScene"}},
        {"menu", {"MainMenuScene"}},
        {"handwriting", {"WritePracticeScene"}},
        {"cards", {"PicturePracticeScene"}},
        {"quiz", {"TestScene"}},
        {"ads", {"MainMenuScene", "WritePracticeScene", "PicturePracticeScene"}},
        {"content", kScreens},
        {"ui", kScreens},
    };
    // An empty answer means that the file labels no screen, and the inventory then leaves it
    // unread.
    auto it = bySubsystem.find(folder);
    return it == bySubsystem.end() ? std::vector<std::string>{} : it->second;
}

// Every element's textid attribute, and every attribute that names a prefab.
void ScanLayout(const fs::path& path, std::vector<Use>& ids, std::set<std::string>& prefabs,
                std::vector<std::string>& problems) {
    // A layout that does not parse adds one problem and no ids, so the caller has to show the
    // problems, or its texts would go unchecked without a word.
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(path.c_str());
    if (!result) {
        problems.push_back(Relative(path) + " is not well-formed XML: " + result.description());
        return;
    }
    for (pugi::xpath_node found : doc.select_nodes("//*")) {
        for (pugi::xml_attribute a : found.node().attributes()) {
            // The textid attribute is known by its name, a prefab by its value, so a template is
            // found whatever the attribute that refers to it is called.
            const std::string value = a.value();
            if (std::string(a.name()) == "textid")
                ids.push_back({value, Relative(path)});
            else if (value.rfind("Prefabs/", 0) == 0)
                prefabs.insert(value.substr(8));
        }
    }
}

struct Inventory {
    // A screen gets an entry only together with its first use, so each list here has at least one
    // element.
    std::map<std::string, std::vector<Use>> byScreen;
    std::vector<std::string> problems;  // layouts that cannot be read
};

// Collects the uses of all screens in three passes: sources, scene layouts, then the templates
// that either of them named. The result does not depend on the language, so it is built on the
// first call and shared by all test instances.
const Inventory& CodeAndLayoutInventory() {
    static const Inventory inventory = [] {
        Inventory inv;
        // For each template, the screens that may show it. One named by a menu file and by a quiz
        // file is later checked against both MainMenuScene and TestScene.
        std::map<std::string, std::set<std::string>> prefabScreens;
        auto add = [&](const std::vector<std::string>& screens, const std::vector<Use>& uses) {
            // The subscript stands in the inner loop, so an empty list of uses does not create a
            // screen. The failure message that quotes the first use of a screen depends on this.
            for (const std::string& screen : screens)
                for (const Use& use : uses) inv.byScreen[screen].push_back(use);
        };

        const fs::path src = fs::path(KANA_SOURCE_DIR) / "src";
        for (const auto& item : fs::recursive_directory_iterator(src)) {
            const fs::path& path = item.path();
            if (!item.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            const std::vector<std::string> screens = ScreensOfSource(fs::relative(path, src));
            if (screens.empty()) continue;
            std::vector<Use> uses;
            std::set<std::string> prefabs;
            ScanSource(ReadFile(path), Relative(path), uses, prefabs);
            add(screens, uses);
            // Source code is not tied to one screen as a layout is, so a template named in shared
            // code is charged to each screen that code serves.
            for (const std::string& prefab : prefabs)
                prefabScreens[prefab].insert(screens.begin(), screens.end());
        }

        const fs::path scenes = fs::path(KANA_SOURCE_DIR) / "assets" / "Scenes";
        // Iterating over a folder that does not exist throws; with this check the layouts simply
        // add nothing.
        if (fs::exists(scenes)) {
            for (const auto& item : fs::directory_iterator(scenes)) {
                const std::string screen = item.path().stem().string();
                if (item.path().extension() != ".xml" ||
                    std::find(kScreens.begin(), kScreens.end(), screen) == kScreens.end())
                    continue;
                std::vector<Use> uses;
                std::set<std::string> prefabs;
                ScanLayout(item.path(), uses, prefabs, inv.problems);
                add({screen}, uses);
                for (const std::string& prefab : prefabs) prefabScreens[prefab].insert(screen);
            }
        }

        const fs::path templates = fs::path(KANA_SOURCE_DIR) / "assets" / "Prefabs";
        // Comes last because both passes above can still add screens to a template. By now each
        // template has its full set and is parsed once, however many places name it.
        for (const auto& [prefab, screens] : prefabScreens) {
            const fs::path path = templates / (prefab + ".xml");
            if (!fs::exists(path)) continue;  // a missing template is the layout tests' concern
            std::vector<Use> uses;
            std::set<std::string> nested;  // a template's own templates are not followed
            ScanLayout(path, uses, nested, inv.problems);
            add({screens.begin(), screens.end()}, uses);
        }
        return inv;
    }();
    return inventory;
}

// ---- The checks, one instance per language.

class TextFileTest : public testing::TestWithParam<std::string> {};

// A screen that asks for an id its section lacks shows the error text.
TEST_P(TextFileTest, HoldsEveryIdTheCodeAndTheLayoutsUseOnTheirScreen) {
    const TextFile& file = Text(GetParam());
    ASSERT_TRUE(file.error.empty()) << file.name << " " << file.error;
    // Asked for only after the file proved usable, so the scan of the tree is not done for a
    // language that has already failed.
    const Inventory& inventory = CodeAndLayoutInventory();
    if (GetParam() == "english")  // once, not per language
        for (const std::string& problem : inventory.problems) ADD_FAILURE() << problem;
    for (const auto& [screen, uses] : inventory.byScreen) {
        auto section = file.sections.find(screen);
        if (section == file.sections.end()) {
            // One failure for the whole section, with the first use as an example, instead of one
            // for each id that it would have held.
            ADD_FAILURE() << file.name << " has no section \"" << screen << "\", which "
                          << uses.size() << " text uses need (first: \"" << uses[0].id << "\" at "
                          << uses[0].where << ")";
            continue;
        }
        const std::set<std::string> held = section->second.Ids();
        // An id used in several places is reported once per screen, with the place where the scan
        // met it first.
        std::set<std::string> reported;
        for (const Use& use : uses)
            if (!held.count(use.id) && reported.insert(use.id).second)
                ADD_FAILURE() << file.name << ", section " << screen << ": no text \"" << use.id
                              << "\" (used at " << use.where << ")";
    }
}

// The languages must offer the same texts as English, in entries the catalogue can read.
TEST_P(TextFileTest, MatchesEnglishSectionBySectionAndEveryEntryIsReadable) {
    const TextFile& file = Text(GetParam());
    ASSERT_TRUE(file.error.empty()) << file.name << " " << file.error;
    const TextFile& english = Text("english");
    ASSERT_TRUE(english.error.empty()) << english.name << " " << english.error;

    std::set<std::string> names;
    // Goes through the list in file order, not the map, since a repeated name is no longer visible
    // there. For a repeat, insert returns false in its second member.
    for (const std::string& name : file.order) {
        EXPECT_NE(std::find(kScreens.begin(), kScreens.end(), name), kScreens.end())
            << file.name << " has a section \"" << name << "\" that no screen has";
        EXPECT_TRUE(names.insert(name).second)
            << file.name << " has two sections \"" << name << "\" (only the first is read)";
    }
    // Runs over the fixed list of screens, so a section missing from the file is noticed instead
    // of being passed over. Without it there is nothing to compare, and the loop goes on to the
    // next screen.
    for (const std::string& screen : kScreens) {
        auto mine = file.sections.find(screen);
        auto theirs = english.sections.find(screen);
        if (mine == file.sections.end()) {
            ADD_FAILURE() << file.name << " has no section \"" << screen << "\"";
            continue;
        }
        for (const std::string& problem : mine->second.problems)
            ADD_FAILURE() << file.name << ", section " << screen << ": " << problem;
        // The text of an entry may be empty only for the listed ids. The list goes by id alone, so
        // an exception holds in each section that has the id and in every language.
        for (const Entry& e : mine->second.entries)
            EXPECT_TRUE(!e.text.empty() || kMayBeEmpty.count(e.id))
                << file.name << ", section " << screen << ": text \"" << e.id << "\" is empty";
        if (theirs == english.sections.end()) continue;  // reported for english itself
        // The ids are compared both ways: the first loop finds texts that were left untranslated,
        // the second finds leftovers or misspelt ids. A misspelt id gives two failures, one in
        // each loop. For English both sets are the same, and only the earlier checks can fail.
        const std::set<std::string> held = mine->second.Ids();
        const std::set<std::string> wanted = theirs->second.Ids();
        for (const std::string& id : wanted)
            EXPECT_TRUE(held.count(id)) << file.name << ", section " << screen << ": no text \""
                                        << id << "\", which english.xml has";
        for (const std::string& id : held)
            EXPECT_TRUE(wanted.count(id)) << file.name << ", section " << screen << ": text \""
                                          << id << "\" is not in english.xml";
    }
}

// gtest accepts only letters, digits and underscores in such a name, so a language name with a
// hyphen or a space could not be used here as it stands.
std::string LanguageName(const testing::TestParamInfo<std::string>& param) {
    return param.param;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFileTest, testing::ValuesIn(kLanguages), LanguageName);

// Until every screen's code exists the scan above finds few ids; the manifest holds the ids the
// screens' behaviour names, so that an empty scan cannot pass for a complete one.
TEST(TextIds, EnglishHoldsEveryIdOfTheManifestOnItsScreen) {
    // Checking English is enough, because the comparison test above requires each other language
    // to hold the same ids as English, section by section.
    const TextFile& english = Text("english");
    ASSERT_TRUE(english.error.empty()) << english.name << " " << english.error;
    for (const auto& [screen, ids] : kManifest) {
        auto section = english.sections.find(screen);
        if (section == english.sections.end()) {
            ADD_FAILURE() << "english.xml has no section \"" << screen << "\"";
            continue;
        }
        const std::set<std::string> held = section->second.Ids();
        for (const std::string& id : ids)
            EXPECT_TRUE(held.count(id))
                << "english.xml, section " << screen << ": no text \"" << id << "\"";
    }
}

// The scanner itself: the forms it must see, and look-alikes it must not take for uses.
TEST(TextIds, SourceScanFindsCallsAndLabelTablesButNotCommentsOrOtherTables) {
    const std::string src = R"cpp(
        // CTextManeger::SetTextObject("Commented", "InALineComment_Text");
        /* GetTextObject("InABlockComment_Text") */
        void Label(eng::Object& screen) {
            CTextManeger::SetTextObject("Title_Text", "TitleText");
            CTextManeger::SetTextObject(Name(screen, 2), "Computed_Object_Text");
            const std::string s = CTextManeger::GetTextObject("Message_Text") + "(" + n + ")";
            CTextManeger::SetTextObject("Obj", variableId);
            Instantiate("Prefabs/CharacterSelectPanel");
        }
        const TextLabel kStartLabels[] = {
            {"RibonTitleText", "RibonTitleText"},
            {"First_Text", "First_Text_Text"},
        };
        const ButtonName kButtons[] = {{"PrevButton", "Prev"}};
        const char* kLiteral = "SetTextObject(\"A\", \"InAString_Text\")";
    )cpp";
    std::vector<Use> uses;
    std::set<std::string> prefabs;
    ScanSource(src, "src/menu/Example.cpp", uses, prefabs);
    std::vector<std::string> ids;
    for (const Use& use : uses) ids.push_back(use.id);
    // Vectors are compared in order, so this also fixes that ids come out in source order. Five
    // forms are left out: both comments, the id in a variable, the table whose name does not end
    // in Labels, and the call written inside a string.
    EXPECT_EQ(ids, (std::vector<std::string>{"TitleText", "Computed_Object_Text", "Message_Text",
                                             "RibonTitleText", "First_Text_Text"}));
    EXPECT_EQ(uses[0].where, "src/menu/Example.cpp:5");
    // The prefix "Prefabs/" is 8 characters long and is cut off, so the set holds the bare name
    // from which the inventory builds the path of the template.
    EXPECT_EQ(prefabs, (std::set<std::string>{"CharacterSelectPanel"}));
}

// Only the text of the path is examined, so the files need not exist. The cases cover a plain
// folder, an exception to its folder, a folder serving several screens, shared code, and a nested
// engine file that serves none.
TEST(TextIds, SourceFoldersServeTheirScreens) {
    const std::vector<std::string> practiceSide = {"MainMenuScene", "WritePracticeScene",
                                                   "PicturePracticeScene"};
    EXPECT_EQ(ScreensOfSource("title/CLoginSceneLoadManeger.cpp"),
              std::vector<std::string>{"LoginScene"});
    EXPECT_EQ(ScreensOfSource("title/CTsunaguObject.cpp"),
              std::vector<std::string>{"MainMenuScene"});
    EXPECT_EQ(ScreensOfSource("quiz/CTestSceneLoadManeger.cpp"),
              std::vector<std::string>{"TestScene"});
    EXPECT_EQ(ScreensOfSource("ads/CKoukokuManager.cpp"), practiceSide);
    EXPECT_EQ(ScreensOfSource("ui/CLoading.cpp"), kScreens);
    EXPECT_TRUE(ScreensOfSource("platform/engine/World.cpp").empty());
}

}  // namespace
