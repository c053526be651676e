#pragma once
// A contact sheet of placeholder pictures: what the demo's images look like, without starting the
// game (`content sheet <file.png> <type name>...`).

#include <string>
#include <vector>

// Writes a PNG with the first frames of every animation of the named object types on a grey
// ground, one row per type; false (with a message on standard error) for an unknown type name or
// a file that could not be written.
bool write_contact_sheet(const std::string& path, const std::vector<std::string>& type_names);
