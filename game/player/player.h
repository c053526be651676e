#pragma once
// The protagonist: movement, jumping and ledges, special states, tools and weapons, animation
// states. The Level core calls the supergroup below; its full behaviour comes with the
// protagonist subsystem, which replaces the least body in place.

class GameFrame;

// The protagonist's supergroup, run by the gameplay group list while the world flag (Level group
// flag 6) is set. It also runs the cutscene engine (game/cutscenes) while the scene holds
// "cutscene", and the story scenes with other characters (game/scenes) while their flag is set.
void player_group(GameFrame& f);

// The skip prompt of scenes and cutscenes (a HUD piece the player confirms to skip). Its full
// behaviour comes with the protagonist subsystem; until then no prompt appears.
void show_skip_prompt(GameFrame& f);

// The lifetime of hit boxes, run late in the supergroup: every hit box ages and goes once its
// life is up (hitbox_lifetime.cpp).
void run_hitbox_lifetime_group(GameFrame& f);
