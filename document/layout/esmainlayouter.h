#pragma once
// The flows that collect and lay out notes. esMainLayouter is the driver of text boxes and page
// cells: the flows whose rows may carry note references, and the only ones that place notes
// under their columns. It offers the note table of the page table it lays out (none for a text
// box or any other table). esNoteLayouter lays out the paragraphs of one note box in a single
// item under the column item that holds the note's reference: an item without height, so every
// line of a note fits and the flow never moves on.
//
// This share holds what the notes need of the two flows; the page and column advance, balancing
// and the flow extent of the main flow come with the page-flow unit (drivers that derive from
// esMainLayouter answer GetNextColumn themselves).
#include "document/layout/eslayouter.h"

class esNoteTable;

class esMainLayouter : public esLayouter
{
public:
    // The note table is the page table's when the table is one (borrowed); else none.
    esMainLayouter(esLayoutInfo* info, esTable* table);
    // The layout that met the notes is over: the note table is current again.
    ~esMainLayouter() override;

    static const WCHAR classid_esMainLayouter[];
    static const WCHAR* ID() { return classid_esMainLayouter; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    esNoteTable* GetNoteTable() const override { return m_pNoteTable; }
    // A page flow that lays out a page table's cells without the table's grid names the table's
    // note table here (borrowed).
    void SetNoteTable(esNoteTable* table) { m_pNoteTable = table; }

private:
    esNoteTable* m_pNoteTable;
};

class esNoteLayouter : public esLayouter
{
public:
    // The sheet and layout record are the host's flow's; one item from the host indented by the
    // note style's indent becomes current. The host is borrowed.
    explicit esNoteLayouter(esColumnItem* host);

    static const WCHAR classid_esNoteLayouter[];
    static const WCHAR* ID() { return classid_esNoteLayouter; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A note never breaks: the item goes on.
    esColumnItem* GetNextColumn(esColumnItem* item, int) override { return item; }
    esNoteTable* GetNoteTable() const override { return nullptr; }
    esColumnItem* GetHost() const { return m_pHost; }

private:
    esColumnItem* m_pHost;
};
