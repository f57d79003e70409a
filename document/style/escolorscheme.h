#pragma once
// A colour scheme: the twelve colours that scheme colour references name, and the flag that
// exchanges the light and dark colours. The scheme in force follows the process-wide colour set.
// A document keeps its schemes in the style sheet's colour-scheme list (esColorSheet), which
// finds equal schemes by IsEqual and writes each one's index into it; the same list holds the
// user's scheme library read from and written to scheme files.
//
// Stored scheme: DWORD depth flag, then the twelve colours as DWORDs (0xAARRGGBB).
// Scheme file: DWORD file version (1), DWORD count, then count stored schemes.
#include <windows.h>
#include "base/zstring.h"
#include "document/style/esstylelist.h"

class zArchive;
class esStyleSheet;
namespace eg_gui
{
class GDC;
}
namespace eg_graphics
{
class egGraphics;
}

class esColorScheme
{
public:
    // The default palette: black text, white background and ten accent colours.
    esColorScheme();
    // Twelve colours (slots 1 to 12), depth flag 0, outside any list.
    explicit esColorScheme(const DWORD* colours);
    esColorScheme(DWORD c1, DWORD c2, DWORD c3, DWORD c4, DWORD c5, DWORD c6, DWORD c7, DWORD c8, DWORD c9,
                  DWORD c10, DWORD c11, DWORD c12);
    esColorScheme(const esColorScheme&) = default;
    esColorScheme& operator=(const esColorScheme&) = default;
    virtual ~esColorScheme() {}

    // ARGB of a colour value under this scheme: direct colours unchanged, scheme references
    // resolved with their shade and alpha, anything else 0.
    DWORD GetColor(DWORD reference) const;
    // Slot 0 gives 0, slots above 12 give opaque black, else the slot's colour.
    DWORD GetSchemeColor(UINT index) const;
    // Slots 1 to 12 only.
    void SetSchemeColor(UINT index, DWORD colour);
    int IsSwap() const { return m_bSwap; }
    // The flag and the twelve colours; the index is not compared.
    int IsEqual(const esColorScheme* other) const;
    // A heap copy outside any list.
    esColorScheme* Clone() const;
    void SetSwap(int swap) { m_bSwap = swap; }
    // Twelve colours and the depth flag in.
    void SetColors(const DWORD* colours, int flag);
    void GetColorList(DWORD* out) const;
    // Colours and depth flag; the index stays.
    void CopyTo(esColorScheme* other) const;
    void CopyFrom(const esColorScheme* other);
    // Toggles the depth flag, swapping slot 1 with 3 and 2 with 4.
    void ExchangeDepth();
    // Swaps all twelve colours and the depth flags of the two schemes.
    void ExchangeColor(esColorScheme* other);
    // Publishes this scheme as the colour set in force: 1 when the colours in force changed.
    int OnActive() const;

    // Depth flag and twelve colours; the sheet and flags are not used.
    void Serialize(zArchive& ar);
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    // Paints the background colour (slot 2, or the window colour when followSystem asks for it
    // and the scheme is the default black on white), darkened to level / 255: the whole target,
    // or rect in text units.
    void FillBackround(eg_graphics::egGraphics* g, int followSystem, BYTE level) const;
    void FillBackround(eg_gui::GDC* dc, const RECT* rect, int followSystem, BYTE level) const;
    // That colour as 0x00RRGGBB.
    COLORREF GetBackroundColor(int followSystem, BYTE level) const;

    // The one process-wide scheme, refreshed from the active colour set on every call. Read it on
    // the user-interface thread: the colour set changes there.
    static esColorScheme* GetActiveColorScheme();

    // Own index in the colour-scheme list; 0xFFFF while in none.
    WORD m_wIndex;

private:
    DWORD m_colors[12];
    int m_bSwap;
};

// The style sheet's colour schemes; the sheet puts scheme 0 in when it is made. The same list
// holds a user's scheme library between its files and the colour-scheme dialog.
class esColorSheet : public esStyleList<esColorScheme>
{
public:
    explicit esColorSheet(esStyleSheet* owner) : esStyleList(owner) {}

    // Places scheme (taken over) at position 0 to count, moving the later ones up: 1. Outside
    // that range the scheme is deleted: 0.
    int InsertAt(int position, esColorScheme* scheme);
    // Deletes the scheme at position, moving the later ones down: 1; 0 out of range.
    int DeleteAt(int position);
    // Appends the default scheme and the nine other standard schemes.
    void LoadStandardScheme();
    // The scheme file name in the data folder "Prodata", written through a temporary file that
    // replaces it whole: 1 after a complete write, else 0 and the old file untouched.
    int SaveToFile(const zwstr& name) const;
    // Replaces the list by the file's schemes: 1 when read whole. 0 when the file is missing,
    // unreadable, newer than this program or damaged; the list is then as it was.
    int LoadFromFile(const zwstr& name);
    // The same with a full path; tests and callers that already hold one use them.
    int SaveToPath(const WCHAR* path) const;
    int LoadFromPath(const WCHAR* path);

    // The newest scheme file version this program reads.
    static const DWORD kMaxFileVersion = 0x02000634;
};
