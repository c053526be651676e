#pragma once
// The game's state written to the log for a scripted run's "state" instructions
// (game/frames/input_script.h): the parts a new game is compared by, a digest of each part and of
// every list's instances, and every instance's values, so that two runs can be compared.

class GameFrame;

// How much a state instruction writes: the parts a new game is compared by; a digest of each of
// those parts and of every list's instances, and the sounding channels (short enough for every
// pass); the parts, those digests and every instance's values.
enum class StateDetail { parts, lists, values };

// Writes the "Game state, <part>:" lines of that detail.
void log_state(GameFrame& f, StateDetail detail);
