#pragma once
// The keyword list's row model (epKeywordItemData) and its dictionary form (epDictItemData):
// rows are entry records (kind, header length 2L + 5, a stamp, the key in UTF-16LE with its
// terminator, for kinds 1-3 a WORD block length and the block) reached through a table of
// record offsets in key order. The records usually lie in the mapped built-in dictionary, where
// they are not aligned: every field is read a byte at a time, little-endian, and the records are
// those the file's check accepted (epDictMapFile::CheckFile), so each key is terminated within
// its record.
#include <afxwin.h>

#include <memory>
#include "base/znocopy.h"

class CImageList;
class CListCtrl;
class esFontManager;
class esFontSheet;
class esPhrase;
class esStyleSheet;
struct tag_DICTINFO;
class esDict;

class epKeywordItemData
{
public:
    epKeywordItemData() = default;
    Z_NO_COPY(epKeywordItemData);
    virtual ~epKeywordItemData() = default;

    // The row's keyword (valid until the next call), null outside 0..count-1.
    virtual const WCHAR* GetKey(int index);
    virtual void DrawItem(CDC* dc, const RECT& rect, int index, BOOL selected) = 0;
    // Both fill the band with the button face.
    virtual void DrawHeader(CDC* dc, const RECT& rect);
    virtual void DrawFooter(CDC* dc, const RECT& rect);
    int GetCount() const { return m_nCount; }

protected:
    int m_nCount = 0;
};

class epDictItemData : public epKeywordItemData
{
public:
    // The longest key a record can hold (its header length is one byte).
    static constexpr int kMaxKeyUnits = 125;

    // The font table (borrowed) names the fonts of format-text rows.
    explicit epDictItemData(esFontManager* fonts);
    ~epDictItemData() override;

    // Record i at base + the i-th DWORD of the offset table (little-endian, unaligned); null,
    // null and 0 empty the model.
    void SetEntries(const BYTE* base, const BYTE* offsets, int count);
    // A dictionary's entries (esDict::GetDictInfo), borrowed: taken again after each change of
    // the dictionary. Null empties the model.
    void SetDictInfo(const tag_DICTINFO* info);
    // The same from the dictionary itself; null empties the model.
    void ShowDict(const esDict* dict);
    // The record of a row, null outside 0..count-1.
    const BYTE* GetEntry(int index) const;
    const WCHAR* GetKey(int index) override;
    // The row a typed text selects, or -1: an equal key at once; otherwise (only when the text
    // is longer than minLength) the lowest row whose key begins with the text exactly, else the
    // first one above the search's last probe that begins with it ignoring A-Z case.
    int FindMatch(const WCHAR* text, int minLength) const;
    void DrawItem(CDC* dc, const RECT& rect, int index, BOOL selected) override;
    void DrawHeader(CDC* dc, const RECT& rect) override;

    // The key of a record into out (kMaxKeyUnits + 1 units); its length.
    static int ReadKey(const BYTE* record, WCHAR* out);
    // The face, weight, italic and character set a format-text row draws its phrase in: the
    // sheet's font for the phrase, a phrase of font type 0 taken as type 4 with template flags
    // and as type 3 without.
    static void PhraseLogFont(esFontSheet& sheet, const esPhrase& phrase, LOGFONTW* lf);

private:
    void DrawPhrase(CDC* dc, const esPhrase& phrase, const CRect& part, COLORREF colour);

    const BYTE* m_pBase = nullptr;
    const BYTE* m_pOffsets = nullptr;
    esFontManager* m_pFonts;
    // Its font sheet builds the fonts of format-text rows.
    std::unique_ptr<esStyleSheet> m_pSheet;
    WCHAR m_key[kMaxKeyUnits + 1] = {};
};

// The dictionary kinds' icons as an image list, one per type in type order: bitmap 1899's 15 x 15
// cells on screens of up to 100 dpi, else bitmap 2133's 20 x 20 ones; white is the mask.
BOOL epDictKindImages(CImageList& images);

// The columns of a list of dictionaries: name (nameWidth wide), kind and, with state, whether it
// is in use; the manager's list and the exchange dialogs' lists show the same ones.
void epDictListColumns(CListCtrl& list, int nameWidth, bool state);
