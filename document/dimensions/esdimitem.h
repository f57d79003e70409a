#pragma once
// The dimension style manager and its entries. An entry carries the fonts, widths, colour and
// size of dimension text and a style; a family is an entry (its main entry, which serves every
// kind) with optional child entries, one per segment kind, that override it. The application
// holds one manager (esDimenStyle::m_pBzManager) whose active family new dimensions take their
// style and text settings from; its families persist in the style file "LbStl_Cn.sav" of the
// data folder's "prodata".
//
// Style file: DWORD version 0x02000837, WORD family count, WORD active index, then each family:
// the entry (font 1, DWORD style, WORD width; font 2, DWORD style, WORD width; int size, DWORD
// colour; the style's kind byte, mask and fields), its name and description, a WORD child
// count and each child's entry. The file is outside input: a damaged file leaves the manager
// empty, and Init then makes the default family, so a start never fails on it. It is replaced
// whole on saving, so a failed save keeps the old families.
#include <windows.h>
#include "base/znocopy.h"
#include "base/zstring.h"

class esDimenStyle;
class esPropManager;
class esStyleSheet;
class zArchive;
class zBaseBuffer;

class esDimBaseItem
{
public:
    // No style yet: the family constructor, reading or CreateNewChild gives it one.
    esDimBaseItem() = default;
    // Owns its style and is linked into a list: not copyable.
    Z_NO_COPY(esDimBaseItem);
    virtual ~esDimBaseItem();

    // The style's kind, 0 without a style.
    BYTE GetType() const;

    // The style's items, and with fonts not 0 the text items, into group 0x700.
    void LoadProp(esPropManager* bag, int fonts);
    // The style's items, then the text items the dialog set.
    void SaveProp(esPropManager* bag);
    // Fonts, size and colour, then the style (a reader makes the style of the kind byte when the
    // entry has none; a kind without a class raises the memory exception).
    virtual void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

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
    // Owned; null until given.
    esDimenStyle* m_pStyle = nullptr;
    // The next entry of the list that holds this one; not owned.
    esDimBaseItem* m_pNext = nullptr;
};

// A style family: its own entry part is the main entry, its children override it per kind.
class esDimItem : public esDimBaseItem
{
public:
    // The main style: an esDS_HV of kind 0 with every default.
    esDimItem();
    // Deletes the children.
    ~esDimItem() override;

    // Appends the child and takes ownership of it.
    void AddNew(esDimBaseItem* child);
    // Unlinks and deletes the child; nothing when it is not one of this family's.
    void RemoveAt(esDimBaseItem* child);
    void RemoveAllItems();
    // The first child whose style has the kind (13 looked up as 10), else the family itself;
    // never null.
    esDimBaseItem* GetBzItem(BYTE kind);
    // A new family with the name, description, text settings and main style of this one; no
    // children. The caller owns it.
    esDimItem* Clone() const;

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    esDimBaseItem* GetFirstChild() const { return m_pFirstChild; }
    esDimBaseItem* GetLastChild() const { return m_pLastChild; }
    int GetChildCount() const;

    zwstr m_strName;
    zwstr m_strDescription;

private:
    // Owned, linked through m_pNext.
    esDimBaseItem* m_pFirstChild = nullptr;
    esDimBaseItem* m_pLastChild = nullptr;
};

// The application's dimension style manager. Used on the user-interface thread only (and by the
// start-up task before the main window shows).
class esDimManager
{
public:
    esDimManager() = default;
    // Owns its families.
    Z_NO_COPY(esDimManager);
    ~esDimManager();

    // Start-up: reads the style file; without a family read, makes the default family and
    // makes it active. Then this manager is esDimenStyle::m_pBzManager. Always 1.
    int Init();
    // The families of the style file, when the manager holds none yet; a missing or damaged
    // file leaves it empty.
    void Read();
    // The same from the style file's bytes (version first): 1 when families were read.
    int ReadFrom(zBaseBuffer& store);
    // Replaces the style file with the families: 0 (the old file kept) on any failure.
    int Save();
    // The family count, the active index and the families. A failed read deletes what it read
    // before the exception leaves.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    // Appends the family; the manager owns it from now on.
    void AddNew(esDimItem* family);
    // Unlinks and deletes a family: 0 for the active family or one not in the list.
    int RemoveAt(esDimItem* family);
    // Fills the style from the entry of the active family that governs its kind, as far as its
    // class has settings; nothing without an active family.
    void GetStyle(esDimenStyle* style, esStyleSheet* sheet);
    // A new, unlinked child entry of the kind (one Create knows), filled from the family's main
    // entry; null for a kind without a class.
    esDimBaseItem* CreateNewChild(esDimItem* family, BYTE kind);
    // The default family, unlinked.
    static esDimItem* CreateDefault();

    int GetCount() const;
    int IndexOf(const esDimItem* family) const;

    esDimItem* m_pFirst = nullptr;
    esDimItem* m_pLast = nullptr;
    // The active family, one of the list; borrowed. The manager dialog sets it directly.
    esDimItem* m_pActive = nullptr;

protected:
    void RemoveAllItems();
};
