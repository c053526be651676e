#pragma once
// One logic step of the running frame, run once per main-loop pass by the game manager.

class Frame;

// The first step of a frame runs its start handler, the object update and its first-frame
// handler; later steps run the pre-update handler, the object update and the removal of the
// objects destroyed during the previous step. Every step then runs the frame's events, moves the
// layers with the view and advances the counters. Returns false once the frame asks the program
// to end.
bool frame_step(Frame& frame, double frame_time);

// The two halves of a step, for callers that look at the frame between them (the event-code test
// fixture inspects a frame after its start handlers and before its first events). frame_step is
// exactly the first followed by the second.
void frame_step_prepare(Frame& frame);
bool frame_step_run_events(Frame& frame, double frame_time);
