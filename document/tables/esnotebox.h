#pragma once
// The box that holds one note's text under a column (esNoteBox), as the column items see it: its
// number (0 while not yet placed) and the chain of main columns its text was laid out into. The
// note text, its own layout and its drawing come with the boxes' own unit.
#include <windows.h>

class esMainColumn;

class esNoteBox
{
public:
    esNoteBox() : m_wNoteNumber(0), m_pFirstColumn(nullptr), m_pLastColumn(nullptr) {}
    // A note is one object of its document: never copied.
    esNoteBox(const esNoteBox&) = delete;
    esNoteBox& operator=(const esNoteBox&) = delete;
    // Deletes its columns.
    virtual ~esNoteBox();

    // 0: not yet placed in this layout.
    WORD GetNoteNumber() const { return m_wNoteNumber; }
    void SetNoteNumber(WORD number) { m_wNoteNumber = number; }
    // Forgets its place, so that the next layout numbers and places it again.
    void ResetNote() { m_wNoteNumber = 0; }
    esMainColumn* GetFirstColumn() const { return m_pFirstColumn; }
    esMainColumn* GetLastColumn() const { return m_pLastColumn; }
    // Takes the column over, chained after the last one.
    void AppendColumn(esMainColumn* column);

private:
    WORD m_wNoteNumber;
    // Owned chain through the columns' next links.
    esMainColumn* m_pFirstColumn;
    esMainColumn* m_pLastColumn;
};
