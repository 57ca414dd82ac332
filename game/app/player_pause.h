#pragma once

// A game the player paused holds the game loop paused: coming back from the background (or the host's
// resume report) must not let the game run on unseen behind its pause overlay. One holder at a time;
// the holder is any object that can name itself, usually the pause control of the running game.

// `owner` now holds the loop paused (replacing any other holder).
void holdPlayerPause(const void* owner);
// Lets go of the hold, if `owner` has it.
void releasePlayerPause(const void* owner);
bool isPlayerPauseHeld();

// Resumes the game loop unless the player holds it paused.
void resumeGameLoopUnlessHeld();
