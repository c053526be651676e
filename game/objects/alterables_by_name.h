#pragma once
// Setting alterables by name, for the seven types whose slots have names (alterable_names.h):
// property strings ("#opacity,50", "!animation,Walk") and scene data configure spawned objects
// this way. Names match whatever their case. A value slot given a text stores the number read from
// it; a string slot given a number stores the number's text. A name the type does not have is
// logged ("Could not find variable name <name> for obj <Type> and type String|Value") and changes
// nothing. The object must be of the setter's type.

#include <string>

class FrameObject;

void set_alterable_by_name_Demo_string(FrameObject* object, const std::string& name, const std::string& text);
void set_alterable_by_name_Demo_number(FrameObject* object, const std::string& name, double number);
void set_alterable_by_name_Randoms_string(FrameObject* object, const std::string& name, const std::string& text);
void set_alterable_by_name_Randoms_number(FrameObject* object, const std::string& name, double number);
void set_alterable_by_name_Mother_string(FrameObject* object, const std::string& name, const std::string& text);
void set_alterable_by_name_Mother_number(FrameObject* object, const std::string& name, double number);
void set_alterable_by_name_NPC_string(FrameObject* object, const std::string& name, const std::string& text);
void set_alterable_by_name_NPC_number(FrameObject* object, const std::string& name, double number);
void set_alterable_by_name_Effects_string(FrameObject* object, const std::string& name, const std::string& text);
void set_alterable_by_name_Effects_number(FrameObject* object, const std::string& name, double number);
void set_alterable_by_name_Tavik_string(FrameObject* object, const std::string& name, const std::string& text);
void set_alterable_by_name_Tavik_number(FrameObject* object, const std::string& name, double number);
void set_alterable_by_name_Scroll_string(FrameObject* object, const std::string& name, const std::string& text);
void set_alterable_by_name_Scroll_number(FrameObject* object, const std::string& name, double number);
