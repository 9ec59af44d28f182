// Files of the game's working directory that come after the game has
// started: a page fetches its sounds once its first picture is up, so that
// nothing competes with what that picture needs on a slow link.
#pragma once

enum class LateFiles {
    waiting,  // still on their way
    arrived,  // now in the working directory, every one
    failed,   // one did not arrive (the page has said so): none will
};

// Where files come late (a page), whether they have come; the first call
// that finds them arrived puts them in the working directory. Elsewhere
// every file was there from the start: arrived.
LateFiles take_late_files();
