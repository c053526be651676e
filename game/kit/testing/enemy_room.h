#pragma once
// A room of the world branch for passes that must settle: a floor with a wall and a ledge, a
// thin platform, a standable box and an enemy-only wall; walkers that turn at the walls, a roller,
// a jumper, a box enemy with its body and platform, enemies of several area sections and the
// three companions; the location in the first area; the tremors cycling quickly. The allocation
// test and the Level pass benchmark run it.

namespace level_test {

class LevelFixture;

// Builds the room on a Level that has run its first pass. `enemies_per_kind` walkers of each
// section kind are spread over the floor.
void build_enemy_room(LevelFixture& level, int enemies_per_kind = 3);

// A crowded room on a Level that has run its first pass: one long floor between two walls and
// `walkers` walkers of the ten sections' kinds in turn, evenly spaced and facing either way, the
// location in the first area. The crowd benchmark and the crowded room's allocation test run it.
void build_crowd_room(LevelFixture& level, int walkers);
// Gives the protagonist his full health back: a crowd's blows would otherwise end the visit.
void heal_protagonist(LevelFixture& level);

}  // namespace level_test
