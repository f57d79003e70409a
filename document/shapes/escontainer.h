#pragma once
// Owners of shapes: the generic container (esContainer, which the canvas is) and the
// free-standing shape box (esShapeBox: a page's ink traces, a library symbol, a group handed to
// the scene).
//
// A container owns its children, linked in drawing order through the children's own links, and
// makes them by type code when it reads them. The shape kinds not built yet (paths, groups, OLE
// shapes, controls...) are refused as damaged (the memory exception) rather than read wrongly.
#include <windows.h>

#include "document/core/esobject.h"
#include "document/shapes/esshapebase.h"

class esRender;
class elfPage;
class elfSubject;

class esContainer : public esGraphObject
{
public:
    esContainer();
    // Destroys the children.
    ~esContainer() override;
    esContainer(const esContainer&) = delete;
    esContainer& operator=(const esContainer&) = delete;

    static const WCHAR classid_esContainer[];
    static const WCHAR* ID() { return classid_esContainer; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void CollectStyles(esStyleSheet* sheet) const override;
    // Every child in order; a child that answers nonzero marks the container modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Children by type code: line (0x3109), arrow (0x320B) and path (0x330F) shapes; any other
    // code raises the memory exception.
    esObject* CreateObject(WORD type) const override;
    // Takes a shape (owned from now on) before other (at the end when null), or with after set
    // after other (in front when null).
    void Insert(esObject* obj, esObject* other, int after) override;
    // The union of the ordinary children's solid rectangles; the control shapes' union only when
    // there is no ordinary child; empty without children.
    void RecalcLayout() override;

    // Destroys every child, walking from the first.
    void RemoveAllItems();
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
};

class esShapeBox : public esContainer
{
public:
    esShapeBox() = default;

    static const WCHAR classid_esShapeBox[];
    static const WCHAR* ID() { return classid_esShapeBox; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The box rectangle (ignored on reading), the child count and each child's own record; the
    // children get the flags with bit 2. A read box is moved to start at the origin.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Every child but the control shapes, between a pushed and popped draw point.
    virtual void Draw(esRender* render);

    // Appends the shape as the last child.
    void AddItem(esShapeBase* shape);
    // The children whose solid rectangles the render can see draw themselves, in order.
    void Render(esRender* render);
    // Nothing for an empty box; else one subject for the box over the parent's rectangle, with
    // every loadable child under it.
    void Load(elfPage* scene, elfSubject* parent);
};
