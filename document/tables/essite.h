#pragma once
// An end of a selection (esSite): a text position that selection items and cell ranges keep at
// both ends, with the owner tests those items need. A site without a line is (null, 0, 2).
#include <windows.h>
#include "document/text/epos.h"

class esCell;
class esObject;
class esTable;
class esTextLine;
class esUndo;
class zArchive;

class esSite : public ePos
{
public:
    esSite() { Store(nullptr, 0, ES_TRIM_NORMAL); }
    // Normalised through ePos::Reset.
    esSite(esTextLine* line, int index, eTrim trim) : ePos(line, index, trim) {}
    esSite(const esSite& other) : ePos(other) {}
    explicit esSite(const ePos& pos) : ePos(pos) {}
    esSite& operator=(const esSite& other)
    {
        ePos::operator=(other);
        return *this;
    }
    esSite& operator=(const ePos& other)
    {
        ePos::operator=(other);
        return *this;
    }
    ~esSite() override {}

    // Storing: the position record; loading: the record with its line found in the undo history,
    // the index bounded by that line. The history comes first, unlike the caret's.
    void Serialize(esUndo* undo, zArchive& ar);
    // -1, 0 or 1 in document order.
    static int Compre(const esSite& a, const esSite& b) { return ePos::CompreEx(a, b); }
    // 1 when the site's line lies directly in box.
    int IsBoxOwner(const esObject* box) const;
    // 1 when the site's line lies in a box (cell) directly in table.
    int IsTableOwner(const esObject* table) const;
    // The cell of table on the site's path, null without a line or when the child of table
    // there is no cell.
    esCell* GetCell(const esTable* table) const;
    // The ordinal of the line in its box, ordering sites on different lines; 0 without a line.
    UINT lineIndex() const;
};
