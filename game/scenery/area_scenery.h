#pragma once
// The area scenery: parallax backdrops, sky bands, clouds, lights, haze and rain. Room loading
// creates the scenery objects of a room; this group only keeps them in step with the camera and
// runs their clocks. Every step works on whatever instances exist, so a room without some of its
// scenery objects still runs (a missing partner answers with its list's default object at 0,0).

class GameFrame;

// The scenery rows: LocationObject value 5 names the area (and its weather variant) and so which
// objects and constants apply.
enum class SceneryRow : int {
  first_area = 1,
  first_area_rain = 2,
  village = 3,
  village_rain = 4,
  heights = 5,
  heights_low = 6,
  train = 7,
  desert = 8,
  cloud_sky = 9,
  desert_b = 10,
  island_town = 11,
  island_town_grey = 12,
  island_town_edge = 13,  // both the island town's and the island coast's steps
  island_coast = 14,
  dark_city = 15,
  dark_city_inner = 16,  // keeps its tint overlays on the first layer
  dark_city_high = 17,   // bands and lights sit higher
  strait = 18,
  dark_cave = 19,
  mountain = 20,
};

// Once per pass from the Level group list while the weather flag is set, right after the
// parallax camera position has been written.
void weather_group(GameFrame& f);

// --- what a room's load builds (area_backdrops.cpp) ---

// The room's marker props (RoomProp by animation and frame) become decorations.
void place_room_decorations(GameFrame& f);
// The sky bands, parallax layers and backdrops of area row 1 to 20 (other rows build nothing).
void build_area_backdrops(GameFrame& f, int row);
// The rain layers of a rainy room: the front layer only while "rain" is exactly 1.
void build_rain_backdrops(GameFrame& f);

// --- the weather layers (snow_and_mist.cpp), run by the ambient particles' group ---

// The snow layers while the story flags have "snow", the mist layers while they have "mist".
void run_snow_layers(GameFrame& f);
void run_mist_layers(GameFrame& f);
