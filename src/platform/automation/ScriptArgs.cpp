/*
 * Turns the words of a script line into typed values by following a list of rules, and writes
 * those same rules out as usage and error text. The builders in arg make the rules. ReadArgs then
 * walks them with a single cursor over the words, and nested keyword arguments and options move
 * that same cursor. Each rule that is reached opens one slot, even if no word fills it, and the
 * accessors at the end fetch values by slot number. The parsers answer a bad word with nullopt,
 * which the reader turns into a message built from the rule.
 */
#include "platform/automation/ScriptArgs.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/PointList.h"

namespace eng {

namespace arg {
namespace {
// Repeat stays One and the bounds stay 0 here. A Number or Int rule must therefore set its own
// bounds, or it would accept nothing but 0.
ArgRule Rule(ArgKind kind, std::string placeholder) {
    ArgRule rule;
    rule.kind = kind;
    rule.placeholder = std::move(placeholder);
    return rule;
}
}  // namespace

ArgRule Name(std::string placeholder) {
    return Rule(ArgKind::Name, std::move(placeholder));
}
ArgRule Text(std::string placeholder) {
    return Rule(ArgKind::Text, std::move(placeholder));
}
// Infinite bounds reject no finite number, and they tell Expected to leave the range out of its
// message.
ArgRule Number(std::string placeholder) {
    return Number(std::move(placeholder), -HUGE_VAL, HUGE_VAL);
}
ArgRule Number(std::string placeholder, double min, double max) {
    ArgRule rule = Rule(ArgKind::Number, std::move(placeholder));
    rule.min = min;
    rule.max = max;
    return rule;
}
// Whole numbers have their own long long bounds, since a double cannot hold every integer above
// 2^53 exactly.
ArgRule Int(std::string placeholder, long long min, long long max) {
    ArgRule rule = Rule(ArgKind::Int, std::move(placeholder));
    rule.least = min;
    rule.most = max;
    return rule;
}
ArgRule Bool() {
    return Rule(ArgKind::Bool, "true/false");
}
ArgRule Time(std::string placeholder) {
    return Rule(ArgKind::Time, std::move(placeholder));
}
ArgRule Zone(std::string placeholder) {
    return Rule(ArgKind::Zone, std::move(placeholder));
}
// Needs at least one point and then takes every word left on the line.
ArgRule Points(std::string placeholder) {
    ArgRule rule = Rule(ArgKind::Point, std::move(placeholder));
    rule.repeat = Repeat::OneOrMore;
    return rule;
}
ArgRule ShotFile(std::string placeholder) {
    return Rule(ArgKind::ShotFile, std::move(placeholder));
}
ArgRule Choice(std::vector<Keyword> keywords) {
    ArgRule rule = Rule(ArgKind::Choice, "");
    rule.keywords = std::move(keywords);
    return rule;
}
// Options read to the end of the line, so this must be the last rule: a required one after it
// would always be reported missing.
ArgRule Options(std::vector<Keyword> keywords) {
    ArgRule rule = Rule(ArgKind::Options, "");
    rule.keywords = std::move(keywords);
    rule.repeat = Repeat::ZeroOrMore;
    return rule;
}
// Replaces whatever repeat the rule had, so wrapping Points this way would allow one point at
// most.
ArgRule Optional(ArgRule rule) {
    rule.repeat = Repeat::Optional;
    return rule;
}
ArgRule AnyNumberOf(ArgRule rule) {
    rule.repeat = Repeat::ZeroOrMore;
    return rule;
}
}  // namespace arg

namespace {

// strtof and strtoll skip leading blanks, and for an empty word they leave the end pointer on the
// terminator, which looks like a complete parse of 0. Both cases are turned away here first.
bool StartsClean(const std::string& word) {
    return !word.empty() && !std::isspace(static_cast<unsigned char>(word.front()));
}

std::optional<float> ParseFinite(const std::string& word) {
    if (!StartsClean(word)) return std::nullopt;
    char* end = nullptr;
    float value = std::strtof(word.c_str(), &end);
    // The whole word must be consumed, so "12abc" and "5 " fail. "nan", "inf" and values too large
    // for a float, such as "1e39", fail the finite test.
    if (*end != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseWhole(const std::string& word) {
    if (!StartsClean(word)) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number. The returned value alone cannot tell, as the clamped result is also a
    // legal long long.
    errno = 0;
    long long value = std::strtoll(word.c_str(), &end, 10);
    if (*end != 0 || errno == ERANGE) return std::nullopt;
    return value;
}

// "+09:00", "-05:00", "+9": a sign, hours, and optionally a colon and two digits of minutes.
std::optional<int> ParseZone(const std::string& word) {
    if (word.size() < 2 || (word[0] != '+' && word[0] != '-')) return std::nullopt;
    std::size_t i = 1;
    int hours = 0, minutes = 0, hourDigits = 0;
    // At most two digits count as hours. "+0900" therefore stops after "09" and fails below for
    // want of a colon.
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])) && hourDigits < 2) {
        hours = hours * 10 + (word[i++] - '0');
        ++hourDigits;
    }
    if (hourDigits == 0) return std::nullopt;
    if (i < word.size()) {
        // For "+09:30" i is 3 and the size is 6, so exactly a colon and two digits remain. The
        // minutes become 30 and the total 570.
        if (word.size() != i + 3 || word[i] != ':' ||
            !std::isdigit(static_cast<unsigned char>(word[i + 1])) ||
            !std::isdigit(static_cast<unsigned char>(word[i + 2])))
            return std::nullopt;
        minutes = (word[i + 1] - '0') * 10 + (word[i + 2] - '0');
    }
    int total = hours * 60 + minutes;
    // Minutes are checked separately because "+09:75" totals 615, which is within the 840 limit.
    // "+14:30" totals 870 and is refused.
    if (minutes >= 60 || total > kMaxZoneMinutes) return std::nullopt;
    // The sign is applied last, so it covers the minutes too ("-05:30" is -330) and one limit
    // serves both directions.
    return word[0] == '-' ? -total : total;
}

// Relative and without "..": whatever the folders on the way, the file lands in the folder.
bool StaysInside(const std::string& word) {
    std::filesystem::path path(word);
    // On Windows "C:a.png" and "\a.png" are not absolute, yet joining them to a folder would leave
    // it. The root name and root directory tests catch these.
    if (word.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    // Whole path parts are compared, so "a..b.png" passes, while "a/../b.png" is refused even
    // though it would end up inside.
    for (const auto& part : path)
        if (part == "..") return false;
    // A trailing slash leaves the filename empty: such a word names a folder, not a file.
    return !path.filename().empty();
}

std::string Quoted(const std::string& word) {
    return "\"" + word + "\"";
}

// Prints 86400 as "86400", where std::to_string would add six decimals.
std::string Bound(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// Appends ITEM to LIST, after SEPARATOR unless LIST is empty. The texts here are built by
// appending: a literal put before a temporary string trips GCC 12's overlap check, falsely.
void AppendItem(std::string& list, const char* separator, const std::string& item) {
    if (!list.empty()) list += separator;
    list += item;
}

std::string KeywordList(const std::vector<Keyword>& keywords) {
    std::string list;
    for (const auto& keyword : keywords) AppendItem(list, ", ", keyword.word);
    return list;
}

// What a word of this rule must be, for errors.
std::string Expected(const ArgRule& rule) {
    // One finite bound is enough to print the range. Only a rule unbounded on both sides says
    // plain "a number".
    bool bounded = std::isfinite(rule.min) || std::isfinite(rule.max);
    switch (rule.kind) {
        case ArgKind::Name:
            return "a name";
        case ArgKind::Text:
            return "a text";
        case ArgKind::Number:
            return bounded ? "a number from " + Bound(rule.min) + " to " + Bound(rule.max)
                           : "a number";
        case ArgKind::Int:
            return "a whole number from " + std::to_string(rule.least) + " to " +
                   std::to_string(rule.most);
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Time:
            return "a time like 2026-01-05T10:00:00";
        case ArgKind::Zone:
            // These limits are written out by hand and must follow kMaxZoneMinutes if it changes.
            return "a zone from -14:00 to +14:00";
        case ArgKind::Point:
            return "a point x,y";
        case ArgKind::ShotFile:
            return "a file inside the shots folder";
        case ArgKind::Choice:
        case ArgKind::Options:
            return "one of " + KeywordList(rule.keywords);
    }
    return "";
}

// Declared ahead because the rendering is recursive: a rule may hold keywords, and each keyword
// holds rules of its own.
std::string Render(const std::vector<ArgRule>& rules);

std::string RenderKeyword(const Keyword& keyword) {
    std::string args = Render(keyword.args);
    return args.empty() ? keyword.word : keyword.word + " " + args;
}

// The placeholder is ignored for Choice and Options, whose text comes from their keywords: a
// choice of ok and fail gives "ok/fail".
std::string Render(const ArgRule& rule) {
    std::string base = rule.placeholder;
    if (rule.kind == ArgKind::Choice) {
        base.clear();
        for (const auto& keyword : rule.keywords) AppendItem(base, "/", RenderKeyword(keyword));
    } else if (rule.kind == ArgKind::Options) {
        base.clear();
        for (const auto& keyword : rule.keywords) {
            const std::string option = RenderKeyword(keyword);
            AppendItem(base, " ", "[" + option + "]");
        }
        // Returns before the repeat notation, since each option already has its own brackets and
        // ZeroOrMore would wrap them all in another pair.
        return base;
    }
    switch (rule.repeat) {
        case Repeat::One:
            return base;
        case Repeat::Optional:
            return "[" + base + "]";
        case Repeat::ZeroOrMore:
            return "[" + base + " ...]";
        case Repeat::OneOrMore:
            // The item is shown twice to mark the first as required: "x,y x,y ...".
            return base + " " + base + " ...";
    }
    return base;
}

std::string Render(const std::vector<ArgRule>& rules) {
    std::string text;
    for (const auto& rule : rules) AppendItem(text, " ", Render(rule));
    return text;
}

}  // namespace

// Reads the words of one line, left to right, into the slots of a ScriptArgs.
class ArgReader {
  public:
    // Keeps a reference, so the words must outlive the reader.
    explicit ArgReader(const std::vector<std::string>& words) : m_words(words) {}

    // Words left after the last rule are an error, so a surplus argument is not silently ignored.
    // After a failure, out still holds whatever was read before it.
    bool ReadAll(const std::vector<ArgRule>& rules, ScriptArgs& out, std::string& error) {
        if (!Read(rules, out, error)) return false;
        if (m_next < m_words.size()) {
            error = Quoted(m_words[m_next]) + " is one word too many";
            return false;
        }
        return true;
    }

  private:
    bool Read(const std::vector<ArgRule>& rules, ScriptArgs& out, std::string& error) {
        for (const auto& rule : rules)
            if (!Read(rule, out, error)) return false;
        return true;
    }

    bool Read(const ArgRule& rule, ScriptArgs& out, std::string& error) {
        if (rule.kind == ArgKind::Options) {
            // The values go to m_options, but an empty slot is still added so that the rule keeps
            // its place in the numbering.
            out.m_slots.emplace_back();
            return ReadOptions(rule, out, error);
        }
        std::size_t slot = out.m_slots.size();
        // The slot is opened before any word is read. An optional argument left out thus stays as
        // an empty slot, for which Has is false, and later slots keep their numbers.
        out.m_slots.emplace_back();
        bool many = rule.repeat == Repeat::ZeroOrMore || rule.repeat == Repeat::OneOrMore;
        bool required = rule.repeat == Repeat::One || rule.repeat == Repeat::OneOrMore;
        if (required && m_next >= m_words.size()) {
            error = Render(rule) + " is missing";
            return false;
        }
        // Runs once unless the rule repeats. There is no backtracking: a word that does not fit is
        // an error, even for an optional or repeating rule, and is not offered to the next rule.
        do {
            if (m_next >= m_words.size()) break;
            const std::string& word = m_words[m_next++];
            // A choice takes one keyword whatever its repeat. If an optional choice is left out,
            // its keywords' arguments get no slots at all.
            if (rule.kind == ArgKind::Choice) return ReadChoice(rule, word, out, slot, error);
            auto value = Value(rule, word);
            if (!value) {
                error = Quoted(word) + " is not " + Expected(rule);
                return false;
            }
            out.m_slots[slot].push_back(std::move(*value));
        } while (many);
        return true;
    }

    bool ReadChoice(const ArgRule& rule, const std::string& word, ScriptArgs& out, std::size_t slot,
                    std::string& error) {
        for (const auto& keyword : rule.keywords)
            if (keyword.word == word) {
                out.m_slots[slot].push_back(word);
                // The keyword is already stored, so its arguments open the slots right after it:
                // with the choice in slot 0, the first argument is in slot 1.
                return Read(keyword.args, out, error);
            }
        error = Quoted(word) + " is not " + Expected(rule);
        return false;
    }

    // Options may come in any order, and one written twice is stored twice, leaving the handler to
    // decide what that means.
    bool ReadOptions(const ArgRule& rule, ScriptArgs& out, std::string& error) {
        while (m_next < m_words.size()) {
            const std::string& word = m_words[m_next++];
            const Keyword* match = nullptr;
            for (const auto& keyword : rule.keywords)
                if (keyword.word == word) match = &keyword;
            if (!match) {
                error = Quoted(word) + " is not " + Expected(rule);
                return false;
            }
            ScriptOption option{word, {}};
            // Each option fills its own ScriptArgs, so its slots count from 0. An optional
            // argument here would try to read the next option's word as its value.
            if (!Read(match->args, option.args, error)) {
                error = word + ": " + error;
                return false;
            }
            out.m_options.push_back(std::move(option));
        }
        return true;
    }

    static std::optional<ArgValue> Value(const ArgRule& rule, const std::string& word) {
        switch (rule.kind) {
            case ArgKind::Name:
                if (word.empty()) return std::nullopt;
                return word;
            case ArgKind::Text:
                return word;
            case ArgKind::Number: {
                auto value = ParseFinite(word);
                if (!value || *value < rule.min || *value > rule.max) return std::nullopt;
                return *value;
            }
            case ArgKind::Int: {
                auto value = ParseWhole(word);
                if (!value || *value < rule.least || *value > rule.most) return std::nullopt;
                return *value;
            }
            case ArgKind::Bool:
                if (word != "true" && word != "false") return std::nullopt;
                return word == "true";
            case ArgKind::Time: {
                auto time = DateTime::ParseIso(word);
                if (!time) return std::nullopt;
                return *time;
            }
            case ArgKind::Zone: {
                auto minutes = ParseZone(word);
                if (!minutes) return std::nullopt;
                // ArgValue has no int alternative, and ZoneMinutes expects to find a long long.
                return static_cast<long long>(*minutes);
            }
            case ArgKind::Point: {
                auto points = ParsePointList(word);
                // One word must hold exactly one point; further points are separate words, taken
                // by the loop in Read.
                if (!points || points->size() != 1) return std::nullopt;
                return points->front();
            }
            case ArgKind::ShotFile:
                if (!StaysInside(word)) return std::nullopt;
                return word;
            // Read handles both kinds before it gets to Value, so these cases only complete the
            // switch.
            case ArgKind::Choice:
            case ArgKind::Options:
                break;
        }
        return std::nullopt;
    }

    const std::vector<std::string>& m_words;
    // Index of the next unread word, shared by all nested reads and only ever moved forward.
    std::size_t m_next = 0;
};

bool ReadArgs(const std::vector<ArgRule>& rules, const std::vector<std::string>& words,
              ScriptArgs& out, std::string& error) {
    // Clears slots and options from an earlier line; otherwise the new values would land behind
    // the old ones and every slot number would be off.
    out = ScriptArgs{};
    return ArgReader(words).ReadAll(rules, out, error);
}

std::vector<std::string> UsageForms(const std::string& command, const std::vector<ArgRule>& rules) {
    std::vector<std::string> forms{command};
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const ArgRule& rule = rules[i];
        // Only a required choice in last place is split into forms. Earlier in the line it stays
        // inline as "a/b", because the arguments after it belong to every keyword. The size test
        // also keeps keywords[0] below from reading an empty list.
        bool lastChoice = rule.kind == ArgKind::Choice && rule.repeat == Repeat::One &&
                          i + 1 == rules.size() && rule.keywords.size() > 1;
        if (!lastChoice) {
            AppendItem(forms[0], " ", Render(rule));
            continue;
        }
        AppendItem(forms[0], " ", RenderKeyword(rule.keywords[0]));
        for (std::size_t k = 1; k < rule.keywords.size(); ++k)
            forms.push_back(RenderKeyword(rule.keywords[k]));
    }
    return forms;
}

// Throws std::out_of_range for a slot that does not exist and also for an empty one, so handlers
// must ask Has before reading an optional argument.
const ArgValue& ScriptArgs::Single(std::size_t slot) const {
    return m_slots.at(slot).at(0);
}
// The reference points into this object and is valid only while its slots are left unchanged.
const std::string& ScriptArgs::Word(std::size_t slot) const {
    return std::get<std::string>(Single(slot));
}
// An empty slot gives an empty list here instead of throwing, which suits arguments that may occur
// zero times.
std::vector<std::string> ScriptArgs::Words(std::size_t slot) const {
    std::vector<std::string> words;
    for (const auto& value : m_slots.at(slot)) words.push_back(std::get<std::string>(value));
    return words;
}
float ScriptArgs::Number(std::size_t slot) const {
    return std::get<float>(Single(slot));
}
long long ScriptArgs::Int(std::size_t slot) const {
    return std::get<long long>(Single(slot));
}
bool ScriptArgs::Bool(std::size_t slot) const {
    return std::get<bool>(Single(slot));
}
DateTime ScriptArgs::Time(std::size_t slot) const {
    return std::get<DateTime>(Single(slot));
}
int ScriptArgs::ZoneMinutes(std::size_t slot) const {
    // The narrowing loses nothing, as ParseZone keeps the value between -840 and 840.
    return static_cast<int>(std::get<long long>(Single(slot)));
}
std::vector<Vec2> ScriptArgs::Points(std::size_t slot) const {
    std::vector<Vec2> points;
    for (const auto& value : m_slots.at(slot)) points.push_back(std::get<Vec2>(value));
    return points;
}

}  // namespace eng
