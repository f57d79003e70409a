#pragma once
// The least of the table family that editing stands on until the tables area brings the rest:
// esTable (the common base of the tables in the object tree) and esTopTable (the body table of
// a text page, one continuous coordinate space cut into page sections of one height).
//
// Only what carets, update rectangles and selections read is here: type codes and the page
// sections. Cells, layout, drawing and the table in text come with the tables area.
#include <windows.h>
#include "document/text/estextobj.h"

// Type codes of the family.
enum : WORD
{
    ES_TYPE_TOPTABLE = 896,
};

class esTable : public esTextObj
{
public:
    esTable() {}
    // A table owns its cells: copies go through CopyFrom.
    esTable(const esTable&) = delete;
    esTable& operator=(const esTable&) = delete;
    ES_TEXT_IDENTITY(esTable)
};

class esTopTable : public esTable
{
public:
    esTopTable() : m_nPageCount(1), m_nPageHeight(0) { m_wType = ES_TYPE_TOPTABLE; }
    ES_TEXT_IDENTITY(esTopTable)

    // Page sections the table runs over; at least 1.
    int GetPageCount() const { return m_nPageCount; }
    void SetPageCount(int count) { m_nPageCount = count > 0 ? count : 1; }
    // The height of one page section, in logical units.
    int GetPageHeight() const { return m_nPageHeight; }
    void SetPageHeight(int height) { m_nPageHeight = height; }
    // The section index of a global page: the page minus the first global page of the page that
    // holds the table; -1 outside the table's sections or without such a page.
    int GetLocalPage(int globalPage) const;

private:
    int m_nPageCount;
    int m_nPageHeight;
};
