#pragma once
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

// Picture files decoded into ARGB surfaces, the layout the painter draws from.
class PictureFile {
  public:
    // The pixels of picture resource RESOURCE (a PNG, JPEG or sized SVG file), or null with PROBLEM
    // set when it is missing, unreadable or larger than any picture the app draws. Its header is
    // read first, so a file claiming a huge size is never decoded. Safe on any thread.
    static SDL_Surface* Decode(const std::string& resource, std::string& problem);

    // Decodes RESOURCES ahead of their first draw, on a thread of its own while the window
    // opens; those that fail are left for the painter to decode (and report) itself.
    static void DecodeAhead(const std::vector<std::string>& resources);
    // The surface decoded ahead for RESOURCE (the caller's now), or null.
    static SDL_Surface* TakeDecodedAhead(const std::string& resource);
    // Frees what was decoded ahead and never taken.
    static void DropDecodedAhead();
};

}  // namespace eng
