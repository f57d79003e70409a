#pragma once
// The settings of a question export (the pictures' format, layout and look) and the export
// style file that keeps them together with the export's own style sheet ("export.dat" in the
// data folder, or any ".qzt" file the teacher saves).
#include "base/zsystem.h"

#include <cstddef>

class esStyleSheet;
class zMemory;

struct esExportSetting
{
    // Index into the export sheet's colour schemes.
    WORD wScheme = 0;
    // 0x1 answer pictures, 0x2 explanation pictures, 0x4 plain text, 0x8 blank pictures.
    WORD wOptions = 0x000F;
    // 0-3 metafiles (EMF dual, EMF plus, EMF, WMF), 4-8 bitmaps (BMP, JPG, GIF, PNG, TIF).
    int nFormat = 7;
    // Lengths in hundredths of a millimetre.
    int nWidth = 16000;
    int nLeft = 500;
    int nRight = 500;
    int nTop = 200;
    int nBottom = 200;
    int nDpi = 300;
    int nQuality = 0;
    // Above 0xFFFFFF an ARGB colour; up to it a colour-scheme reference; 0 no colour.
    DWORD dwBackground = 0xFFFFFFFF;
    int bAlpha = 0;
    int bCMYK = 0;
    int bAntiAlias = 1;

    // Whether every value lies where the export dialog and the picture-format dialog can set
    // it: format 0-8, width 10000-30000, margins 0-2000, 50-2000 dpi, quality 0-100, the
    // options' four bits, flags 0 or 1.
    BOOL IsInRange() const;
    bool operator==(const esExportSetting&) const = default;
};

// The file's tag and the version it is written with.
extern const WCHAR kExportStyleTag[];

// The file's bytes: the tag, the version, the sheet's fonts and styles, then the settings.
// 0 when the sheet cannot begin a writing pass (it is in one already) or writing fails.
int esWriteExportStyle(const esExportSetting& setting, esStyleSheet& sheet, zMemory& out);
// Writes the file through the atomic save (a failed write leaves the old file as it was).
int esSaveExportStyle(const WCHAR* path, const esExportSetting& setting, esStyleSheet& sheet);

// Reads the bytes into a record and a sheet of their own and takes them over only when all was
// read and every value is in range: 1. Otherwise 0 with setting and sheet as they were (20
// bytes or less, another tag, a version this program cannot read, damaged or cut data, a value
// out of range).
int esReadExportStyle(const void* data, size_t size, esExportSetting& setting, esStyleSheet& sheet);
// The same from a file; 0 when it cannot be read.
int esLoadExportStyle(const WCHAR* path, esExportSetting& setting, esStyleSheet& sheet);
