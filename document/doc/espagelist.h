#pragma once
// The page list of a document: its page mode and its pages in order. This share holds the mode
// word and the stream; no page class exists yet, so the list is empty and a stream that holds
// a page is refused as unreadable (never read short: a shortened document would later be
// saved over the whole file).
#include <windows.h>
#include "document/core/esobject.h"

class esBaseDoc;

class esPageList : public esUnitObject
{
public:
    // The document is borrowed: it owns the list.
    explicit esPageList(esBaseDoc* doc);
    esPageList(const esPageList&) = delete;
    esPageList& operator=(const esPageList&) = delete;

    // WORD mode word, WORD page count, then the pages, each led by its type code. A page code
    // that makes no page raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    int GetCount() const { return 0; }
    // Null: the list holds no page.
    esObject* GetFirstPage() const { return nullptr; }
    // The page being edited; null: the list holds no page.
    esObject* GetActivePage() const { return nullptr; }
    // A page of the kind (0x2001 text, 0x2002 graphic, 0x2010 drawing, 0x2040 OLE...), or null
    // for a kind the list cannot make; the caller owns it.
    esObject* MakeDocPage(WORD kind);

    // 0 writing, 1 fixed canvas, 2 header, 3 footer, 4 format page, 8 background page.
    WORD m_wMode;

protected:
    friend class esBaseDoc;
    // Reads another document's page-list stream into this list after the active page; nothing
    // without an active page.
    void SerializeForInsert(zArchive& ar, esStyleSheet* sheet);
};
