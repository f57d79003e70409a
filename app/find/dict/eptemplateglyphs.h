#pragma once
// The glyph strips of the formula templates: one bitmap per template group, 17 pixels high, one
// 17 x 17 cell per template of the group, black ink on white. The pictures are drawn by this
// project and registered as bitmaps on first use.
#include <windows.h>

// Number of template groups, and of templates in a group (0 outside 0..9).
constexpr int kTemplateGroups = 10;
int epTemplateCount(int group);
// The bitmap of a group's strip: 1 → 1033, 2 → 1041, 3 → 1043, 4 → 1045, 5 → 1046, 6 → 1047,
// 7 → 1048, 8 → 1770, 9 → 1049, any other → 1032.
UINT epTemplateBitmapID(int group);
// The group grid's strip: one 17 x 17 cell per group, its first template's picture.
constexpr UINT kTemplateGroupsBitmapId = 510;
HBITMAP epTemplateGroupStrip();
// Whether pixel (x, y) of a template's cell is ink; false outside the cell or the group.
bool epTemplateInked(int group, int index, int x, int y);
// The strip of a group, loaded through its registered bitmap; owned by the module (never
// deleted). Null for a group outside 0..9.
HBITMAP epTemplateStrip(int group);
// The cell of a template with its top-left at (x, y), white left out and the ink in colour.
// Nothing for a template outside its group.
void epDrawTemplateGlyph(HDC dc, int group, int index, int x, int y, COLORREF colour);

// The marks of a function-name template (bitmap 1750, 17 high): cells 15 wide at source x 20 (the
// name's slot), 35 (0x80), 50 (0x200), 65 (0x100), 80 (0x400) and 95 (0x800).
constexpr UINT kTemplateFlagsBitmapId = 1750;
// Whether pixel (x, y) of the strip is ink.
bool epTemplateFlagsInked(int x, int y);
HBITMAP epTemplateFlagsStrip();
// A phrase's template marks in a box, in colour: the name's slot, then the mark of each of the
// flags 0x200, 0x100, 0x400 and 0x800 that is set, all at x = box left + 2, y = (box top + box
// bottom - 16) / 2 + 2; with neither 0x400 nor 0x800 the mark of 0x80 stands 2 pixels further
// left.
void epDrawTemplateFlags(HDC dc, const RECT& box, WORD flags, COLORREF colour);
