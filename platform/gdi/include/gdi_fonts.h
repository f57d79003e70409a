#pragma once
// Our own addition to the font side of the stand-ins (GDI here, GDI+ through it): where the
// program's own faces are found. The program ships them in a "fonts" folder beside its
// executable (it asks for "<application folder>\fonts\RiZadez.ttf" itself), so both stand-ins
// add that folder to the fonts they resolve face names among.
#include <fontconfig/fontconfig.h>

#include <string>

// "<folder of the running executable>/fonts" (UTF-8), or empty when there is no such folder.
std::string PlatformAppFontFolder();

// Adds PlatformAppFontFolder() to a fontconfig configuration (null: the current one), so that
// the program's faces resolve by their names. Returns whether a folder was added.
bool PlatformAddAppFonts(FcConfig* config);
