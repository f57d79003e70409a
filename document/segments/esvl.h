#pragma once
// The measuring items of an angular dimension (esVL, esMainVL). An item is a ray from the
// dimension's centre at its own angle, with a measured point along it, and the arc that reaches
// it from the ray before it at its row's radius. A row (esMainVL at its head) is a chain of items
// at one radius; further rows start at an item's ray and stack at their own radii, snapped to the
// style's baseline spacing and never below 400.
//
// Angles are radians, clockwise on the page from straight up: the point at distance r along a ray
// of angle a is (cx + r sin a, cy - r cos a). Items live only inside an esVDim, which builds,
// draws, hits, stores and edits them; their built points are already in canvas coordinates.
//
// Built points: the ray's extension line (2), the arc's first part, its second part (each 2 points
// for a straight piece, else Bézier points), then two tangent pairs for outside arrows and dots.
//
// Stored form, esVL: (snapshots only: the label's WORD type code) the label box, float angle,
// int32 measured distance, BYTE row count, BYTE side, each row; the object part last. esMainVL
// adds its int32 offset, a BYTE count of further chain items and each of them as esVL. A
// non-finite angle or a nesting deeper than ES_HL_MAX_DEPTH is a damaged record.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "document/segments/esdimitembase.h"
#include "document/segments/eshl.h"

class esDS_HV;
class esVDim;
class esMainVL;

// Value records of a drag snapshot and the row offset's data record.
enum : WORD
{
    ES_UNDO_VL_ANGLE = 0xF2D1,
    ES_UNDO_VL_FEATURE = 0xF2D3,
    ES_UNDO_VL_LABEL_POS = 0xF2F5,
    ES_UNDO_VL_SIDE = 0xF2F6,
    ES_UNDO_VL_ROW_OFFSET = 0xF209,
};

// The seed of new items while the user creates a dimension or a child.
struct tag_VLABLEINFO
{
    int nFeatureDist;
    int nRadius;
    float fStartAngle;
    float fEndAngle;
    // Bit 0 the side; bits 1 and 2 only while the dimension is created.
    BYTE byFlags;
    // 0x1003 a new row, 0x2001 a chain item.
    WORD wItemType;
};

// 2π as a float.
const float ES_VL_TWO_PI = 6.2831855f;
// The smallest snapped radius.
const int ES_VL_MIN_RADIUS = 400;

// Brings an angle into [0, 2π) without looping on a hostile value (NaN and infinities give 0).
float esVL_Normal(float a);

class esVL : public esDimItemBase<esVDim, esVL, esMainVL, ES_SEG_VDIM>
{
    template <class, class, class, WORD> friend struct esDimItems;

public:
    esVL();
    explicit esVL(const tag_VLABLEINFO* info);

    ZOBJECT_IDENTITY_DECL(esVL);

    // ------------------------------------------------ object and segment slots
    ES_SEG_STORED_OVERRIDES;
    void RecalcLayout() override;
    // 0 the measured point, any other the label's position; through the dimension's matrix.
    POINT GetAcmePoint(int which) override;
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // The drag snapshot: storing writes what a drag may change, loading records every change.
    virtual void unMPSave(zArchive& ar);
    // Chain items and first rows taken out and put back by their records.
    void* Undata(WORD& code, void* data, int& size) override;

    // ------------------------------------------------ the tree
    // Appends at the end of this item's chain; 0 (nothing changed) when the chain is full.
    int AddNewVL(esVL* item) { return AppendToChain(item); }
    // The head of this item's chain.
    esMainVL* GetMainVL() { return ChainHead(); }

    // ------------------------------------------------ layout, queries and drawing
    void Build(int baseRadius, zPoint centre, float prevAngle, int radius, const Gdiplus::Matrix* m, esDS_HV* style);
    // Follows the previous ray across this ray and flips the arc's side.
    void TestMirr(float prevAngle);
    // The item under the canvas point where a new item may start: kind 2 an arc (only at the last
    // item of a chain), kind 1 a ray. widthKind holds the hit width on entry.
    esVL* CreateChildLabel(zPoint pt, int& widthKind, float& outAngle, int& outDist);
    esVL* HitTest(esHitTest* test, int mode);
    int GetCtlPts(zPoint centre, esVertexList* list, const Gdiplus::Matrix* m);
    void GetCtlPts_Other(zPoint centre, esVertexList* list, const Gdiplus::Matrix* m);
    void GetPts(int& n, POINT* pts, BYTE* types);
    void Draw(esRender* render, const Gdiplus::Matrix* m, eg_graphics::egPen* linePen, eg_graphics::egPen* extPen,
              esDS_HV* style);
    void Load(elfPage* page, elfSubject* subject, esDS_HV* style);

    BYTE m_bySide;
    int m_nFeatureDist;
    float m_fAngle;
    int m_nMirror;
    int m_nArc1Count;
    int m_nArc2Count;

protected:
    using esSegBase::Build;
    void SerializeVL(zArchive& ar, esStyleSheet* sheet, WORD flags);
    void CopyVL(const esVL* src, esStyleExchanger* exchanger);
    int IsEqualVL(esVL* other, esStyleSheet* sheet);
    // The centre of the dimension in its local coordinates.
    zPoint Centre();
    // Bézier arc about c at radius r from a0 to a1 into out (4 + 3k points); the count.
    static int ArcPoints(zPoint c, int r, float a0, float a1, POINT* out, int room);
};

class esMainVL : public esDimRowBase<esVDim, esVL, esMainVL, ES_SEG_VDIM>
{
    template <class, class, class, WORD> friend struct esDimItems;

public:
    esMainVL();
    explicit esMainVL(const tag_VLABLEINFO* info);

    ZOBJECT_IDENTITY_DECL(esMainVL);

    // GetAcmePoint's which 1 is the row's handle (on the previous ray at the row's radius);
    // MovePoint's handle 1 sets the row's radius.
    ES_DIM_ROW_OVERRIDES;

    // Lays out the row; its radius.
    int Build(int baseRadius, zPoint centre, float prevAngle, const Gdiplus::Matrix* m, esDS_HV* style);
    int GetCtlPts(zPoint centre, float prevAngle, esVertexList* list, const Gdiplus::Matrix* m);
    // The angle of the ray the row starts at.
    float PrevAngle();

    // The radius of the last build.
    int m_nRadius;

protected:
    using esVL::Build;
    using esVL::GetCtlPts;
};

// The tree of the angular dimension's items.
using esVLTree = esDimItems<esVDim, esVL, esMainVL, ES_SEG_VDIM>;
