// Least bodies: the brawler fight's ally, the arena's bolts and the second fight's glass panel have
// no behaviour yet; the fight's root already calls them where they belong. Each replaces its
// body here in place when it comes.

#include "game/areas/area09/brawler_internal.h"

namespace brawler {

void brawler_ally_fight(GameFrame&) {}
void brawler_ally_exit(GameFrame&) {}
void charged_bolt_effects(GameFrame&) {}
void brawler_glass_break(GameFrame&) {}

}  // namespace brawler
