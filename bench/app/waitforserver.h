#pragma once

// Returns once the display server has handled every request sent so far, the drawing of the
// last frame included. Returns at once where there is no X11 display.
void waitForTheServer();
