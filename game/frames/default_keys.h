#pragma once
// The default game-state keys: every pass (Level group flag 3) the keys that the rest of the event
// code changes only when they exist are created with their defaults where missing; the map's
// vertical-scroll switch, the forced night and the challenge-consistency marks are kept up to
// date; and the inventory rows and the craft table are filled the first time they are missing.
// A key is never reset once it exists, except "mapscrolly" (set again in the first update of each
// visit), "night" (follows "forcenight" = 1) and "consistentchallenge2" (marked -2).

class GameFrame;

void default_state_group(GameFrame& f);

// Steps of the group.
void set_map_scroll_by_area(GameFrame& f);
void create_ability_keys(GameFrame& f);
void check_challenge_consistency(GameFrame& f);
void init_inventory_rows(GameFrame& f);

// Function group (function groups flag): the craft table's 28 rows; body fill_craft_table_body.
void fill_craft_table(GameFrame& f);
void fill_craft_table_body(GameFrame& f);
