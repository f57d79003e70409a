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
// Whether pixel (x, y) of a template's cell is ink; false outside the cell or the group.
bool epTemplateInked(int group, int index, int x, int y);
// The strip of a group, loaded through its registered bitmap; owned by the module (never
// deleted). Null for a group outside 0..9.
HBITMAP epTemplateStrip(int group);
// The cell of a template with its top-left at (x, y), white left out and the ink in colour.
// Nothing for a template outside its group.
void epDrawTemplateGlyph(HDC dc, int group, int index, int x, int y, COLORREF colour);
