#pragma once
// The world gadgets: the interactive objects of every room (chests, keys, boxes, roadblocks,
// wheels, blocks, rocks, pulleys, polarity bars, tesla coils, elevators, spring pads, traps),
// `Gadget` objects (type 162) whose kind is their value 0. The world branch calls the root below;
// its full behaviour comes with the world gadgets, which replace the least body in place.

class GameFrame;

// The world gadgets root, run by the world branch once per pass while its gadget byte is set,
// before the area dispatcher.
void world_gadget_events(GameFrame& f);

// --- hearts (hearts.cpp), run by the root with the hearts (kind 5) selected ---
class FrameObject;
void heart_events(GameFrame& f);
// Takes one heart when the movement box is within reach of its line (no boss rush).
void heart_pickup_test(GameFrame& f, FrameObject& heart);
void heart_pickup_puffs(GameFrame& f, FrameObject& heart);

// --- keys (keys.cpp), run by the root with the keys (kind 8) selected, after it removed the
// one-pass "keyget" signal ---
void key_events(GameFrame& f);
// The body NPC and the key's id, once its generic set-up is done (stage 2).
void key_setup(GameFrame& f, FrameObject& key);
// The key rides its body (the NPCs with its id); then key_update with them selected.
void key_follow_body(GameFrame& f, FrameObject& key);
// The appearance flash, then the pickup once the body has landed and the protagonist is near.
void key_update(GameFrame& f, FrameObject& key);
void key_pickup_record(GameFrame& f, FrameObject& key);
void key_pickup_puff(GameFrame& f, FrameObject& key);
