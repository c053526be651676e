#pragma once
// NPC value 0 (`set`): where an NPC is in its start-up. A new NPC is registered (1); its kind's
// init sets it up (2) on the kind's next pass; 99 an NPC the room's memory has removed.

enum class NpcSetup : int { not_registered = 0, registered = 1, set_up = 2, removed_by_memory = 99 };
