#pragma once
// Full-screen pieces of the event code (fades, flashes, tints) are Effects objects marked by
// their kind (value 1). The Level event list pins some of them to the view every update and then
// calls these steps: they hold their fading, keep boss-rush pieces and text boxes above
// everything, and drive the pieces that circle the protagonist. Each step works on the pieces of
// its kind among the Effects selected when it is called, and leaves the selection as it found it.

class GameFrame;

// Pieces of kind 161617: a Level visit under way keeps them fading (600).
void fade_piece_hold(GameFrame& f);
// Pieces of kind 16: a cutscene's growing piece stays at the view's corner.
void screen_piece_fix(GameFrame& f);
// During the boss rush: its pieces (-3225) and its text boxes on the top layer, in front.
void boss_rush_layering(GameFrame& f);
// Pieces of kind 161616: the circling pieces follow the protagonist.
void orbit_pieces(GameFrame& f);
// The selected pieces move one step around their circle.
void orbit_step(GameFrame& f);
