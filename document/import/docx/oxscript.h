#pragma once
// Two fixed lookups of the .docx reader: theme colour names to slots of the colour scheme, and
// language tags to the four-letter script codes under which a theme's font scheme lists its
// per-script fonts.
#include <windows.h>

// The slot (1 to 12) of a theme colour name, compared exactly; 0 for any other name. The names
// map onto the slots of the reading context's start scheme: dark 1, light 2, light 3 (bg2),
// dark 4 (text2), accents 5 to 10, hyperlink 11, followed hyperlink 12.
int oxGetThemeColorIndex(const WCHAR* name);

// Enters the 185 language-to-script pairs; later calls do nothing. oxInitNameTables calls it,
// and so does the first lookup.
void oxInitScriptTable();

// The script code of the tag's first two characters (the whole tag when shorter), compared
// exactly (lower case), or null. The text is the table's own constant: it stays valid and is
// safe to read on any thread.
const WCHAR* oxGetLanguageScript(const WCHAR* tag);
