// The fixture's media folder holds exactly the files start-up loads, as the
// media manifest lists them (the window icon, which start-up may do without,
// aside): a file the manifest gains is one the fixture must write too.
#include "support/media_manifest.h"
#include "support/sea_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(FixtureMedia, WritesEveryFileStartUpLoadsAndNoOther) {
    const MediaFolder media;
    std::set<std::string> written;
    for (const auto& item : fs::recursive_directory_iterator(media.path))
        if (item.is_regular_file()) written.insert(fs::relative(item.path(), media.path).generic_string());
    const std::vector<std::string> loaded = game_load_order();
    EXPECT_EQ(written, std::set<std::string>(loaded.begin(), loaded.end()));
}
