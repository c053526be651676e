#pragma once
// Placeholder looks of the things the fights, the scenery and the credits put in a room, each as
// what it is: the explosive bodies thrown about (a bomb as a crate marked with its bomb, a
// grenade, an egg, an EMP charge, a napalm can, a shocker, a skull bomb), the tower's laser
// turret, the credits' portraits, the ending's drifting wreck, the strait's sky pieces and the
// nightmare's dark spots.

#include <string>

#include "tools/content/placeholder_canvas.h"

// An explosive body of animation `animation` ("Bomb", "Grenade", "Egg", ...).
void draw_explosive_body(placeholder::Canvas& c, const std::string& animation);
// The laser turret's body: a steel dome on its mount, its red lens facing right.
void draw_turret(placeholder::Canvas& c);
// A credits portrait (frame from 1): a face in its frame, a colour per frame.
void draw_credits_portrait(placeholder::Canvas& c, int frame);
// A piece of the ending's wreck: a bent hull plate with rivets and a torn edge.
void draw_wreck_piece(placeholder::Canvas& c);
// A piece of the strait's sky (frame from 1): the sun (4), a sparkle circling it (5), or a pale
// spinning shard.
void draw_sky_piece(placeholder::Canvas& c, int frame);
// A spot of the nightmare's dark: a soft violet blot.
void draw_dark_spot(placeholder::Canvas& c);
// The soldier camp's lift: an open cage whose floor is its bottom edge, on its cable.
void draw_camp_lift(placeholder::Canvas& c);
// A box of the camp's puzzle: a crate carrying its mark (0 to 9) large on its face.
void draw_marked_box(placeholder::Canvas& c, int mark);
