#pragma once
// The mountain's room groups, each run by the room events (room_events.cpp) while its room string
// matches: the entry rooms (mountain_entry_rooms.cpp), the scene rooms (mountain_scene_rooms.cpp)
// and the later rooms' groups (the pit rooms, the machine room, the boat crash room "44+" in
// boat_crash_room.cpp and the Veldrane rooms).

class GameFrame;
class FrameObject;

void run_mountain_room_1(GameFrame& f);
void run_mountain_room_2(GameFrame& f);
void run_mountain_room_3(GameFrame& f);
void run_mountain_room_4(GameFrame& f);
void run_mountain_room_7(GameFrame& f);
void run_mountain_room_15(GameFrame& f);
void run_mountain_room_19(GameFrame& f);
void run_mountain_room_22(GameFrame& f);
void run_mountain_room_27(GameFrame& f);
void run_mountain_room_33(GameFrame& f);
void run_mountain_rooms_41_to_44(GameFrame& f);
void run_mountain_room_41(GameFrame& f);
void run_mountain_room_42(GameFrame& f);
void run_mountain_room_43(GameFrame& f);
void run_mountain_room_44(GameFrame& f);
void run_mountain_room_45(GameFrame& f);
void run_mountain_room_48(GameFrame& f);

// The machine room's boat phase (machine_room_boat.cpp): its start at the chase's end, its
// clock and the scene's signals, the waves and the boat's deck and riders.
void start_boat_phase(GameFrame& f);
void run_boat_phase(GameFrame& f);
void move_wave_props(GameFrame& f);
void run_boat_phase_updates(GameFrame& f);
// The chase's right wall kept at the view's right edge (machine_room.cpp).
void hold_chase_wall_at_view_edge(GameFrame& f);

// Shared by the mountain's scene rooms (mountain_scene_rooms.cpp): the protagonist walks to x; a
// scene actor shows `name` from frame `first` to `last`, `forced` forced.
void walk_mother_to(GameFrame& f, double x);
void set_demo_animation(FrameObject& d, const char* name, double first, double last, double forced);
