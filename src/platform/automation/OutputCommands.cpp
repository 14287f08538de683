// What a script leaves behind: screenshots in the shots folder and lines on the output.
#include <cstdio>
#include <filesystem>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/engine/World.h"

namespace eng {

namespace {
namespace fs = std::filesystem;

// Whether FILE, below the shots folder, still lies inside it once links on the way are followed.
bool InsideShots(const fs::path& folder, const fs::path& file) {
    // Links are resolved for as much of the path as exists, and the rest is only normalised, so a
    // screenshot not yet written can be checked too. The error-code overloads make a failed lookup
    // a refusal instead of an exception.
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return false;
    fs::path target = fs::weakly_canonical(root / file, ec);
    if (ec) return false;
    // With root /shots, /shots/a/b.png gives a/b.png and passes, /other/b.png starts with ".." and
    // is refused, and the folder itself gives ".". An empty result means no relative path exists.
    fs::path inside = target.lexically_relative(root);
    return !inside.empty() && *inside.begin() != ".." && *inside.begin() != ".";
}

Failure Screenshot(ScriptSession& session, const ScriptArgs& args) {
    const std::string& folder = session.Config().shotsDir;
    std::string path = folder + "/" + args.Word(0);
    // The argument reader has judged only the text of the word. This check must come before the
    // save, because a link inside the folder can lead elsewhere.
    if (!InsideShots(folder, args.Word(0)))
        return "cannot write " + path + ": it leads outside the shots folder";
    if (!App::Get().SaveScreenshot(path)) return "cannot write " + path;
    std::printf("screenshot %s\n", path.c_str());
    return kHeld;
}

Failure Dump(ScriptSession& session, const ScriptArgs&) {
    World::Get().ForEachObject([&](GameObject& o) {
        int depth = 0;
        // Depth counts the ancestors, so a root object is not indented and a grandchild gets four
        // spaces.
        for (GameObject* p = o.parent(); p; p = p->parent()) ++depth;
        Vec2 wp = o.WorldPosition();
        // The empty string padded to width depth * 2 makes the indent. The position is in world
        // space, but the scale is the object's own, without its parents'.
        std::printf("%*s%s%s pos=(%.1f,%.1f) scale=(%.3f,%.3f)", depth * 2, "", o.name.c_str(),
                    o.activeSelf() ? "" : " [inactive]", static_cast<double>(wp.x),
                    static_cast<double>(wp.y), static_cast<double>(o.localScale.x),
                    static_cast<double>(o.localScale.y));
        for (auto& [k, v] : session.FieldsOf(o)) std::printf(" %s=%s", k.c_str(), v.c_str());
        std::printf("\n");
    });
    return kHeld;
}

Failure Echo(ScriptSession&, const ScriptArgs& args) {
    // The rule accepts zero words, so a bare `echo` prints an empty line.
    auto words = args.Words(0);
    for (std::size_t i = 0; i < words.size(); ++i)
        std::printf("%s%s", i > 0 ? " " : "", words[i].c_str());
    std::printf("\n");
    return kHeld;
}
}  // namespace

// Handlers read arguments by their position in these rule lists, so reordering a list means
// changing the slot numbers in its handler.
void AddOutputCommands(CommandTable& table) {
    table.Add({"screenshot",
               {arg::ShotFile("FILE.png")},
               "the current frame, into the shots folder (a relative path that stays inside it)",
               Needs::RunningApp,
               Screenshot});
    table.Add({"dump",
               {},
               "print every object: name, active, position, scale and published fields",
               Needs::Nothing,
               Dump});
    table.Add(
        {"echo", {arg::AnyNumberOf(arg::Text("\"text\""))}, "print a line", Needs::Nothing, Echo});
}

}  // namespace eng
