#include "platform/failure_report.h"

#include "platform/failure_lines.h"

#include <SDL.h>

#include <cstdio>

#if defined(_WIN32)
#include "platform/windows_headers.h"
// A GUI program started from Explorer has no console: its error line would
// reach nobody, and a message box says it instead.
static bool error_stream_attached() {
    const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
    return stream != nullptr && stream != INVALID_HANDLE_VALUE;
}
#else
static bool error_stream_attached() { return true; }
#endif

void report_failure(const std::string& what) {
    const std::string line = failure_line(what);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (!error_stream_attached()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hookfin", line.c_str(), nullptr);
}
