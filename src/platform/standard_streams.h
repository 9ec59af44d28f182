// Descriptors 0 to 2 held open for the whole run.
#pragma once

// Opens each of the standard descriptors (input, output, error) that is
// closed on /dev/null, before anything else opens a file. A game started
// with its error stream closed (by a service manager, say, or `2>&-`)
// would otherwise have SDL's own connections take those numbers: the X
// connection lands on 2, and a line meant for the player goes into the X
// socket and stalls the game there. Where there are no such descriptors (a
// page; a Windows program) it does nothing.
void hold_standard_streams_open();
