#pragma once
// ES_IMAGE_ATTRIB, the two-word display attributes of a picture (tone, contrast, brightness,
// filter, tint) that image segments, picture brushes and OLE shapes carry. Picture brushes store
// it as eight raw bytes, so its layout is part of the document format.
#include <windows.h>

// Bits 0-1 tone mode (0 or 3 compressed tint, 1 darken, 2 lighten), bit 3 exchange request,
// bits 5-7 a brush's placement or wrap mode, bits 8-15 contrast, 16-23 brightness (128 neutral
// both), 24-31 filter 0 to 7. The colour is an ARGB tint from 0x01000000 on; below it a scheme
// reference whose low nibble gives no tint (0), a scheme colour (1 to 12) or the fixed tint
// 0xFF1F487D (13 to 15).
struct ES_IMAGE_ATTRIB
{
    DWORD flags = 0x00808000;
    DWORD color = 0;

    // 1 when a picture shown at this opacity with these attributes is the picture itself: full
    // opacity, neutral contrast and brightness, no filter, tone or exchange, no tint. The
    // placement bits 5-7 do not change the pixels.
    int IsPlain(int opacity) const
    {
        return opacity == 255 && (flags & 0x1F) == 0 && ((flags >> 8) & 0xFF) == 0x80 &&
                       ((flags >> 16) & 0xFF) == 0x80 && (flags >> 24) == 0 && color == 0
                   ? 1
                   : 0;
    }
};
static_assert(sizeof(ES_IMAGE_ATTRIB) == 8, "stored as eight bytes");
