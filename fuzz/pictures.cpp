// A picture file as the painter loads it (the format is told by the file's own header, whatever
// its name), measured and drawn into the headless frame.
#include <cstdlib>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "platform/os/Display.h"
#include "platform/os/Painter.h"

namespace {
eng::Display* display = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    fuzz::Quiet();
    fuzz::Overlay();
    display = new eng::Display();
    if (!display->StartVideo(true) || !display->Open(true, 720, 1280, "fuzz")) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteResource("FuzzPicture", ".png", fuzz::AsText(data, size));
    // A painter of its own per input: painters keep what they loaded, misses included.
    std::unique_ptr<eng::Painter> painter = display->CreatePainter();
    const eng::Vec2 pixels = painter->SpriteSize("FuzzPicture");
    painter->DrawSprite("FuzzPicture", eng::Affine{}, {300, 200}, {}, false, 0.5f);
    painter->DrawSprite("FuzzPicture", eng::Affine{}, pixels, {}, true);
    return 0;
}
