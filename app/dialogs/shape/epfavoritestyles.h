#pragma once
// The favourite colours and brushes the toolbar's colour and brush pop-ups offer: two lists for
// the whole program, oldest entry first, kept between runs in "FavrColors.sav" and
// "FavrBrushs.sav" of the data folder's "prodata" (a format tag, a count, the entries). The
// toolbar's colour and fill pop-ups show them as a panel of boxes, the last box adding the
// button's current colour or brush.
//
// Files: little-endian; tag 0x02000432, an int32 count (at most 20 colours, 10 brushes), then
// the colours as DWORDs or the brushes as esBrushInfo records. A file with another tag or a
// larger count leaves a list as it was. User-interface thread only.
#include <windows.h>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/frame/xbuttonvalue.h"

class esBrushInfo;

// What both lists share: the add box that ends their panels.
class epFavoriteStyle : public xFavoriteStyleManager
{
public:
    // A plus sign on the visual manager's face colour.
    static void DrawAddBox(CDC* dc, RECT* rect);
    // The panel's boxes: one per entry and the add box, of the size and columns given.
    BOOL FillBoxes(xFavoriteBoxPnael* panel, int boxSize, int columns);
};

class epFavoritePenStyles : public epFavoriteStyle
{
public:
    static constexpr int kFileLimit = 20;
    static constexpr int kAddLimit = 19;

    epFavoritePenStyles() = default;
    Z_NO_COPY(epFavoritePenStyles);

    // The panel: boxes of 13 pixels, ten to a row.
    void DrawFavorite(CDC* dc, RECT* rect, int index) override;
    // An entry goes into the button's value (made opaque without transparency): TRUE. The add
    // box adds the value's colour: FALSE.
    BOOL ApplyFavorite(zObject* value, int index) override;
    BOOL FillFavoriteBox(xFavoriteBoxPnael* panel) override;
    // The colour an entry applies as: without transparency an ARGB colour gets the alpha 0xFF, a
    // scheme colour with alpha the alpha byte 0xFF, anything else 0.
    static DWORD OpaqueColour(DWORD colour);

    DWORD GetColor(int index) const { return index >= 0 && index < m_nCount ? m_colors[index] : 0; }
    // Adds a colour as the newest: 0 adds nothing; a colour already listed moves to the end;
    // a full list (more than 18) drops its oldest entries down to 18 first.
    void AddColor(DWORD colour);
    // The list's file in the folder (with its trailing separator); nothing without a folder.
    // Loading reads only a whole valid file; saving replaces the file in one step and skips a
    // folder it cannot write to.
    void Load(const zwstr& folder);
    void Save(const zwstr& folder) const;
    static const WCHAR* FileName() { return u"FavrColors.sav"; }

private:
    DWORD m_colors[kFileLimit] = {};
};

class epFavoriteBrushStyles : public epFavoriteStyle
{
public:
    static constexpr int kFileLimit = 10;
    static constexpr int kAddLimit = 9;

    epFavoriteBrushStyles() = default;
    // Deletes the brushes of every slot.
    ~epFavoriteBrushStyles();
    Z_NO_COPY(epFavoriteBrushStyles);

    // The panel: boxes of 30 pixels, five to a row, each the brush on a checkerboard.
    void DrawFavorite(CDC* dc, RECT* rect, int index) override;
    // Only for a brush button's value: an entry's brush goes into it (TRUE); the add box adds the
    // value's brush (FALSE).
    BOOL ApplyFavorite(zObject* value, int index) override;
    BOOL FillFavoriteBox(xFavoriteBoxPnael* panel) override;

    // Entry index, owned by the list; null outside the entries.
    const esBrushInfo* GetBrush(int index) const { return index >= 0 && index < m_nCount ? m_brushes[index] : nullptr; }
    // Adds a copy as the newest: nothing for a brush without a kind or equal to the newest; an
    // equal entry moves to the end; a full list (9) drops its oldest.
    void AddBrush(const esBrushInfo& brush);
    void Load(const zwstr& folder);
    void Save(const zwstr& folder) const;
    static const WCHAR* FileName() { return u"FavrBrushs.sav"; }

private:
    esBrushInfo* m_brushes[kFileLimit] = {}; // owned
};

// The program's two lists.
extern epFavoritePenStyles epFavoritePenStyles_;
extern epFavoriteBrushStyles epFavoriteBrushStyles_;
