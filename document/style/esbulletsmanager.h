#pragma once
// The bullet galleries: seven ready-made symbol bullets and seven numberings, process-wide,
// kept in the data folder ("bullts.sav", "nunbers.sav") and rebuilt from built-in entries when
// a file is missing or unreadable. A manager made for a sheet turns an entry into a bullet
// style of that sheet.
//
// Gallery file: DWORD version (3), then seven entries in the gallery-entry form. The file is
// outside input: a damaged, truncated or newer one leaves the built-in entries.
#include <windows.h>
#include "base/zstring.h"
#include "base/zarchive.h"
#include "document/style/esbultstyle.h"

class esStyleSheet;

class esBulletsManager
{
public:
    // The sheet is borrowed.
    explicit esBulletsManager(esStyleSheet* sheet) : m_pSheet(sheet) {}
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }

    static const int kEntries = 7;
    // kind non-zero: the symbol gallery; 0: the numberings. Loaded on first use.
    static esBulletObj* GetSymbolList(int kind);
    // 1 when the file was read; 0 when there is no data folder or file, or it is damaged,
    // truncated or of a newer version (a newer file's entries cannot be known, so the caller
    // keeps the built-in ones).
    static int ReadSymbolFromFile(int kind);
    // The file's bytes: 1 and the seven entries in out; 0 and out as it was otherwise.
    static int LoadGallery(zArchive& ar, int kind, esBulletObj* out);
    // Version 3 and the gallery's seven entries.
    static void StoreGallery(zArchive& ar, int kind);
    // Replaces the gallery's file whole (never half written); 0 without a data folder or when
    // the write fails, else 1.
    static int SaveToFile(int kind);
    // The gallery file's full path; empty without a data folder.
    static zwstr GetFilePath(int kind);
    static zwstr GetFileName(int kind);
    // The built-in entries.
    static void ResetSymbols(int kind);
    // Both galleries loaded, every entry's font at the default size.
    static void Initialize();
    // A new bullet style (outside the bullet list) of gallery entry entry mod 7, its font
    // found or added in sheet.
    esBultStyle* MakeBulletStyle(esStyleSheet* sheet, int entry, int kind);

    static esBulletObj m_bullets[kEntries];
    static esBulletObj m_numbers[kEntries];
    // Bit 0 the symbol gallery is loaded, bit 1 the numberings.
    static WORD m_wFlags;

private:
    esStyleSheet* m_pSheet;
};
