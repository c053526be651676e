#pragma once
// Hit boxes: Randoms objects of type random_type::hitbox whose alterable values say whom they hurt, how much, with
// which damage type and as which weapon. Event code makes one with the function group
// spawn_hitbox (function_groups.h) and a hit-box list, a property list whose vocabulary adds the
// damage keys ("HitPlayer,Damage,10,Width,8,Height,8"). The hit tests that read these values
// belong to the projectile, protagonist and enemy code; this only writes them.

#include <string>

class GameFrame;
class Sprite;

// The tokens first, then the cutscene position, which overrides an "X" / "Y" of the list.
void hitbox_property_loop(GameFrame& f, Sprite& object, const std::string& list);
void hitbox_property_pair(GameFrame& f, Sprite& object, const std::string& list);
void hitbox_property_apply(GameFrame& f, Sprite& object, const std::string& list);

// The body of spawn_hitbox: a Randoms of kind 0 at (P2, P3) on layer P1, configured by T4.
// Returns the new object.
Sprite* spawn_hitbox_body(GameFrame& f);
