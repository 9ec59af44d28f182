/*
 * Tries the first media file in the working folder, then in the program's own, and changes the
 * process's working folder only when just the second has it. Relative paths opened later resolve
 * against the result, so this has to run before they are used.
 */
#include "platform/media_folder.h"

#include <SDL.h>

#include <memory>
#include <string>

#if defined(_WIN32)
#include "platform/windows_headers.h"

#include <vector>

// SDL's paths are UTF-8; Windows' narrow calls take the local code page.
static bool enter_folder(const std::string& folder) {
    // The -1 makes the count include the closing zero: "ab" gives 3.
    const int length = MultiByteToWideChar(CP_UTF8, 0, folder.c_str(), -1, nullptr, 0);
    if (length <= 0) return false;
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, folder.c_str(), -1, wide.data(), length);
    return SetCurrentDirectoryW(wide.data()) != 0;
}
#else
#include <unistd.h>

static bool enter_folder(const std::string& folder) { return chdir(folder.c_str()) == 0; }
#endif

namespace {

bool readable(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace

void find_media_beside_the_program(const char* first_file) {
    if (readable(first_file)) return;
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    // SDL_GetBasePath can return null; the empty folder then leaves the working folder as it is.
    const std::string folder = base ? base.get() : "";  // ends with the separator
    if (!folder.empty() && readable(folder + first_file)) enter_folder(folder);
    // The probes' errors are not the game's.
    SDL_ClearError();
}
