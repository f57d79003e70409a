#pragma once
// Readers of what other programs put on the clipboard. Every block is outside input: it is read
// only within its own size, a terminator that never comes ends at the block's end, and a header
// whose numbers do not fit the block is refused (0) before anything is taken from it.
#include <windows.h>

#include "base/zstring.h"

class zArchive;

// CF_UNICODETEXT: the units up to the first zero or the block's end.
zwstr epReadClipUnicode(const void* data, SIZE_T size);
// CF_TEXT: the bytes up to the first zero or the block's end, from the ANSI code page.
zwstr epReadClipAnsi(const void* data, SIZE_T size);

// The HTML clipboard format: the text of the fragment the header's StartFragment and
// EndFragment offsets mark (UTF-8), its tags dropped, its entities decoded, runs of white space
// made one space and the ends of blocks (paragraphs, line breaks, list items, rows, headings)
// made carriage returns. 0 when the header lacks the offsets or they lie outside the block.
int epHtmlFragmentText(const char* data, SIZE_T size, zwstr& out);

// What a CF_DIB block holds, once checked against its size.
struct epClipDib
{
    const BITMAPINFO* info = nullptr;
    // The pixel rows, after the header and the colour table.
    const BYTE* bits = nullptr;
    int width = 0;
    // The absolute height; a negative stored height is a top-down picture.
    int height = 0;
    int topDown = 0;
};
// The largest side a pasted picture may have, in pixels.
const int EP_CLIP_DIB_MAX_SIDE = 16384;
// Checks a CF_DIB block: a header of a known size, 1, 4, 8, 16, 24 or 32 bits per pixel,
// uncompressed (bit fields for 16 and 32 bits), a colour table that fits, both sides from 1 to
// EP_CLIP_DIB_MAX_SIDE, and every row inside the block. 1 with out filled, else 0.
int epCheckClipDib(const void* data, SIZE_T size, epClipDib& out);

// The head of the program's own clip block: its kind byte and the version that wrote it; false
// when the block ends before them.
bool epReadClipHead(zArchive& ar, BYTE& kind, DWORD& version);
