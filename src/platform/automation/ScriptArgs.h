#pragma once
// The typed arguments of script commands: what a command takes, how a line's words are read
// into values (the one place where script input is validated), and how the expected form is
// written for errors and for the README.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Math.h"

namespace eng {

enum class ArgKind {
    Name,      // a non-empty word: an object, screen, key, clip or id
    Text,      // any word, the empty one included
    Number,    // a finite number within [min, max]
    Int,       // a whole number within [min, max]
    Bool,      // true or false
    Time,      // a local time, 2026-01-05T10:00:00
    Zone,      // an offset from UTC, +09:00, within the zones in use
    Point,     // x,y
    ShotFile,  // a relative path that stays inside the shots folder
    Choice,    // one of the keywords, then the arguments of that keyword
    Options,   // any of the keywords, in any order, to the end of the line
};

enum class Repeat { One, Optional, ZeroOrMore, OneOrMore };

struct Keyword;

struct ArgRule {
    ArgKind kind = ArgKind::Name;
    std::string placeholder;        // how the usage shows it: NAME, S, "t", x,y
    double min = 0, max = 0;        // Number
    long long least = 0, most = 0;  // Int
    Repeat repeat = Repeat::One;
    std::vector<Keyword> keywords;  // Choice and Options
};

struct Keyword {
    std::string word;
    std::vector<ArgRule> args;
};

// Builders for the command table: arg::Number("S", 0, 86400), arg::Optional(arg::Number("V")).
namespace arg {
ArgRule Name(std::string placeholder);
ArgRule Text(std::string placeholder);
ArgRule Number(std::string placeholder);
ArgRule Number(std::string placeholder, double min, double max);
ArgRule Int(std::string placeholder, long long min, long long max);
ArgRule Bool();
ArgRule Time(std::string placeholder);
ArgRule Zone(std::string placeholder);
ArgRule Points(std::string placeholder);  // one or more
ArgRule ShotFile(std::string placeholder);
ArgRule Choice(std::vector<Keyword> keywords);
ArgRule Options(std::vector<Keyword> keywords);
ArgRule Optional(ArgRule rule);
ArgRule AnyNumberOf(ArgRule rule);
}  // namespace arg

// The widest offset from UTC that a zone in use has (+14:00), in minutes.
inline constexpr int kMaxZoneMinutes = 14 * 60;

using ArgValue = std::variant<std::string, float, long long, bool, DateTime, Vec2>;

struct ScriptOption;

// The values read from a line: one slot per argument, in the order of the command's rules (a
// choice's own arguments follow its keyword's slot); options in the order they were written.
// Asking a slot for another type than its rule reads is a fault of the handler and throws.
class ScriptArgs {
  public:
    bool Has(std::size_t slot) const { return !m_slots.at(slot).empty(); }
    const std::string& Word(std::size_t slot) const;
    std::vector<std::string> Words(std::size_t slot) const;
    float Number(std::size_t slot) const;
    long long Int(std::size_t slot) const;
    bool Bool(std::size_t slot) const;
    DateTime Time(std::size_t slot) const;
    int ZoneMinutes(std::size_t slot) const;
    std::vector<Vec2> Points(std::size_t slot) const;
    const std::vector<ScriptOption>& Options() const { return m_options; }

  private:
    friend class ArgReader;
    const ArgValue& Single(std::size_t slot) const;
    std::vector<std::vector<ArgValue>> m_slots;
    std::vector<ScriptOption> m_options;
};

struct ScriptOption {
    std::string word;
    ScriptArgs args;
};

// Reads WORDS, a command's arguments, by RULES. On failure ERROR names the word and what was
// expected instead ("\"1e9\" is not a number from 0 to 86400").
bool ReadArgs(const std::vector<ArgRule>& rules, const std::vector<std::string>& words,
              ScriptArgs& out, std::string& error);

// The forms a command is written in. A choice at the end of the line gives one form per
// keyword after the first, as the README writes them: {"sdk.signin ok", "fail"}.
std::vector<std::string> UsageForms(const std::string& command, const std::vector<ArgRule>& rules);

}  // namespace eng
