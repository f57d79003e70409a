#pragma once
// Owners of shapes: the shape every drawing object derives from (esShapeBase, in the share the
// containers need: its place in its owner's list, drawing, scene loading and storage), the
// generic container (esContainer, which the canvas is) and the free-standing shape box
// (esShapeBox: a page's ink traces, a library symbol, a group handed to the scene).
//
// A container owns its children, linked in drawing order through the children's own links.
// The concrete shape kinds (lines, paths, groups, OLE shapes, controls...) belong to the shape
// area proper; until they exist a stored container that names one is refused as damaged (the
// memory exception) rather than read wrongly.
#include <windows.h>

#include "document/core/esobject.h"

class esRender;
class esSeg;
class elfPage;
class elfSubject;

// Type codes of the family.
enum : WORD
{
    ES_TYPE_CONTAINER = 0x2020,
    ES_TYPE_SHAPE_GROUP = 0x3008,
    ES_TYPE_SHAPE_CONTROL = 0x3A08,
};

class esShapeBase : public esGraphObject
{
public:
    esShapeBase() : m_pNext(nullptr), m_pPrev(nullptr) {}
    esShapeBase(const esShapeBase&) = delete;
    esShapeBase& operator=(const esShapeBase&) = delete;

    static const WCHAR classid_esShapeBase[];
    static const WCHAR* ID() { return classid_esShapeBase; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Leaves the owner's list (a container owner unlinks it); the links are cleared.
    void Detach() override;

    // ------------------------------------------------ the family's operations
    // Draws the shape with the render.
    virtual void Draw(esRender* render) = 0;
    // The shape's items under subject of the play-mode scene.
    virtual void Load(elfPage* scene, elfSubject* subject) = 0;
    // A place-holder shape stands for content a layout puts there.
    virtual int IsPlaceHolder() const { return 0; }

    // Loaded into the scene: neither a control shape nor a place-holder.
    int IsLoadable() const { return !Is(ES_TYPE_SHAPE_CONTROL) && !IsPlaceHolder(); }
    esShapeBase* GetNext() const { return m_pNext; }
    esShapeBase* GetPrev() const { return m_pPrev; }

    // Flag queries: a closed figure (0x1000), a cyclic one (0x8000: the last point was brought
    // back onto the first).
    int IsClosed() const { return (m_dwFlags & 0x1000) ? 1 : 0; }
    int IsCyclic() const { return (m_dwFlags & 0x8000) ? 1 : 0; }

    // The shape's flags word (attributes it offers, closed and cyclic, ...).
    DWORD m_dwFlags = 0;
    // 1 while the shape is selected in its canvas; never stored.
    int m_nObjKey = 0;
    // The shape's segment (for a path the first segment of its first list, kept up to date by the
    // path). Borrowed in this share: owning it comes with the concrete shape kinds.
    esSeg* m_pSeg = nullptr;

private:
    friend class esContainer;
    friend class esShapeBox;
    esShapeBase* m_pNext;
    esShapeBase* m_pPrev;
};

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
    // Children by type code. No shape kind is built yet: every code raises the memory exception.
    esObject* CreateObject(WORD type) const override;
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
