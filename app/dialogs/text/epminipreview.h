#pragma once
// The preview the paragraph tabs share: their mini document drawn on a box body.
#include <afxwin.h>

#include <memory>

class esMiniDoc;

// The page's preview: its placeholder item hidden (the static only lends its rectangle, the page
// paints there itself) and a mini document of that size on the colour-set value `back`, read from
// the file under the program's folder.
std::unique_ptr<esMiniDoc> epOpenMiniPreview(CWnd* page, int frameId, DWORD back, int width, int height,
                                             const WCHAR* file);

// Lays the preview out again and draws it into the area of the DC, on a box body filled with the
// colour-set value `back`, through a memory DC; nothing for an empty area.
void epPaintMiniPreview(CDC* dc, esMiniDoc* preview, RECT area, DWORD back);
