#pragma once
// The home village and the room-event dispatcher that runs the current room's group of the
// current area. The Level core calls the dispatcher below; its full behaviour comes with the home
// rooms, which replace the least body in place.

class GameFrame;

// The room-event dispatcher, run by the gameplay group list unless the scene has the key
// "anusanusanus". The home village's room events set and clear Level group flag 25.
void run_world_events(GameFrame& f);
