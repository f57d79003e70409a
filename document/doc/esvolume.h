#pragma once
// A view's arrangement of the papers on its scrolling surface: one position per paper, in paper
// order, as the page list's view layout hands them over. The volume answers the view's
// questions about it: which papers a viewport shows, where a paper or a half of a twin paper
// lies, which page is active, and how its visual pages (V pages) map to the page list's papers
// (P pages) and displayed pages (G pages).
//
// A V page holds the position's index in bits 0-23 and 0x1000000 for the right half of a twin
// paper; -1 given to an operation means the active V page.
#include <windows.h>
#include <cstddef>
#include <vector>

#include "base/zgeometry.h"
#include "base/znocopy.h"

namespace Gdiplus
{
class Rect;
}
class esDocPage;
class esPageList;
class esRender;
struct tag_EPPAPER;

// Where one paper lies on the surface: its record, its vertical centring in the row, its
// origin on the surface and the row flags (bit 15: the last paper of its row).
struct stg_PAGEPOS
{
    const tag_EPPAPER* pPaper;
    LONG nOffH;
    LONG nOffX;
    LONG nOffY;
    DWORD dwFlags;
};

// The left page of a paper (g its first G page); null when the paper shows only its right half.
esDocPage* GetPaperLeftPage(const tag_EPPAPER* paper, int* g);
// The page of a paper's right half and its G page in g; null for a paper without a right half.
// A right half that belongs to the next page gives that page (g unchanged without one).
esDocPage* GetPaperRightPage(const tag_EPPAPER* paper, int* g);

class esVolume
{
public:
    enum : int
    {
        RIGHT_HALF = 0x1000000,
        INDEX_MASK = 0xFFFFFF,
    };

    esVolume() : m_pPageList(nullptr), m_nActiveVPage(0), m_nFirstPPage(0), m_nCount(0), m_pPositions(nullptr) {}
    // Owns its positions: a copy would free them twice.
    Z_NO_COPY(esVolume);
    virtual ~esVolume() { delete[] m_pPositions; }

    // The page list whose layout the volume shows (borrowed); the layout itself comes with
    // ResetPages.
    void SetPageList(esPageList* list) { m_pPageList = list; }
    esPageList* GetPageList() const { return m_pPageList; }
    // Takes positions over (new[]-allocated); the first P page is the list's paper of the first
    // position's first G page.
    void ResetPages(esPageList* list, stg_PAGEPOS* positions, int count);
    int IsValid() const
    {
        Follow();
        return m_pPositions && m_nCount > 0;
    }
    // Not valid, or the active V page lies beyond the positions.
    int IsInvalid() const { return !IsValid() || (m_nActiveVPage & INDEX_MASK) >= m_nCount; }
    int GetCount() const
    {
        Follow();
        return m_nCount;
    }
    int GetPaperCount() const { return GetCount(); }
    int GetFirstPPage() const { return m_nFirstPPage; }
    // Null at or beyond the count.
    const stg_PAGEPOS* GetPosition(int vpage) const;

    // Scrolls the surface: every position moves by (dx, dy).
    void OffsetPages(long dx, long dy);
    // The row offset of the position (the last one for an index beyond it); 0 without any.
    int GetOffH(int vpage) const;
    // The first and last positions the viewport meets, widened to whole rows.
    void GetVisualRange(const Gdiplus::Rect& view, int& first, int& last) const;
    // The paper record of the position, or null.
    const tag_EPPAPER* GetPaperPage(int vpage) const;
    // onSurface 0: the page in its own client coordinates; else where it lies on the paper.
    void GetPageRect(int vpage, RECT* rect, int onSurface) const;
    // Where the page's client origin lies on the surface; (0, 0) for a V page outside.
    SIZE GetPageOffset(int vpage) const;
    zPoint ToLeftPage(zPoint pt) const;
    zPoint ToRightPage(zPoint pt) const;
    zPoint ToMasterPoint(zPoint pt, int vpage) const;
    int IsEditble(int vpage) const;

    int VPageToPPage(int vpage) const;
    int PPageToVPage(int ppage) const;
    int GPageToVPage(int gpage) const;
    int VPageToGPage(int vpage) const;
    // Clamp a range into the volume; false when it misses it.
    int CheckVPageRange(int& first, int& last) const;
    int CheckGPageRange(int& first, int& last) const;
    // Only the upper bound is tested: a G page before the volume counts as valid.
    int IsValidPage(int gpage) const;

    int GetActiveVPage() const;
    int GetActiveGPage() const { return VPageToGPage(m_nActiveVPage); }
    // Makes the V page's G page the list's active page; false when nothing changed.
    int SetActiveVPage(int vpage);
    // The V page of G page g becomes the active one; the page list is left alone.
    void SetActivePage(int gpage);
    // Follows the page list's active G page.
    void UpdateActiveVPage();
    int GetActivePageNumber() const;
    int GetLocalPageIndex() const;
    void DrawPageMargins(esRender* render) const;

private:
    // The positions point into the page list's paper array, which a layout not made through
    // the document may have moved or shortened since ResetPages: they are pointed at the
    // papers of their indexes again, and those past the array's end are dropped.
    void Follow() const;
    int PageMode() const;
    // The G page of the right half of a full twin paper.
    static int RightGPage(const tag_EPPAPER* paper);
    // A position's paper rectangle on the surface.
    RECT SurfaceRect(int index) const;

    // Borrowed.
    esPageList* m_pPageList;
    int m_nActiveVPage;
    int m_nFirstPPage;
    mutable int m_nCount;
    stg_PAGEPOS* m_pPositions;
    // Each position's index in the page list's paper array (-1 for a paper outside it), and
    // the array as it was when they were taken.
    mutable std::vector<int> m_paperIndex;
    mutable const tag_EPPAPER* m_pPaperBase = nullptr;
    mutable size_t m_nPaperTotal = 0;
};
