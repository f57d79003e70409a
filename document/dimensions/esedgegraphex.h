#pragma once
// Working copies of an edge style's drawing: each paragraph's edge copies the points (and fill)
// so that it can stretch them at the style's cut-in positions without touching the style. The
// point count, types, intervals and outline always come from the stored shape (the owner).
#include <windows.h>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/dimensions/esedgegraph.h"

class esBrush;
class esRender;
class elfPage;
class elfSubject;

class etGraphEx
{
public:
    explicit etGraphEx(etGraph* owner) : m_pOwner(owner) {}
    Z_NO_COPY(etGraphEx);
    virtual ~etGraphEx() = default;

    // Back to the owner's points (and a fresh copy of its fill).
    virtual void Reset() = 0;
    virtual void Draw(esRender* render) = 0;
    // Adds dx to every x.
    virtual void Offset(int dx) = 0;
    virtual void UpdateFillRect() = 0;
    // offsets[k] is the shift of interval k.
    virtual void CutinSpace(const int* offsets) = 0;
    virtual zRect RecalcRect() = 0;
    // Loads into the play scene under subject: the outline (at least 40 wide) and fill of a
    // path, nothing for a shape with neither.
    virtual void Load(elfPage* page, elfSubject* subject) = 0;

    etGraph* GetOwner() const { return m_pOwner; }
    etGraphEx* next() const { return m_pNext; }

    etGraphEx* m_pNext = nullptr;

protected:
    // Not owned.
    etGraph* m_pOwner;
};

// Declares in a working-copy class every answer to etGraphEx (shapes and groups give them all).
#define ET_GRAPHEX_OVERRIDES                                                                                 \
    void Reset() override;                                                                                   \
    void Draw(esRender* render) override;                                                                    \
    void Offset(int dx) override;                                                                            \
    void UpdateFillRect() override;                                                                          \
    void CutinSpace(const int* offsets) override;                                                            \
    zRect RecalcRect() override;                                                                             \
    void Load(elfPage* page, elfSubject* subject) override

class etShapeEx : public etGraphEx
{
public:
    // Copies the owner's points and fill.
    explicit etShapeEx(etShape* owner);
    ~etShapeEx() override;

    // CutinSpace: points of a non-zero interval k move by offsets[k]; nothing without the owner's intervals.
    ET_GRAPHEX_OVERRIDES;

    const std::vector<POINT>& GetPoints() const { return m_points; }

private:
    etShape* Shape() const { return static_cast<etShape*>(m_pOwner); }

    // Owned; a copy of the owner's, or null.
    esBrush* m_pBrush = nullptr;
    std::vector<POINT> m_points;
};

class etGroupEx : public etGraphEx
{
public:
    // The working copies of the owner's children when an owner is given.
    explicit etGroupEx(etGroup* owner = nullptr);
    ~etGroupEx() override;

    // Offset: each child, then the rectangle.
    // CutinSpace: a group moves as a whole by the offset of its owner's interval.
    // RecalcRect: the union of the children's, kept as GetRect.
    ET_GRAPHEX_OVERRIDES;

    // Adds the working copies of group's children in order.
    void LoadFrom(etGroup* group);
    // Takes the copy over and adds it at the tail.
    void AddGraphics(etGraphEx* graphic);
    void RemoveAllGraphics();
    const zRect& GetRect() const { return m_rcBound; }
    etGraphEx* GetHead() const { return m_pHead; }

protected:
    // Each child stretches itself (the edge's own part).
    void CutinChildren(const int* offsets);

    zRect m_rcBound;

private:
    etGraphEx* m_pHead = nullptr;
    etGraphEx* m_pTail = nullptr;
};
