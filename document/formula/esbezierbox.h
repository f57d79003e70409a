#pragma once
// The decoration of a formula template (esBezierBox): a list of drawable items (esExtraItem) that
// the template builds when it lays itself out (fraction rules, radical signs, stretched glyphs)
// and later draws at its position in the editor or loads into the slideshow scene.
//
// Coordinates are the template's logical units. New items go to the head, so the list runs from
// the newest item to the oldest. The box owns its items and deletes them with it; the template
// owns the box, drops it before every layout and in its destructor. Neither is copyable.
//
// This share holds the point items: a polyline (or, with a size below 1, a filled polygon)
// whose line width follows the formula font's height: height / 25 in the editor, height / 20 in
// the slideshow, where the scene's pens are thinner. Only the first 30 points of an item are
// drawn or loaded: the drawing code moves them through a fixed buffer of that size.
#include <windows.h>
#include <gdiplus.h>

class esFont;
class esRender;
class elfPage;
class elfSubject;

// Scene resources a subject already holds while a box loads into it, passed from item to item.
enum : WORD
{
    ES_EXTRA_HAS_FONT = 1,
    ES_EXTRA_HAS_PEN = 2,
    ES_EXTRA_HAS_BRUSH = 4,
};

class esExtraItem
{
public:
    // A point item: the points as given, the identity transform and no clip; the size is taken
    // as its absolute value.
    esExtraItem(int size, const POINT* points, int count);
    esExtraItem(const esExtraItem&) = delete;
    esExtraItem& operator=(const esExtraItem&) = delete;
    virtual ~esExtraItem();

    // Loads the item moved by (x, y) into the subject; state says which resources the subject
    // holds (ES_EXTRA_HAS_*), the answer what the next item may rely on.
    virtual WORD Load(elfPage* page, elfSubject* subject, float x, float y, esFont* font, WORD state);
    // Draws the item moved by (x, y) in the render's colour for the font.
    virtual void Draw(esRender* render, float x, float y, esFont* font);

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nSize; }
    const Gdiplus::PointF* GetPoints() const { return m_pPoints; }
    esExtraItem* GetNext() const { return m_pNext; }

    // The most points drawn or loaded of one item.
    static constexpr int kMaxPoints = 30;

private:
    friend class esBezierBox;

    // Owned.
    Gdiplus::PointF* m_pPoints;
    int m_nCount;
    int m_nSize;
    // Owned by the box, not by the item.
    esExtraItem* m_pNext;
};

class esBezierBox
{
public:
    esBezierBox() : m_pHead(nullptr) {}
    esBezierBox(const esBezierBox&) = delete;
    esBezierBox& operator=(const esBezierBox&) = delete;
    ~esBezierBox();

    // A point item at the head of the list.
    void AddPointItem(int size, const POINT* points, int count);
    // A straight two-point item, sized for the font's height (100 without a font).
    void AddLineItem(esFont* font, int x0, int y0, int x1, int y1);

    // Every item, in list order.
    void DrawItems(esRender* render, float x, float y, esFont* font);
    // Every item, in list order, the resource state passed on from 0.
    void LoadItems(elfPage* page, elfSubject* subject, float x, float y, esFont* font);

    // The newest item; null for an empty box.
    esExtraItem* GetHead() const { return m_pHead; }
    int GetItemCount() const;

private:
    void Push(esExtraItem* item);

    // Owned, with the whole chain behind it.
    esExtraItem* m_pHead;
};
