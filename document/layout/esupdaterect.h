#pragma once
// The dirty area of an edit (esUpdateRect): one rectangle on the page the view shows (the base
// page) and a range of further global pages that must be repainted whole. Edit commands, the
// caret, selections and tables add to it; the view reads it afterwards. It only collects: it
// never draws or invalidates anything itself.
//
// Page numbers passed in are relative to the page offset, so that a caller can name the pages
// of a text page or a top table by their own index; a negative page means the base page.
//
// The record owns its rectangle: each copy has its own, and both the copy constructor and
// assignment duplicate it, so that destroying two copies frees each rectangle once.
#include <windows.h>
#include "base/zgeometry.h"

class esObject;

class esTopTable;
namespace Gdiplus
{
class Matrix;
}

class esUpdateRect
{
public:
    // Base page, first page, last page and page offset all become basePage; no rectangle. The
    // second argument is accepted for the callers' sake and ignored.
    esUpdateRect(int basePage, int);
    esUpdateRect(const esUpdateRect& other);
    esUpdateRect& operator=(const esUpdateRect& other);
    ~esUpdateRect();

    // The dirty rectangle on the base page, or null while nothing was added there. Owned by the
    // record.
    RECT* GetBounding() const { return m_pRect; }
    int GetStartGPage() const { return m_nFirstPage; }
    int GetEndGPage() const { return m_nLastPage; }
    int GetBasePage() const { return m_nBasePage; }
    int GetPageOffset() const { return m_nPageOffset; }

    // Frees the rectangle and folds the page range back onto the base page; the offset stays.
    void SetEmpty();
    // A negative offset means the base page.
    void SetPageOffset(int offset);
    // The offset of the page that holds topTable (a page's table), else the base page.
    void SetPageOffsetOf(const esObject* topTable);
    // 1 when page (after the offset) is the base page, so that the caller may add its rectangle;
    // 0 when it is another page, which then joins the range.
    int UnionPage(int page);
    // Adds rect when page is the base page (1); else only records the page (0).
    int UnionRect(int page, const RECT* rect);
    // rect in the coordinates of a top table, split into its page sections; the page offset must
    // be the global index of the table's first page. 0 when the table is not on a document page.
    int UnionTopRect(zRect rect, esTopTable* table);
    void Offset(int dx, int dy);
    // Grows the rectangle by dx left and right and by dy top and bottom.
    void InflateRectSize(int dx, int dy);
    // The rectangle becomes the bounding box of its four corners mapped through the matrix.
    void TransformRect(Gdiplus::Matrix* matrix);

    // Win32's union of two rectangles: an empty one adds nothing, two empty ones give the empty
    // rectangle.
    static void UnionOf(RECT& into, const RECT& other);

    // The base page must be repainted whole (marks drawn outside the rows moved with the text);
    // kept until SetEmpty.
    void SetFullRedraw() { m_bFullRedraw = 1; }
    int IsFullRedraw() const { return m_bFullRedraw; }

private:
    // Owned; null = nothing on the base page yet.
    RECT* m_pRect;
    int m_nBasePage;
    int m_nFirstPage;
    int m_nLastPage;
    int m_nPageOffset;
    int m_bFullRedraw = 0;
};
