#pragma once
// What the picture and texture fill pages and the page background dialog share about an image
// fill: the image attribute as the pages show it (percentages, colouring under a swapped colour
// set), where a picture sits in the preview and how its crop rectangle is dragged and mapped to
// picture pixels, and the program-wide texture list filled from the data folder's "Maps".
#include <windows.h>

#include "document/core/esimageattrib.h"

class esImageList;

// Change-mask bits of the attribute parts (as the brush description names them).
constexpr DWORD EP_IMG_COLOR = 0x80000;
constexpr DWORD EP_IMG_MODE = 0x100000;
constexpr DWORD EP_IMG_CONTRAST = 0x200000;
constexpr DWORD EP_IMG_BRIGHTNESS = 0x400000;
constexpr DWORD EP_IMG_FILTER = 0x800000;

// A byte 0-255 as the percentage shown, and a percentage as the byte stored (half away from 0).
int epImgPercentFromByte(int value);
int epImgByteFromPercent(int percent);

int epImgMode(const ES_IMAGE_ATTRIB& a);
int epImgContrast(const ES_IMAGE_ATTRIB& a);
int epImgBrightness(const ES_IMAGE_ATTRIB& a);
int epImgFilter(const ES_IMAGE_ATTRIB& a);
void epImgSetMode(ES_IMAGE_ATTRIB& a, int mode);
void epImgSetContrast(ES_IMAGE_ATTRIB& a, int value);
void epImgSetBrightness(ES_IMAGE_ATTRIB& a, int value);
void epImgSetFilter(ES_IMAGE_ATTRIB& a, int value);

// A dark or light colouring recorded under the other colour set is turned round for the set in
// use (swap): mode 1 and 2 exchanged, brightness mirrored, bit 3 takes the swap state. 1 when
// the attribute changed; a page then marks 0x500000 and writes it into the brush at once.
int epImgConvertForColorSet(ES_IMAGE_ATTRIB& a, int swap);

// Neutral contrast, brightness, colour, filter; the colouring bits 0-4 become 8 under a swapped
// set, else 0; the position or wrap bits stay.
void epImgReset(ES_IMAGE_ATTRIB& a, int swap, int keepFilter);

// The picture of w x h pixels placed in a preview area (area coordinates): scaled down, aspect
// kept, to the area less 10 pixels each way, and centred with a 5-pixel margin.
RECT epImgLayoutPicture(const RECT& area, int w, int h);

// The crop corner 0 (top-left) or 1 (bottom-right) moved to pt and clamped inside the display
// rectangle and at least one pixel from the other corner.
void epImgDragCropCorner(RECT& crop, const RECT& display, int corner, POINT pt);
// The corner whose grab box holds pt: -1 none, 0 top-left, 1 bottom-right.
int epImgHitCropCorner(const RECT& crop, POINT pt);

// The crop rectangle (preview coordinates) in picture pixels of a w x h picture shown in the
// display rectangle: corners rounded, intersected with the whole picture.
RECT epImgCropToPicture(const RECT& crop, const RECT& display, int w, int h);

// Limits of the texture folder, which is outside input.
constexpr LONGLONG EP_TEXTURE_FILE_LIMIT = 64LL * 1024 * 1024;
constexpr int EP_TEXTURE_FILE_COUNT = 1000;

// 1 when the file name's extension (from its last dot, which must not be the first character)
// is one of the picture kinds a texture may be.
int epIsTextureFileName(const WCHAR* name);
// Adds each picture of the folder to the list as a new item, names sorted; only the first
// EP_TEXTURE_FILE_COUNT candidates are read, larger files than the limit and files that do not
// decode are skipped without a message. The number added.
int epLoadTextureFolder(const WCHAR* folder, esImageList* list);

// The program's texture list, filled from the folder the first time it is asked for in a run
// (a null or empty folder loads nothing) and closed for the built-in pictures; later calls
// return it as it is, with what users added. Freed at exit with epFreeTextureList.
esImageList* epTextureList(const WCHAR* folder);
void epFreeTextureList();
