// Where the game finds its media: the working folder, as always, or else
// the program's own folder.
#pragma once

// Where the working folder lacks `first_file` (the first file the game
// loads) and the program's own folder has it, makes that the working
// folder: a game started from another folder (a command prompt, Win+R, a
// shell elsewhere) still finds the media beside it. A working folder that
// has it is kept, and so is one where neither has it (start-up then says
// which file is missing there).
void find_media_beside_the_program(const char* first_file);
