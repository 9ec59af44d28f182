#include "platform/standard_streams.h"

#if defined(__EMSCRIPTEN__) || defined(_WIN32)
void hold_standard_streams_open() {}
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void hold_standard_streams_open() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number: this one, as the ones below are open.
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}
#endif
