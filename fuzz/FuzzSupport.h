#pragma once
// What the fuzz targets share: a scratch folder of their own, an asset folder laid over the
// built assets where a target puts the input as the file the app reads, and the headless app
// for the targets that run screens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The input as text (bytes as they are, zeros included).
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Reports a property of the input's handling that does not hold, and stops (libFuzzer keeps
// the input).
[[noreturn]] void Fail(const char* what);

// This process's own folder, removed when the process ends normally.
const std::string& Scratch();
// Writes TEXT to PATH (folders made as needed); aborts when it cannot, since every later
// result would be about a file that is not the input.
void WriteFile(const std::string& path, std::string_view text);

// The folder laid over the built assets (KANA_FUZZ_ASSETS, else build/assets): a file written
// at OVERLAY/NAME + extension is the resource NAME the app reads. Set as the resource root on
// first use.
const std::string& Overlay();
// Writes TEXT as resource NAME with EXTENSION (".xml") into the overlay.
void WriteResource(const std::string& name, const char* extension, std::string_view text);

// Silences the log (fuzzing writes thousands of logged misses a second) unless KANA_FUZZ_LOG=1,
// for a look at what one input does.
void Quiet();

// Starts the headless app once, over the overlay, with a progress store in the scratch folder,
// every component registered and the scripts' SDK fakes installed. It draws every frame, so that
// what a layout asks to be drawn is drawn.
void StartApp();
// Advances COUNT frames of 1/60 s.
void Frames(int count);
// Loads the screen and runs a few frames of it.
void ShowScreen(const std::string& name, int frames);

}  // namespace fuzz
