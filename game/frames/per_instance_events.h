#pragma once
// The per-instance events at the head of the Level handler: a debug placement of the protagonist,
// then a fixed row of events that each test every instance of one type (or the first) for a
// finished animation and act on it: the protagonist's ledge, wrench, landing and idle endings,
// the companion forms back to their idle poses, and a few story characters' and enemy bodies'
// reactions. Each event is followed by a commit of the objects it created.

class FrameObject;
class GameFrame;

// In debug mode, a press of mouse button 1 puts the movement box at the mouse.
void debug_place_protagonist(GameFrame& f);
// The row of per-instance events, in their fixed order.
void run_per_instance_events(GameFrame& f);

// Shared steps.
void ledge_hang_check(GameFrame& f, FrameObject& tavik);
void idle_if_free(GameFrame& f, FrameObject& instance);
void companion_idle(GameFrame& f, FrameObject& instance, const char* animation, int form);
