#pragma once
// What the text flow asks of a drawing that stands in text, in line (an embedded object) or
// anchored beside it (a canvas anchor): its size and place on the page, its wrap region for the
// layout, drawing with an esRender, hit tests, its stored form and its undo site. The flow holds
// anchored drawings through this interface only, so it does not stand on the drawing's folders;
// the drawing (esCanvas) implements it and stands above the flow.
//
// The object is owned by its host in text (esChrObj::GetAnchoredObj names it) or by its page's
// canvas list; the interface owns nothing and is never deleted through.
#include <windows.h>
#include "base/zgeometry.h"

class esCanvas;
class esCanvasList;
class esChrObj;
class esObject;
class esRender;
class esRgn;
class esStyleSheet;
class elfPage;
class elfSubject;
class zArchive;

class esAnchoredObj
{
public:
    // The drawing as an object of the core: its owner, undo identifier and type.
    virtual esObject* GetAnchoredObject() = 0;
    const esObject* GetAnchoredObject() const { return const_cast<esAnchoredObj*>(this)->GetAnchoredObject(); }

    // ------------------------------------------------ size and place
    // The outline on the page, laid out first when the drawing changed.
    virtual const zRect& GetOutlineRect() = 0;
    // The solid rectangle on the page, laid out first when it is out of date.
    virtual const zRect& GetAnchoredSolidRect() = 0;
    // The page layout last put the drawing on.
    virtual WORD page() const = 0;
    virtual void SetPage(WORD page) = 0;
    // The origin on the page; moving it lays the drawing out again.
    virtual int offx() const = 0;
    virtual int offy() const = 0;
    virtual void SetOffset(int x, int y) = 0;
    virtual void RecalcLayout() = 0;
    // Moves the drawing and its content by (dx, dy).
    virtual void Offset(int dx, int dy) = 0;
    // The flag word: bits 0-2 the wrap mode (0 in line, 1-4 text wraps around it, 5 in front of
    // the text, 6 behind it), 0x8 follows its anchor's text, 0x80 may overlap other drawings,
    // 0x300 the horizontal alignment, 0x400 placed by the page, 0x800 anchor locked, bit 31 an
    // x offset stored by an older layout.
    virtual DWORD GetFlags() const = 0;
    virtual DWORD GetWrapMode() const = 0;
    virtual void SetWrapMode(DWORD mode) = 0;
    virtual int IsFollowed() const = 0;
    virtual void SetFollowed(int on) = 0;
    virtual int IsLegacyPosition() const = 0;
    virtual void SetLegacyPosition(int on) = 0;
    virtual int IsAlignToPage() const = 0;
    virtual int IsAnchorLocked() const = 0;
    // The descent of its content's baseline for an in-line drawing (see esCanvas::GetBoxDesc).
    virtual int GetBoxDesc(int flag) = 0;

    // ------------------------------------------------ layout
    // The wrap region with the outline's top-left at (x, y); null when the text does not wrap
    // around it. The caller owns it.
    virtual esRgn* MakeRgn(int x, int y) = 0;
    // The drawing joins the canvas list unless it is in it already, leaving the list it was in.
    virtual void MoveToList(esCanvasList* list) = 0;

    // ------------------------------------------------ drawing
    virtual void Draw(esRender* render, int outline) = 0;
    // Shown as selected as a whole (its host is in the text selection).
    virtual void DrawSelState(esRender* render, int mode) = 0;
    // Its part of the play-mode scene.
    virtual void Load(elfPage* scene, elfSubject* subject) = 0;

    // ------------------------------------------------ hit test
    // Whether a page point lies inside its outline.
    virtual int IsPointInsideOutlines(zPoint pt) = 0;

    // ------------------------------------------------ host in text
    // The in-text object that holds it, anchor or in-line embedder; null for a free drawing.
    virtual esChrObj* GetHost() const = 0;
    virtual void SetHost(esChrObj* host) = 0;
    // The host when it floats beside the text, and when it stands in a line.
    virtual esChrObj* GetAnchor() const = 0;
    virtual esChrObj* GetEmbedder() const = 0;

    // ------------------------------------------------ stored form and undo site
    // The stored form (after its type code).
    virtual void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) = 0;
    // Leaves the canvas list that owns it (the page's own layer stays); its undo site is its
    // object's identifier (GetAnchoredObject()->GetID).
    virtual void Detach() = 0;

    // ------------------------------------------------ what the text asks of its content
    // A picture in text (one holder of one picture): 1, with kind the type code of the picture's
    // active label object (0xFFFF when it has none); 0 for any other drawing.
    virtual int GetPictureKind(WORD& kind) const = 0;

    // ------------------------------------------------ the page's list
    // Whether it is the page's own drawing layer (the first of its page's list).
    virtual int IsFixed() const = 0;
    // The next drawing of the list it stands in; null after the last.
    virtual esAnchoredObj* GetNextInList() const = 0;

    // The functions below are defined with the canvas. A new blank canvas, for the hosts that
    // read or copy one; the caller owns it.
    static esAnchoredObj* MakeCanvas();
    // The flow walks and fills a page's canvas list (which the drawing keeps) through these.
    // The first drawing, the page's own layer; null for an empty list or none.
    static esAnchoredObj* FirstIn(const esCanvasList* list);
    // The list owns the drawing from now on, linked last; nothing without a list.
    static void AppendTo(esCanvasList* list, esAnchoredObj* obj);
    // The list takes the drawing, out of its present list first, last in its stack.
    static void InsertInto(esCanvasList* list, esAnchoredObj* obj);
    // What a canvas named elsewhere (a render's, a document's) is to the flow; null for null.
    static esAnchoredObj* Of(esCanvas* canvas);
    static const esAnchoredObj* Of(const esCanvas* canvas);

protected:
    esAnchoredObj() = default;
    esAnchoredObj(const esAnchoredObj&) = default;
    esAnchoredObj& operator=(const esAnchoredObj&) = default;
    virtual ~esAnchoredObj() = default;
};
