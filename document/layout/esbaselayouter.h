#pragma once
// The root of the layout drivers (esBaseLayouter): what a column item asks of the flow that owns
// it. The item gets its successor from here (created on demand by the concrete driver), the note
// table of a flow that collects notes, and the entire height, the height a flow may use
// (0: no such limit).
//
// The drivers that lay out text (esLayouter and its main and note flows) and the table unit
// derive from it; identity follows zObject: isOf and isKindOf compare with the class names
// "esBaseLayouter", "esLayouter", "esMainLayouter", "esNoteLayouter" and "esTableUnit".
#include <windows.h>
#include "base/znocopy.h"
#include "base/zobject.h"

class esColumnItem;
class esLayoutInfo;
class esNoteTable;
class esStyleSheet;

class esBaseLayouter : public zObject
{
public:
    esBaseLayouter() : m_nEntireHeight(0) {}
    // A driver holds the state of one flow on the stack: never copied.
    Z_NO_COPY(esBaseLayouter);
    ~esBaseLayouter() override {}

    static const WCHAR class_name[];
    static const WCHAR* ID() { return class_name; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The item that follows item (created on demand); with newPage the first item of the next
    // page. Borrowed: the driver owns its items.
    virtual esColumnItem* GetNextColumn(esColumnItem* item, int newPage) = 0;
    // The table that receives the notes of this flow; null for flows without notes.
    virtual esNoteTable* GetNoteTable() const { return nullptr; }

    // What the run shares (page height, sheet); borrowed, null for a flow without one.
    virtual esLayoutInfo* GetLayoutInfo() const { return nullptr; }
    virtual esStyleSheet* GetStyleSheet() const { return nullptr; }

    // 1 for the drivers of text boxes and page cells, the only flows that place notes.
    int IsMainLayouter() const;

    int GetEntireHeight() const { return m_nEntireHeight; }
    // Stores a new height; the old one.
    int SetEntireHeight(int height)
    {
        const int old = m_nEntireHeight;
        m_nEntireHeight = height;
        return old;
    }

protected:
    int m_nEntireHeight;
};
