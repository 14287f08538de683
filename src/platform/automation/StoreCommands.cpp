// The progress store: values a script writes before a screen reads them, and what it holds after.
#include <limits>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/store/ProgressStore.h"

namespace eng {

namespace {
using Type = ProgressStore::Type;

// Turns the value into text by its stored type, for ExpectValue to compare and to quote in its
// message. std::to_string gives floats six decimals, so 1.5 reads "1.500000".
std::string StoredText(const std::string& key) {
    auto& store = ProgressStore::Instance();
    switch (store.TypeOf(key)) {
        case Type::Int:
            return std::to_string(store.GetInt(key, 0));
        case Type::Float:
            return std::to_string(store.GetFloat(key, 0));
        case Type::String:
            return store.GetString(key, "");
        case Type::None:
            break;
    }
    return "(absent)";
}

Failure SetValue(ScriptSession&, const ScriptArgs& args) {
    auto& store = ProgressStore::Instance();
    const std::string& key = args.Word(0);
    const std::string& type = args.Word(1);
    // Any type word but int and float lands in the string branch; AddStoreCommands declares just
    // these three choices and limits the integer to int's range, which the cast relies on.
    if (type == "int")
        store.SetInt(key, static_cast<int>(args.Int(2)));
    else if (type == "float")
        store.SetFloat(key, args.Number(2));
    else
        store.SetString(key, args.Word(2));
    // Comes after the write, so that whatever it sets off finds the new value in the store.
    ScriptSession::StoreWritten(key);
    return kHeld;
}

Failure Flush(ScriptSession&, const ScriptArgs&) {
    if (!ProgressStore::Instance().Flush()) return "the store could not be written to its file";
    return kHeld;
}

Failure ExpectValue(ScriptSession&, const ScriptArgs& args) {
    const std::string& key = args.Word(0);
    const std::string& expected = args.Word(1);
    std::string actual = StoredText(key);
    // Presence is tested by type, not by text: an absent key reads "(absent)", which would
    // otherwise match a script that expects that very text.
    if (ProgressStore::Instance().TypeOf(key) == Type::None || !SameValue(expected, actual))
        return "expected " + key + " = " + expected + ", got " + actual;
    return kHeld;
}

Failure ExpectAbsent(ScriptSession&, const ScriptArgs& args) {
    // Goes by type alone, so a key holding 0 or an empty string still counts as present.
    if (ProgressStore::Instance().TypeOf(args.Word(0)) != Type::None)
        return args.Word(0) + " is present";
    return kHeld;
}

// Reads the count without flushing, so changes still pending make the command fail instead of
// being written.
Failure ExpectFlushed(ScriptSession&, const ScriptArgs&) {
    std::size_t pending = ProgressStore::Instance().PendingChanges();
    if (pending != 0) return std::to_string(pending) + " changes not yet written";
    return kHeld;
}
}  // namespace

void AddStoreCommands(CommandTable& table) {
    using Int = std::numeric_limits<int>;
    // The value follows the type word, so SetValue finds KEY at 0, the type at 1 and the value at
    // 2, whichever choice is taken.
    table.Add({"store.set",
               {arg::Name("KEY"), arg::Choice({{"int", {arg::Int("5", Int::min(), Int::max())}},
                                               {"float", {arg::Number("1.5")}},
                                               {"string", {arg::Text("\"x\"")}}})},
               "write a progress-store value (the coin balance reaches the wallet at once)",
               Needs::StartsApp,
               SetValue});
    table.Add({"store.flush", {}, "write the store to its file", Needs::StartsApp, Flush});
    table.Add({"expect.store",
               {arg::Name("KEY"), arg::Text("VALUE")},
               "a progress-store value (numbers compare within 0.1%; an absent key fails)",
               Needs::StartsApp,
               ExpectValue});
    table.Add({"expect.store.absent",
               {arg::Name("KEY")},
               "the key has no value in the progress store",
               Needs::StartsApp,
               ExpectAbsent});
    table.Add({"expect.store.flushed",
               {},
               "every change has been written to the store's file",
               Needs::StartsApp,
               ExpectFlushed});
}

}  // namespace eng
