#pragma once
// SetAppLifecycleHints: the SDL hints that decide how a phone's system reaches the game,
// set once at a phone build's start, before any part of SDL starts (the vibrator's
// haptics may start before the window). Android alone reads them, so the desktop, which
// loads SDL only for a window, does not load it to set them:
//   - the back gesture arrives as the back key (pause, close a popup) instead of SDL
//     finishing the activity;
//   - SDL's event pump does not block while the activity is paused, so the loop polls
//     the background event (the match's pause, the stores' flush) before the platform
//     stops it, and goes on polling, drawing nothing, until the foreground comes back.
namespace engine {

void SetAppLifecycleHints();

}  // namespace engine
