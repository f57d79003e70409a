#pragma once
// The table and question objects that stand in text: blanks, small templates, words, choices,
// embedded objects and the anchors of tables and floating canvases. Each has its type code, by
// which stored text creates it, and its identity; their content comes with the tables area.
#include "document/text/eschrobj.h"

class esDataTable;
class esBaseDoc;
class esAutoTextItem;
class esCanvasRow;

// Fill-in blank (type 16).
class esBlankBox : public esCharEx
{
public:
    esBlankBox() { m_wType = 16; }
    ES_TEXT_IDENTITY(esBlankBox)

    // The size is the flags word's bits 0-9, in tenths of the font height (0 to 1000). One
    // step wider (5, from the larger of the size and the laid-out size) or narrower (not below
    // 0); the old flags word goes into the open history. 0 when the size stays.
    BOOL GrowSize();
    BOOL ShrinkSize();
    WORD GetSize() const { return m_wStyle & 0x3FF; }

    // The width the last layout chose, in tenths of the font height; never stored.
    WORD m_wLaidSize = 0;

private:
    BOOL SetSize(WORD size);
};

// Circled character (type 31).
class esTmplCirceld : public esTextItem
{
public:
    esTmplCirceld() { m_wType = 31; }
    ES_TEXT_IDENTITY(esTmplCirceld)
};

// One-character superscript (type 33).
class esTmplSuper : public esTextItem
{
public:
    esTmplSuper() { m_wType = 33; }
    ES_TEXT_IDENTITY(esTmplSuper)
};

// Accents over a character (type 34).
class esTmplAcc : public esTextItem
{
public:
    esTmplAcc() { m_wType = 34; }
    ES_TEXT_IDENTITY(esTmplAcc)
};

// Word (type 35).
class esWordObj : public esCharEx
{
public:
    esWordObj() { m_wType = 35; }
    ES_TEXT_IDENTITY(esWordObj)
};

// Automatic text (type 36): a document value, by its code, shown in the text. The document's
// registry refreshes it; deleting it takes it out of the registry.
class esAutoText : public esCharEx
{
public:
    esAutoText() { m_wType = 36; }
    explicit esAutoText(WORD code) : esAutoText() { m_wCode = code; }
    esAutoText(const esAutoText&) = delete;
    esAutoText& operator=(const esAutoText&) = delete;
    ~esAutoText() override;
    ES_TEXT_IDENTITY(esAutoText)

    // Takes the value of its code from the document; 1 (and marked modified) when it changed.
    int UpdateText(esBaseDoc* doc);

    WORD m_wCode = 0;
    zwstr m_strText;
    // Borrowed: the registry's item, cleared when the item is removed.
    esAutoTextItem* m_pItem = nullptr;
};

// Private character (type 37).
class esPrivateChar : public esCharEx
{
public:
    esPrivateChar() { m_wType = 37; }
    ES_TEXT_IDENTITY(esPrivateChar)
};

// Choice box of a question (type 38).
class esChoiBox : public esCharEx
{
public:
    esChoiBox() { m_wType = 38; }
    ES_TEXT_IDENTITY(esChoiBox)
};

// One choice of a question (type 39).
class esChoice : public esCharEx
{
public:
    esChoice() { m_wType = 39; }
    ES_TEXT_IDENTITY(esChoice)
};

// Embedded object (type 64).
class esEmbedder : public esCharEx
{
public:
    esEmbedder() { m_wType = 64; }
    ES_TEXT_IDENTITY(esEmbedder)
};

// Anchor of a floating canvas (type 129). Layout gives it the row that places its canvas; the
// anchor owns that row.
class esCvsAnchor : public esChrObj
{
public:
    esCvsAnchor() : m_pRow(nullptr) { m_wType = 129; }
    ~esCvsAnchor() override;
    ES_TEXT_IDENTITY(esCvsAnchor)

    esCanvasRow* GetCanvasRow() const { return m_pRow; }
    // Takes the row over; a previous one is deleted (a column that still lists it must have
    // dropped it first).
    void SetRow(esCanvasRow* row);

private:
    esCanvasRow* m_pRow;
};

// Anchor of a table in text (type 80; stored text may name it by the older code 128).
class esTableAnchor : public esChrObj
{
public:
    esTableAnchor() : m_pTable(nullptr) { m_wType = 80; }
    ES_TEXT_IDENTITY(esTableAnchor)

    // The anchored table; null while none is attached. Borrowed.
    esDataTable* GetTable() const { return m_pTable; }
    // Attaches the table, which takes the anchor as its parent; the table stays the caller's.
    void SetTable(esDataTable* table);

protected:
    esDataTable* m_pTable;
};
