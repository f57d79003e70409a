#pragma once
// The logical font record, on the Win32 side because the system's own settings (the non-client
// metrics) describe their fonts with it; the GDI stand-in makes fonts from it.
#include "wintypes.h"

#define LF_FACESIZE 32
struct LOGFONTW
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW layout");
typedef LOGFONTW* PLOGFONTW;
typedef LOGFONTW* LPLOGFONTW;
typedef LOGFONTW LOGFONT;
typedef LOGFONTW* LPLOGFONT;
