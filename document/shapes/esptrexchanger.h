#pragma once
// Exchange numbers: shapes that point at other shapes of the same canvas (controls, connectors)
// cannot store or copy pointers, so while a container stores, reads or copies its shapes every
// shape and every segment gets a 16-bit number (0xFFFF: none), the pointing objects keep numbers,
// and an exchanger turns the numbers back into objects once all of them exist.
//
// Numbering order is the sibling chain from the first shape: a shape takes one number and then
// its segment one, a path one per segment in path order. The exchanger lives for one operation:
// it collects the shapes in that same order (null for one the reader dropped, which keeps the
// place of the shape and of one segment), builds its table once and answers look-ups.
#include <windows.h>

#include <vector>
#include "base/znocopy.h"

class esShapeBase;
class esGraphObject;
class esStyleSheet;
class esUndo;

class esPtrExchanger
{
public:
    esPtrExchanger() = default;
    Z_NO_COPY(esPtrExchanger);

    // Numbers first and every shape after it; the number of shapes.
    static DWORD SetObjNumber(esShapeBase* first);
    // Numbers only the shapes whose selection state equals key, collecting their styles into
    // the sheet; the others and their segments get 0xFFFF. The number of shapes numbered.
    static DWORD SetObjNumber(esShapeBase* first, esStyleSheet* sheet, int key);

    // The next shape in numbering order (borrowed); null for a dropped one.
    void Add(esShapeBase* shape) { m_items.push_back(shape); }
    int GetSize() const { return (int)m_items.size(); }
    // Builds the table of objects by number, but only when a control or connector shape is
    // among the items: nothing else points. The pointing shapes take their targets from it
    // through GetObj.
    void SwapIndexToPtr(esStyleSheet* sheet, esUndo* undo);
    // The object of the number; null without a table or past its end.
    esGraphObject* GetObj(DWORD number) const;

protected:
    // The shape takes counter, its segments the following numbers.
    static void MarkIndex(esShapeBase* shape, WORD& counter);
    // 0xFFFF on the shape and its segments.
    static void DisableIndex(esShapeBase* shape);

private:
    std::vector<esShapeBase*> m_items;
    std::vector<esGraphObject*> m_table;
};
