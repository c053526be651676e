#pragma once
// NPC value 0 (`set`): where an NPC is in its start-up. A new NPC is registered (1); its kind's
// init sets it up (2) on the kind's next pass; 99 an NPC the room's memory has removed; 50 a
// gadget's body made as an NPC, which neither the registration nor any kind's init takes up.

enum class NpcSetup : int { not_registered = 0, registered = 1, set_up = 2, gadget_body = 50, removed_by_memory = 99 };
