#pragma once
// A view's arrangement of the papers on its scrolling surface: one position per paper, in paper
// order, as the page list's view layout hands them over. This share holds the positions and the
// conversions the layout needs; the view's own questions join with the views.
#include <windows.h>

class esPageList;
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

class esVolume
{
public:
    esVolume() : m_pPageList(nullptr), m_nActiveVPage(0), m_nFirstPPage(0), m_nCount(0), m_pPositions(nullptr) {}
    // Owns its positions.
    esVolume(const esVolume&) = delete;
    esVolume& operator=(const esVolume&) = delete;
    virtual ~esVolume() { delete[] m_pPositions; }

    // Takes positions over (new[]-allocated); the first P page is the list's paper of the first
    // position's first G page.
    void ResetPages(esPageList* list, stg_PAGEPOS* positions, int count);
    int IsValid() const { return m_pPositions && m_nCount > 0; }
    int GetCount() const { return m_nCount; }
    int GetFirstPPage() const { return m_nFirstPPage; }
    // Null at or beyond the count.
    const stg_PAGEPOS* GetPosition(int vpage) const;

private:
    // Borrowed.
    esPageList* m_pPageList;
    int m_nActiveVPage;
    int m_nFirstPPage;
    int m_nCount;
    stg_PAGEPOS* m_pPositions;
};
