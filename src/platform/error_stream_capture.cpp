/*
 * Points the error stream's descriptor itself at a temporary file, so output that bypasses stdio
 * is caught too; finish() reads it back and release() undoes the switch.
 */
#include "platform/error_stream_capture.h"

#include <unistd.h>

ErrorStreamCapture::ErrorStreamCapture() {
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    if (scratch_ != nullptr) {
        saved_ = dup(STDERR_FILENO);
        // Undoing a half-made switch resets both fields, so finish() then returns an empty text.
        if (saved_ < 0 || dup2(fileno(scratch_), STDERR_FILENO) < 0) release();
    }
}

ErrorStreamCapture::~ErrorStreamCapture() { release(); }

std::string ErrorStreamCapture::finish() {
    std::string text;
    if (scratch_ != nullptr && saved_ >= 0) {
        std::fflush(stderr);
        std::rewind(scratch_);
        for (int c = std::fgetc(scratch_); c != EOF && text.size() < 400; c = std::fgetc(scratch_))
            text += c == '\n' ? ' ' : static_cast<char>(c);
    }
    release();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void ErrorStreamCapture::release() {
    if (saved_ >= 0) {
        // Text still buffered belongs to the scratch file, so it is written before the descriptor
        // is switched back.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    if (scratch_ != nullptr) std::fclose(scratch_);
    scratch_ = nullptr;
}
