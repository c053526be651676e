#pragma once
// Small table and effect routines other event code calls: the landmark flag, the tweak table's
// fixed numbers, the credit lines and the smoke clusters. set_array_cell_flag and the calls of
// store_params_in_array are declared with the function groups.

class GameFrame;

// Function group (function groups flag): writes the tweak table's 149 fixed cells.
void fill_tweak_table(GameFrame& f);
void fill_tweak_table_body(GameFrame& f);

// Appends credit line "credit_create" + 1 with P1..P6 in its six columns.
void add_credit_line(GameFrame& f);
// add_credit_line while the world runs in the credits room ("house", "25+") with its flag set.
void credits_room_check(GameFrame& f);

// Three far-layer smoke effects at random places of the room (the effect code moves them).
void spawn_smoke_cluster(GameFrame& f);

