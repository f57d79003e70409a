#pragma once
// The measuring items of a linear dimension (esHL, esMainHL). An item measures one distance
// along the dimension's local x: from the extension line of the item before it to its own. A
// row (esMainHL at its head) is a chain of items at one dimension-line height; further rows
// start at an item's extension line and stack at their own heights (baseline dimensioning).
//
// Items are no segments of their own: they hold built points (already mapped into canvas
// coordinates by the dimension's matrix) but no vertices or matrix, and live only inside an
// esHDim, which builds, draws, hits, stores and edits them. Heights of rows other than the
// dimension's first are relative to its height and snap to the style's baseline spacing.
//
// Ownership: an item owns the rows that start at it (a doubly linked list); a row head owns the
// rest of its chain through m_pChainNext. A row's parent is the item it starts at (or the
// dimension); chain items share their head's parent.
//
// Stored form, esHL: (snapshots only: the label's WORD type code) the label box, the measured
// point (two int32), a BYTE row count and each row; the object part last. esMainHL adds its
// int32 offset, a BYTE count of further chain items and each of them as esHL. Both counts are
// single bytes, so a list or chain never grows beyond 255 there.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "document/segments/esdimitembase.h"

class esDS_HV;
class esHDim;
class esHitTest;
class esMainHL;
class esRender;
class esStyleSheet;
class esStyleExchanger;
class esVertexList;
class elfPage;
class elfSubject;
class zArchive;
namespace eg_graphics
{
class egPen;
}

// Undo and drag-snapshot codes of the items (the structural ones are in esdimitems.h).
enum : WORD
{
    ES_UNDO_HL_ROW_OFFSET = 0xF208,
    ES_UNDO_HL_FEATURE = 0xF2DD,
    ES_UNDO_HL_LABEL_POS = 0xF2DE,
};

// Handle codes that reach MovePoint.
enum : int
{
    ES_HL_HANDLE_FEATURE = 0,
    ES_HL_HANDLE_ROW = 1,
    ES_HL_HANDLE_LABEL = 2,
};

class esHL : public esDimItemBase<esHDim, esHL, esMainHL, ES_SEG_HDIM>
{
    template <class, class, class, WORD> friend struct esDimItems;

public:
    esHL();
    explicit esHL(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esHL);

    // ------------------------------------------------ object and segment slots
    // Copies into fresh rows appended after the existing ones (at most ES_HL_MAX_COUNT in all).
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Built points 0-5, the label, the chain successor and the rows; nothing before a build.
    void RecalcLayout() override;
    // 0 the measured point, any other the label's position; through the dimension's matrix.
    POINT GetAcmePoint(int which) override;
    // 0 the measured point, any other the label's position; pt is a canvas point.
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // The drag snapshot: storing writes what a drag may change, loading records every change.
    virtual void unMPSave(zArchive& ar);

    // ------------------------------------------------ the tree
    // Appends at the end of this item's chain; 0 (nothing changed) when the chain is full.
    int AddNewHL(esHL* item) { return AppendToChain(item); }
    // The head of this item's chain.
    esMainHL* GetMainHL() { return ChainHead(); }

    // ------------------------------------------------ layout, queries and drawing
    // Lays out this item, its rows and the rest of its chain (local coordinates, then m).
    void Build(int baseY, int prevX, int rowY, const Gdiplus::Matrix* m, esDS_HV* style, float angle);
    // The item under the canvas point where a new item may start: kind 2 continues the chain
    // (only at the last item of a chain), kind 1 starts a row at the extension line. widthKind
    // holds the hit width on entry and the kind on success; outX the item's x.
    esHL* CreateChildLabel(zPoint pt, int& widthKind, int& outX);
    esHL* HitTest(esHitTest* test, int mode);
    int GetCtlPts(esVertexList* list, const Gdiplus::Matrix* m);
    void GetCtlPts_Other(esVertexList* list, const Gdiplus::Matrix* m);
    // Appends the outline of the subtree at n (null pts: counts only).
    void GetPts(int& n, POINT* pts, BYTE* types);
    void Draw(esRender* render, const Gdiplus::Matrix* m, eg_graphics::egPen* linePen, eg_graphics::egPen* extPen,
              esDS_HV* style);
    void Load(elfPage* page, elfSubject* subject, esDS_HV* style);

    // The measured point in the dimension's local coordinates; its x is the extension line's.
    POINT m_ptFeature;

protected:
    // The segment family's build slot; items are built by their dimension with the row data.
    using esSegBase::Build;
    // The esHL part of the stored form.
    void SerializeHL(zArchive& ar, esStyleSheet* sheet, WORD flags);
    void CopyHL(const esHL* src, esStyleExchanger* exchanger);
    int IsEqualHL(esHL* other, esStyleSheet* sheet);
    // The rows' part of a drag snapshot.
    void unMPSaveRows(zArchive& ar);
};

class esMainHL : public esDimRowBase<esHDim, esHL, esMainHL, ES_SEG_HDIM>
{
    template <class, class, class, WORD> friend struct esDimItems;

public:
    esMainHL();
    esMainHL(int offset, const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esMainHL);

    // GetAcmePoint's which 1 is the row's handle (the x the row starts at, its height);
    // MovePoint's handle 1 sets the row's height.
    ES_DIM_ROW_OVERRIDES;

    // Lays out the row; its height.
    int Build(int baseY, int prevX, const Gdiplus::Matrix* m, esDS_HV* style, float angle);
    int GetCtlPts(int prevX, esVertexList* list, const Gdiplus::Matrix* m);

    // The absolute height of the last build.
    int m_nRowY;

protected:
    // A row is built with its height (above); the item's build serves its chain.
    using esHL::Build;
};

// Heights and ends computed in 64 bits and held in the int range: stored coordinates may lie
// anywhere in it.
inline int esHL_Clamp(long long v)
{
    return esClampToInt(v);
}

// The snapped distance of a row: q = s (d / s), plus s when d mod s >= s / 2.
long long esHL_SnapSpacing(long long d, int s);

// The tree of the linear dimension's items.
using esHLTree = esDimItems<esHDim, esHL, esMainHL, ES_SEG_HDIM>;
