/*
 * Turns the whitespace-separated manifest into entries in file order, and filters them into the
 * paths start-up loads. Nothing is cached: each call reads the file again, so game_load_order
 * throws on a bad manifest too.
 */
#include "support/media_manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<MediaEntry> read_media_manifest() {
    const std::string file = std::string(HOOKFIN_SOURCE_DIR) + "/packaging/media-manifest.txt";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<MediaEntry> entries;
    std::string line;
    // Skipped lines count too, so an error names the real line of the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.empty() || words[0][0] == '#') continue;
        if (words.size() != 4)
            throw std::runtime_error(file + ":" + std::to_string(number) + ": expected 4 columns");
        // The second column is required but not kept.
        MediaEntry entry{words[0], words[2], {}};
        std::istringstream places(words[3]);
        for (std::string place; std::getline(places, place, ',');) entry.places.push_back(place);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> game_load_order() {
    std::vector<std::string> files;
    for (const MediaEntry& entry : read_media_manifest())
        if (entry.prepared != "-" && entry.prepared != "window_icon") files.push_back(entry.path);
    return files;
}
