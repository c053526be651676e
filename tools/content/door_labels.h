#pragma once
// The demo's door pictures say where each door leads: the door type has one animation per room a
// demo door leads to, named "to <area> <room>", whose picture is a door with the area and the room
// written on it; `content demo` gives every door record of its rooms the animation of the room its
// request names.

#include <span>
#include <string>

struct DoorTarget {
  const char* area;
  const char* room;
};

// Every room a demo door leads to.
std::span<const DoorTarget> demo_door_targets();

// "to house 34+".
std::string door_label_animation(const std::string& area, const std::string& room);

// The labelled animation for a door's request ("door,area,room,..."), or an empty text when the
// request names no room of `demo_door_targets()`.
std::string door_label_for_request(const std::string& request);

// The area and the room an animation of the form "to <area> <room>" names; false for others.
bool door_label_parts(const std::string& animation, std::string& area, std::string& room);
