#pragma once
// SDL hints the game needs on a phone, set before SDL_Init (harmless on a desktop).
namespace ld::sdl {

// - the back key is trapped: untrapped, Android's back key finishes the activity instead of
//   reaching the game as SDL_SCANCODE_AC_BACK, and the menus could never show their exit panel;
// - a mouse is not also turned into touches: its own events drive the pointer, once;
// - portrait only: with a resizable window and no hint SDL unlocks every orientation on Android,
//   whatever the manifest says.
void ApplyPhoneHints();

}  // namespace ld::sdl
