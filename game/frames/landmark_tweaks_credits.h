#pragma once
// Small table and effect routines other event code calls: the landmark flag, the tweak table's
// fixed numbers, the credit lines, the smoke clusters and the plain call of
// store_params_in_array. set_array_cell_flag is declared with the function groups.

#include <string>

class GameFrame;

// Function group (function groups flag): writes the tweak table's 149 fixed cells.
void fill_array228_table(GameFrame& f);
void fill_array228_table_body(GameFrame& f);

// Appends credit line "credit_create" + 1 with P1..P6 in its six columns.
void add_credit_line(GameFrame& f);
// add_credit_line while the world runs in the credits room ("house", "25+") with its flag set.
void credits_room_check(GameFrame& f);

// Three far-layer smoke effects at random places of the room (the effect code moves them).
void spawn_smoke_cluster(GameFrame& f);

// store_params_in_array with P1..P7, T8, T9, P10, P11 and no saved list.
void store_params_in_array_call(GameFrame& f, double p1, double p2, double p3, double p4, double p5, double p6,
                                double p7, const std::string& t8, const std::string& t9, double p10,
                                double p11);
