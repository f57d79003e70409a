#pragma once
// The default-font record of "profile.ini": an esFont kept as seven keys of section "Settings",
// each named by a prefix ("TBDef_" for text boxes, "FBDef_" for formula boxes) and "FontName",
// "FontNameCn", "FontNameEn", "FontStyle", "FontHeight", "TextColor", "BackColor", written and
// read in that order. Faces go by name, so that a record survives a change of the installed
// fonts; an Asian or Latin face that follows the main one (id 0xFFFF) is kept as an empty name.
#include <windows.h>

class esFont;
class xProfile;

// The three face names (the application font list's names), then style flags, height, text
// colour and background colour as integers. Nothing without a font.
void WriteDefaultFont(xProfile& profile, const esFont* font, const WCHAR* prefix);
// Each key with the font's current value as its default; faces back to ids of the application
// font list. The old stored text colour 0x1FF01 is read as 0xFF01; the second colour follows
// the text colour and the fields the record does not keep are cleared. Nothing without a font.
void ReadDefaultFont(xProfile& profile, esFont* font, const WCHAR* prefix);
