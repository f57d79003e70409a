#pragma once
// Our own addition to the font side of the stand-ins (GDI here, GDI+ through it): where the
// program's own faces are found. The program ships them in a "fonts" folder beside its
// executable (it asks for "<application folder>\fonts\RiZadez.ttf" itself), so both stand-ins
// add that folder to the fonts they resolve face names among.
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <string>

// "<folder of the running executable>/fonts" (UTF-8), or empty when there is no such folder.
std::string PlatformAppFontFolder();

// Adds PlatformAppFontFolder() to a fontconfig configuration (null: the current one), so that
// the program's faces resolve by their names. Returns whether a folder was added.
bool PlatformAddAppFonts(FcConfig* config);

// The one fontconfig configuration both stand-ins resolve face names in: the system's fonts and
// rules, the program's built faces and the Windows face names mapped to free faces (fonts.conf),
// plus the program's own folder. GDI's measurements and GDI+'s drawing so find the same face for
// a name such as "宋体". A name resolves alike whatever the locale of the process, and outline
// faces without the TrueType tables (PostScript Type 1) are left out, as neither stand-in serves
// them. Built once, on first use; never destroyed while the process runs.
FcConfig* PlatformFontConfig();

// The face FcFontMatch chooses for a pattern already substituted and defaulted in the
// configuration, found among the faces of the family that decides the match when one does (a
// match among all installed faces weighs a few hundred fonts).
FcPattern* PlatformMatchFont(FcConfig* config, FcPattern* pattern, FcResult* result);

// The face FcFontMatch chooses for a pattern already substituted and defaulted that asks for the
// character ch, or null when the face it would choose lacks it. The match weighs the characters a
// face covers before all else the pattern asks for, so it is decided among the faces that have
// the character and a few hundred faces need not be weighed for each one.
FcPattern* PlatformMatchCovering(FcConfig* config, FcPattern* pattern, uint32_t ch);

// The face an installed family's name selects for a weight and slant (fontconfig's values):
// the family's face nearest them, as fontconfig weighs the family's faces against them with only
// its defaults filled in. GDI selects an installed face by its name, whatever the configuration's
// rules say of the name. Null for a name no installed family has; else a referenced pattern of
// the configuration's own (FcPatternDestroy it).
FcPattern* PlatformInstalledFace(FcConfig* config, const char* family, int weight, int slant);

// Builds that configuration, opens every installed family's face, as listing the families does,
// and matches every family's regular face, as reading each family's tables does. A start needs
// all of it and it takes a while, so a program may have it done on a thread of its own while it
// starts: the first font, the first listing and the first table reads then only wait for what
// is not done yet.
void PlatformPrepareFonts();
