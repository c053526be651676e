// Least bodies: the fight's character switch, shocks on gadgets and cogs and the defeat have no
// events yet; they come with the fight's tag switch and defeat, which replace these bodies in
// place.

#include "game/areas/area03/shock_boss.h"

void shock_boss_tag_start(GameFrame&) {}
void shock_boss_tag_run(GameFrame&) {}
void shock_boss_partner_shock(GameFrame&) {}
void shock_boss_gadget_shock(GameFrame&, FrameObject&) {}
void shock_boss_cog_highlight(GameFrame&) {}
void shock_boss_defeat_events(GameFrame&) {}
