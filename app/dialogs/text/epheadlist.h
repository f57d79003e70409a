#pragma once
// One collection of paragraph tags for the tag dialog's list pages: the document's (the tags its
// paragraphs carry and the sheet's automatic-tag table) or the predefined ones of the global
// sheet. Entries are only marked while the dialog runs; Apply writes the marks into the sheets.
#include <windows.h>

#include <vector>
#include "base/znocopy.h"

class esBultStyle;
class esStyleSheet;

// Entry flags: bits 0-1 the kind.
enum : WORD
{
    ES_HEAD_KIND_NORMAL = 0,
    ES_HEAD_KIND_AUTO = 1,
    ES_HEAD_KIND_EXTERNAL = 2,
    ES_HEAD_KIND_MASK = 0x03,
    ES_HEAD_PREDEFINED = 0x08,
    ES_HEAD_DELETED = 0x10,
    ES_HEAD_ADDED = 0x20,
};

// The key of a predefined tag (it belongs to no paragraph kind).
constexpr WORD ES_HEAD_KEY_PREDEFINED = 0xFFFF;

struct ESHEADER
{
    // The paragraph kind (ESCOMPOS::feature) of an automatic tag.
    WORD key = 0;
    WORD flags = 0;
    // Owned by the entry when its index is 0xFFFF (in no sheet), else the sheet's.
    esBultStyle* style = nullptr;
    // Whether the entry owns its style, decided when it was added: a sheet's style may be gone
    // (the global sheet set up again) by the time the list goes.
    bool owned = false;
};

class epHeadList
{
public:
    // Over a document's sheet; null: the predefined tags of the global sheet.
    explicit epHeadList(esStyleSheet* sheet);
    ~epHeadList();
    Z_NO_COPY(epHeadList);

    int GetCount() const { return (int)m_entries.size(); }
    // An empty entry without style for an index outside the list.
    ESHEADER GetAt(int index) const;
    ESHEADER* GetEntry(int index);
    BOOL IsDocumentList() const { return m_bDocument; }
    esStyleSheet* GetSheet() const { return m_pSheet; }

    // Takes style (owned when in no sheet). An entry of the key with an equal style takes flags
    // and the given style is dropped: the result is that entry's index when it had been deleted,
    // else -1. Otherwise a new entry: its index.
    int AddOrUpdate(WORD key, esBultStyle* style, WORD flags);
    // Marks 0x08 every entry equal to style under the entry's code (style's code is changed).
    void MarkEqual(esBultStyle* style);
    // Writes the marks into the sheet: the automatic-tag table of a document list, the
    // predefined list of the global sheet. TRUE when that changed.
    BOOL Apply();

private:
    void CollectDocumentTags();

    BOOL m_bDocument;
    esStyleSheet* m_pSheet;
    // The global sheet's generation the predefined list was built from.
    unsigned m_nGeneration = 0;
    std::vector<ESHEADER> m_entries;
};
