#pragma once
// Progress keys: the story-flag keys under which the game remembers what the player has changed
// in a room (a key taken, a lock opened, a chest emptied, a boulder blown up ...). Placement reads
// them when the room is built again; the behaviours that change these objects write them. Both
// sides build them here, so the forms agree: `area` is the area key, `room` the room string such
// as "29+" (the box-key and chest forms take only its number), `x` and `y` the record's position
// texts, `t1`/`t2` tokens of the record's text.
//
// A record id is the product of the record's position. Keys, locks and the boulder list store it;
// it is computed from the truncated integer position on both sides, so a writer that holds the
// object's pixel position and the reader that holds the record's columns agree even for a record
// placed at a fraction of a pixel.

#include <string>

// The record id of a place: y times x of the position as it stands, and its text (number_to_string).
double progress_record_product(double x, double y);
std::string progress_record_id(double x, double y);
// The room number without its "+" ("29" of "29+").
std::string progress_room_number(const std::string& room);

namespace progress_key {
std::string key(const std::string& area, const std::string& room, const std::string& id);        // "key+" A "+" R id
std::string lock(const std::string& area, const std::string& room, const std::string& id);       // "lock+" A "+" R id
std::string box_key(const std::string& area, const std::string& room, const std::string& x, const std::string& y);
std::string chest(const std::string& area, const std::string& room, const std::string& x, const std::string& y);
std::string chest_unlock(const std::string& area, const std::string& room, const std::string& x,
                         const std::string& y);
std::string boulder_list(const std::string& area, const std::string& room);  // "boulders+" A "+" R
std::string red_block(const std::string& area, const std::string& room, const std::string& x, const std::string& y);
std::string schematic(const std::string& area, const std::string& room);  // "schematic_" A "_" R
std::string roadblock(const std::string& t1);  // t1 "+roadblock"
std::string wheel(const std::string& t1);      // t1 "+wheel"
// A blow-door: the room's own form A "+" room number "+" group "-" sub "-blowdoor", and the older
// form group "-" sub "-blowdoor" that two rooms could share (still read, and written by the
// rooms' own events).
std::string blow_door(const std::string& area, const std::string& room, const std::string& group,
                      const std::string& sub);
std::string blow_door_unscoped(const std::string& group, const std::string& sub);
std::string hatch(const std::string& t1);      // t1 "+lakehatch"
std::string elevator(const std::string& t2);   // t2 "+elecvator"
std::string battery(const std::string& t2, const std::string& area, const std::string& room);
std::string pulley(const std::string& t1, const std::string& area, const std::string& room);
}  // namespace progress_key
