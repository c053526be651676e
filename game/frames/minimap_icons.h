#pragma once
// The mini-map: the five by three area-map cells around the protagonist, rebuilt from scratch
// each time the camera sees the protagonist enter a new cell. One icon per explored cell of the
// window, plus icons for landmarks, elevators and the entries of the story flag "map_icons";
// all are MapIcon sprites on the HUD layer, laid on a 16-pixel grid from the mini-map panel.

class FrameObject;
class GameFrame;

// Called by the camera group on a cell change: records the protagonist's area-map cell in the
// location object (in rooms that take part in the map), destroys every map icon and builds the
// window's icons again.
void refresh_minimap(GameFrame& f);

// Function group (function groups flag), no parameters: builds the icons while the room takes
// part in the map. Global scratch_counter and scratch_angle carry the window column and row.
void refresh_minimap_icons(GameFrame& f);
void refresh_minimap_icons_body(GameFrame& f);

// The steps, for the window cell in (scratch_counter, scratch_angle), placed from the panel.
void build_map_cell_icon(GameFrame& f, const FrameObject& panel);
void scan_map_icons_list(GameFrame& f, const FrameObject& panel);
void map_icons_entry(GameFrame& f);
void place_listed_map_icon(GameFrame& f, const FrameObject& panel);
void decorate_map_cell_icon(GameFrame& f, const FrameObject& panel);
void scan_elevator_records(GameFrame& f, const FrameObject& panel);
void place_elevator_icon(GameFrame& f, const FrameObject& panel, int record);
void mark_landmark_seen(GameFrame& f, FrameObject& landmark_icon);
