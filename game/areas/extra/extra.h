#pragma once
// The extra section and endings: credits, end results, boss rush and the last location. The
// services below are what the Level core calls today; each has the least body its callers need,
// and the full behaviour comes with the extra section.

class GameFrame;

// Drops P3 quad pickups at (P1, P2), or refuses and sets global value 0 (`scratch_counter`) to 1.
// Until the extra section brings the pickups, every request is refused, so callers never count a
// drop that did not happen.
void drop_quads_body(GameFrame& f);

// Function group: a one-time debug speech bubble with text parameter 1 (only in debug mode).
// Until the extra section brings the bubble, nothing is shown.
void show_speech_bubble(GameFrame& f);
