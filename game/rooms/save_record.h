#pragma once
// What the save record's files share (the public services are in rooms.h).

#include <string>

class GameFrame;

// "collection": the owned flags of InventoryTable rows 1 to 8 as text, comma-separated (rows the
// table lacks read as the empty value's text).
std::string inventory_collection_text(GameFrame& f);
