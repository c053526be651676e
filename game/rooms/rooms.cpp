#include "game/rooms/rooms.h"

// Least bodies: the full behaviour comes with the rooms subsystem, which replaces these in place.

void change_music_body(GameFrame&) {}

void restart_music_slot_body(GameFrame&) {}

