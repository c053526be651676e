#pragma once
// What the desert's room groups share (room_events.cpp, soldier_camp.cpp, box_puzzle.cpp), for this
// directory only.

class GameFrame;
class FrameObject;
class Sprite;

namespace desert_rooms {

// The covers over the whole view show frame 23.
inline constexpr int kCoverFrame = 23;

FrameObject& view_anchor(GameFrame& f);
Sprite& protagonist_sprite(GameFrame& f);

// The area's story counter "village17", and a write to a story key (nothing when it is absent).
double village17(GameFrame& f);
void set_story(GameFrame& f, const char* key, double n);
// Story scene n of the room: its number on the ViewAnchor and the scenes' group on.
void start_story_scene(GameFrame& f, double n);
// The protagonist walks to x (the state group locks him and walks him there).
void walk_to(GameFrame& f, double x);
// Every actor not at the protagonist's x turns to face him.
void actors_face_protagonist(GameFrame& f);

}  // namespace desert_rooms

// The soldier camp, room "18+" (soldier_camp.cpp): the soldiers, the lift, the carried box and the
// puzzle's two ends.
void soldier_camp_events(GameFrame& f);
