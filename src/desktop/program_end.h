#pragma once
// The end of a run that holds the serial line (a collection, a measurement): one that ends
// after the main window has been closed ends the program, since nothing is left to go back to.

namespace qv {

struct Context;

// Unloads every window still loaded when the main window is gone (gAppAlive 0); the program
// ends with its last window. Nothing while the main window exists.
void EndProgramIfMainWindowClosed(Context& ctx);

}  // namespace qv
