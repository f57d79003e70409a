#pragma once
// The bookmarks a page meets while it draws, collected so that they can be drawn over
// everything else once the page is done (a bookmark flag must not vanish under a fill or a
// canvas drawn after its line).
#include <windows.h>

#include <vector>

class esRender;
class esTmplBookMark;

class esMarkArray
{
public:
    esMarkArray() = default;

    // A placed bookmark, once; at pos in the coordinates the page draws in (its foot).
    void Add(esTmplBookMark* mark, POINT pos);
    int GetCount() const { return (int)m_marks.size(); }
    esTmplBookMark* GetAt(int i) const { return m_marks[(size_t)i].mark; }
    POINT GetPos(int i) const { return m_marks[(size_t)i].pos; }
    void RemoveAll() { m_marks.clear(); }

    // Each mark's flag, filled and outlined; a mark without a shape draws nothing.
    void Draw(esRender* render) const;

private:
    struct Entry
    {
        esTmplBookMark* mark;
        POINT pos;
    };
    // The marks are borrowed from their lines.
    std::vector<Entry> m_marks;
};
