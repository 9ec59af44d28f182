// The media manifest (packaging/media-manifest.txt) as the tests read it:
// what start-up must load, in its order, and what the fixture must write.
#pragma once

#include <string>
#include <vector>

struct MediaEntry {
    std::string path;      // relative to the media folder
    std::string prepared;  // how the game prepares it; "-" when it does not read it
    std::vector<std::string> places;
};

// Every line of the manifest; a malformed one throws, naming it.
std::vector<MediaEntry> read_media_manifest();
// The files start-up loads, in its order (the window icon, which it may do
// without, left out).
std::vector<std::string> game_load_order();
