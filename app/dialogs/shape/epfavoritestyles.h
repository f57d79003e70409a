#pragma once
// The favourite colours and brushes the toolbar's colour and brush pop-ups offer: two lists for
// the whole program, oldest entry first, kept between runs in "FavrColors.sav" and
// "FavrBrushs.sav" of the data folder's "prodata" (a format tag, a count, the entries). So far
// the lists hold, add and store their entries; the favourite panels' drawing and the buttons'
// use of them come with the pop-ups.
//
// Files: little-endian; tag 0x02000432, an int32 count (at most 20 colours, 10 brushes), then
// the colours as DWORDs or the brushes as esBrushInfo records. A file with another tag or a
// larger count leaves a list as it was. User-interface thread only.
#include <windows.h>

#include "base/zstring.h"

class esBrushInfo;

class epFavoritePenStyles
{
public:
    static constexpr int kFileLimit = 20;
    static constexpr int kAddLimit = 19;

    epFavoritePenStyles() = default;
    epFavoritePenStyles(const epFavoritePenStyles&) = delete;
    epFavoritePenStyles& operator=(const epFavoritePenStyles&) = delete;

    int GetCount() const { return m_nCount; }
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
    int m_nCount = 0;
};

class epFavoriteBrushStyles
{
public:
    static constexpr int kFileLimit = 10;
    static constexpr int kAddLimit = 9;

    epFavoriteBrushStyles() = default;
    // Deletes the brushes of every slot.
    ~epFavoriteBrushStyles();
    epFavoriteBrushStyles(const epFavoriteBrushStyles&) = delete;
    epFavoriteBrushStyles& operator=(const epFavoriteBrushStyles&) = delete;

    int GetCount() const { return m_nCount; }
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
    int m_nCount = 0;
};

// The program's two lists.
extern epFavoritePenStyles epFavoritePenStyles_;
extern epFavoriteBrushStyles epFavoriteBrushStyles_;
