#pragma once
// The dimension style manager's entries, as far as the font sheet reads them: an entry carries
// the fonts, widths, colour and size of dimension text and a style whose type says which kind
// of dimension it governs; a family is an entry with per-kind child entries. The application
// holds one manager (esDimenStyle::m_pBzManager) whose active family may be null.
#include <windows.h>
#include "base/zstring.h"

class esDimenStyle;

class esDimBaseItem
{
public:
    // The entry owns a style of type 0 from the start.
    esDimBaseItem();
    // Owns its style and is linked into its family's list: not copyable.
    esDimBaseItem(const esDimBaseItem&) = delete;
    esDimBaseItem& operator=(const esDimBaseItem&) = delete;
    virtual ~esDimBaseItem();

    // The style's type, 0 without a style.
    BYTE GetType() const;

    // Face names of dimension text; the second serves characters the first lacks. Either may be
    // empty.
    zwstr m_strFont1;
    zwstr m_strFont2;
    // Style words: 0x1 type bold, 0x2 italic.
    DWORD m_dwFontStyle1 = 0;
    DWORD m_dwFontStyle2 = 0;
    // Character widths in per cent; 0 stands for 100.
    WORD m_wFontWidth1 = 0;
    WORD m_wFontWidth2 = 0;
    DWORD m_crText = 0x0000FF01;
    // 1/100 point.
    int m_nFontHeight = 1050;
    // Owned.
    esDimenStyle* m_pStyle;
    // The next entry of the family that holds this one; not owned.
    esDimBaseItem* m_pNext = nullptr;
};

// A style family: its own entry part is the main entry, its children override it per kind.
class esDimItem : public esDimBaseItem
{
public:
    esDimItem() = default;
    ~esDimItem() override;

    // Appends the child and takes ownership of it.
    void AddNew(esDimBaseItem* child);
    // The first child whose style has the kind (13 looked up as 10), else the family itself;
    // never null.
    esDimBaseItem* GetBzItem(BYTE kind);

    zwstr m_strName;
    zwstr m_strDescription;

private:
    // Owned, linked through m_pNext.
    esDimBaseItem* m_pFirstChild = nullptr;
    esDimBaseItem* m_pLastChild = nullptr;
};

// The application's dimension style manager: the family new dimension text takes its fonts from.
class esDimManager
{
public:
    esDimManager() = default;
    esDimManager(const esDimManager&) = delete;
    esDimManager& operator=(const esDimManager&) = delete;

    // Start-up, on the background task: finds the style file "LbStl_Cn.sav" of the data
    // folder's "prodata"; FALSE (the start ends) when there is none. The styles themselves are
    // read by their own dialogs when first used.
    int Init();

    // The active family; borrowed, may be null.
    esDimItem* m_pActive = nullptr;
};
