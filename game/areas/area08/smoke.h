#pragma once
// The smoke a room's scene raises from one actor (its source) and the burst that ends it, driven
// by the scene keys "smokin", "smokin_s", "smokin2" and "smokin4". City room 29 and area 9's room 7
// run them, each with its own source; the puffs rise `puff_offset` pixels left of the source.

class FrameObject;
class GameFrame;

// Each pass unless "smokin3" stands: the puff and hiss timers.
void smoke_emitter_events(GameFrame& f, const FrameObject& source, double puff_offset);
// Once, in the pass that finds "smokin4": the clouds, the debris and the puffs.
void smoke_burst(GameFrame& f, const FrameObject& source);
