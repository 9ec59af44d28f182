#include "support/test_support.h"

std::string media_dir() { return HOOKFIN_MEDIA_DIR; }
