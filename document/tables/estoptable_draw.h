#pragma once
// The page table's break lines and section mark, drawn by DrawPage on a stream page.
#include <windows.h>

class esDrawInfo;
class esRender;
class esTopTable;

// The break lines of a one-column table over area, the table's origin at (x, y): each block's
// bottom line but the last's; while editing with info, the section mark under the last block
// on the section's last page and the selected break lines filled. Nothing without a clip.
void esTopTableDrawCoteLines(const esTopTable* table, esRender* render, esDrawInfo* info, int x, int y,
                             const RECT* area);
// The mark of a section end across band in an editing view (not for homework): two dotted
// lines, grey when grey is set, else the render's mark colour, with the caption of the section
// type between them unless the scale is too small for it.
void esTopTableDrawSectionLines(const esTopTable* table, esRender* render, const RECT* band, int type, int grey);
