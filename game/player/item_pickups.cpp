// Item and key pickups: the item-get ceremony and the keys taken once per spot.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_key_pickup_events(GameFrame&) {}
