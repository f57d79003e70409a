#pragma once
// Owners of shapes: the generic container (esContainer, which the canvas is) and the
// free-standing shape box (esShapeBox: a page's ink traces, a library symbol, a group handed to
// the scene).
//
// A container owns its children, linked in drawing order through the children's own links, and
// makes them by type code when it reads them. A code that names no shape kind is damage (the
// memory exception) rather than something to skip.
//
// A shape box's record: the box rectangle (16 bytes, ignored on reading), the DWORD child count
// and each child's own record, which begins with its WORD type code. A read box is moved so that
// its content starts at the origin; a count the bytes left cannot hold, an unknown child code or
// a truncated child raises the memory exception, and the children read before it stay.
#include <windows.h>

#include "base/znocopy.h"
#include "document/core/esobject.h"
#include "document/shapes/esshapebase.h"

namespace eg_gui
{
class GDC;
}
template <class N> struct zLinks;
class esRender;
class esSegList;
class esShapePath;
class elfPage;
class elfSubject;

class esContainer : public esGraphObject
{
public:
    esContainer();
    // Destroys the children.
    ~esContainer() override;
    Z_NO_COPY(esContainer);

    ZOBJECT_IDENTITY_DECL(esContainer);

    void CollectStyles(esStyleSheet* sheet) const override;
    // Every child in order; a child that answers nonzero marks the container modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Children by type code: group (0x3008), line (0x3109), arrow (0x320B), path (0x330F), OLE
    // (0x3700), holder (0x3908), connector (0x3A03), control (0x3A08) and dimension (0x3E00)
    // shapes; any other code raises the memory exception.
    esObject* CreateObject(WORD type) const override;
    // Takes a shape (owned from now on) before other (at the end when null), or with after set
    // after other (in front when null).
    void Insert(esObject* obj, esObject* other, int after) override;
    // The union of the ordinary children's solid rectangles; the control shapes' union only when
    // there is no ordinary child; empty without children.
    void RecalcLayout() override;

    // Destroys every child, walking from the first.
    void RemoveAllItems();
    // Appends path (a new empty one when null, with a new empty list) as the last child and
    // answers its first list for the caller to fill, reversed first when reverse is set.
    esSegList* add_path(esShapePath* path, int reverse);
    // Takes the last (last set) or first child out and answers it when it is a path; else null
    // and nothing changes. The caller owns the answer.
    esShapePath* get_path(int last);
    esShapeBase* GetFirstChild() const { return m_pFirst; }
    esShapeBase* GetLastChild() const { return m_pLast; }
    int GetChildCount() const;

protected:
    // Links shape behind the last child (in front of the first) and becomes its owner.
    void LinkLast(esShapeBase* shape);
    void LinkFirst(esShapeBase* shape);
    // Takes shape out of the list (it stays alive).
    void Unlink(esShapeBase* shape);

    friend class esShapeBase;
    esShapeBase* m_pFirst;
    esShapeBase* m_pLast;

private:
    // The links of the children, first to last.
    zLinks<esShapeBase> Children();
};

class esShapeBox : public esContainer
{
public:
    esShapeBox() = default;

    ZOBJECT_IDENTITY_DECL(esShapeBox);

    // The box rectangle (ignored on reading), the child count and each child's own record; the
    // children get the flags with bit 2. A read box is moved to start at the origin.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Every child but the control shapes, between a pushed and popped draw point.
    virtual void Draw(esRender* render);

    // Appends the shape as the last child.
    void AddItem(esShapeBase* shape);
    // Every child moves by (dx, dy), without undo.
    void Move(int dx, int dy);
    // The whole box scaled into target (device pixels) of dc and centred in it: a library
    // symbol's preview. byHeight fits the height alone (wideCell: a cell twice as wide as high)
    // and keeps the content at the left. Nothing for a box under 100 units both ways, for an
    // empty target, or where no scale results.
    void OnDraw(eg_gui::GDC* dc, RECT* target, esStyleSheet* sheet, int wideCell, int byHeight);
    // The children whose solid rectangles the render can see draw themselves, in order.
    void Render(esRender* render);
    // Nothing for an empty box; else one subject for the box over the parent's rectangle, with
    // every loadable child under it.
    void Load(elfPage* scene, elfSubject* parent);
};
