#pragma once
// The world gadgets: the interactive objects of every room (chests, keys, boxes, roadblocks,
// wheels, blocks, rocks, pulleys, polarity bars, tesla coils, elevators, spring pads, traps),
// `Gadget` objects (type 162) whose kind is their value 0. The world branch calls the root below;
// its full behaviour comes with the world gadgets, which replace the least body in place.

class GameFrame;

// The world gadgets root, run by the world branch once per pass while its gadget byte is set,
// before the area dispatcher.
void world_gadget_events(GameFrame& f);
