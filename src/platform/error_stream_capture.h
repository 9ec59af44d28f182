// Holding the error stream while a library that writes its own complaints
// there runs (libpng on a damaged file), so the game can fold that text into
// its one line instead.
#pragma once

#include <cstdio>
#include <string>

// From construction until finish() (or destruction), the error stream goes
// to a scratch file. Where no scratch file can be made, the stream is left
// as it is and finish() returns nothing.
class ErrorStreamCapture {
public:
    ErrorStreamCapture();
    ~ErrorStreamCapture();
    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    // What was written meanwhile, on one line (at most 400 characters); the
    // error stream is restored.
    std::string finish();

private:
    void release();
    std::FILE* scratch_ = nullptr;
    int saved_ = -1;
};
