#pragma once
// The preview the paragraph tabs share: their mini document drawn on a box body.
#include <afxwin.h>

class esMiniDoc;

// Lays the preview out again and draws it into the area of the DC, on a box body filled with the
// colour-set value `back`, through a memory DC; nothing for an empty area.
void epPaintMiniPreview(CDC* dc, esMiniDoc* preview, RECT area, DWORD back);
