#pragma once
// The paragraph-run collector of the selector's EnumParaLines: per box of lines a sorted list of
// disjoint runs of paragraphs (esLineRgList of esLineRg), runs merged when they overlap, and with
// the adjacent flag also when they touch. Runs compare their lines by ordinal (m_nOrder).
//
// The collector owns the lists, the lists own their runs; lines and boxes are borrowed.
#include <windows.h>
#include "base/zarray.h"
#include "base/zlist.h"
#include "base/znocopy.h"
#include "base/ztypedmap.h"

class esLineBox;
class esTextLine;

class esLineRg : public zItem<esLineRg>
{
public:
    esLineRg(esTextLine* first, esTextLine* last) : m_pFirst(first), m_pLast(last) {}
    UINT FirstOrder() const;
    UINT LastOrder() const;
    // Widens over other when the two overlap (or touch, d = 1); 1 when merged.
    int Merge(esTextLine* first, esTextLine* last, int d);

    // Borrowed.
    esTextLine* m_pFirst;
    esTextLine* m_pLast;
};

class esLineRgList : public zList<esLineRg>
{
public:
    explicit esLineRgList(esLineBox* box) : m_pBox(box) {}
    // Adds the run [first, last], merging it into the runs it meets (d = 1: also those it
    // touches), the previous run following a widened one.
    void Add(esTextLine* first, esTextLine* last, int d);
    esLineBox* GetBox() const { return m_pBox; }

private:
    // Borrowed: the map key.
    esLineBox* m_pBox;
};

class esLineRgCollector
{
public:
    explicit esLineRgCollector(int adjacent) : m_nAdjacent(adjacent ? 1 : 0) {}
    Z_NO_COPY(esLineRgCollector);
    ~esLineRgCollector();
    // The run goes to the list of box (made on first use).
    void Add(esLineBox* box, esTextLine* first, esTextLine* last);
    // In creation order; borrowed.
    unsigned GetCount() const { return m_lists.GetCount(); }
    esLineRgList* GetAt(unsigned i) const { return m_lists[i]; }

private:
    int m_nAdjacent;
    zArray<esLineRgList*> m_lists;
    zTypedMap<esLineBox*, esLineRgList*> m_map;
};
