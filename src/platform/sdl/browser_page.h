#pragma once
// What the game asks of the web page it runs in (the browser build, src/app/web/): its console,
// its animation frames, downloads, and the page's own messages. Elsewhere each of these does
// nothing (or says there is no page), so the front end calls them without conditions.
#include <string>
#include <string_view>

namespace ld::sdl::browser {

// True in the browser build.
bool InPage();

// The game's log lines go to the browser's console as log, warning and error lines by their level.
void SendLogToConsole();

// Waits for the browser's next animation frame, giving it the chance to show the frame just
// drawn, to run its own events and to copy the saves. Only a waited animation frame shows the
// canvas: a shorter yield would let the game draw many frames for each one that is shown.
void WaitForNextFrame();

// The graphics driver's own name under the page's WebGL (the browser shows "WebKit WebGL" as the
// GL renderer), e.g. a software rasterizer's; empty where there is no page or the browser hides it.
std::string UnmaskedRenderer();

// Copies the saves to the page's storage now (the tab is being hidden or closed).
void SaveNow();

// Offers the file at `path` as a download named `name` (a screenshot, a recording).
void OfferDownload(const std::string& path, std::string_view name, std::string_view mime);

// The game has ended in the page (the exit panel's QUIT): the page says so and offers to play on.
void ShowClosed();

}  // namespace ld::sdl::browser
