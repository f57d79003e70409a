#pragma once
// The angular dimension (esVDim, 0x8002): the angles between rays from a centre point, with arcs,
// arrowheads and labels in degrees. Its one vertex is the centre; a base ray (angle and measured
// distance) stands for the first ray of the first row; a tree of root rows (esMainVL) holds the
// measured rays. While the user creates the dimension or a child a seed record (tag_VLABLEINFO)
// holds the angles of the item to be made.
//
// Creation: the first ray (steps 1-2), the second ray (step 3), the arc, whose place picks which
// of the angles between the two lines is measured (step 4), done at the next step. Children: a
// click on an arc of a chain's last item continues the chain, one on a ray (or the base ray)
// starts a row at a radius snapped to the style's baseline spacing.
//
// Stored form after the dimension base: float base angle, int32 measured distance, BYTE root-row
// count and each row. A non-finite angle is a damaged record.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/segments/esdimholder.h"
#include "document/segments/esvl.h"

class esDS_HV;
class esHitTest;
class esLineList;
class esSnapManager;
class esVertexList;

class esVDim : public esDimHolder<esVL, esMainVL>
{
    friend struct esDimRows;

public:
    // Code 0x8002, no rows, no seed: for reading.
    esVDim();
    // The centre and a seed for interactive creation.
    explicit esVDim(const zPoint& centre);
    ~esVDim() override;
    Z_NO_COPY(esVDim);

    ZOBJECT_IDENTITY_DECL(esVDim);

    // ------------------------------------------------ object slots
    void CollectStyles(esStyleSheet* sheet) const override;
    // IsEqual: the base part, the base ray and the rows pairwise.
    ES_SEG_STORED_OVERRIDES;
    // The first root row taken out and put back by its records.
    void* Undata(WORD& code, void* data, int& size) override;
    int OnMessage(esMessage* msg, DWORD pass) override;

    // ------------------------------------------------ segment slots
    void RecalcLayout() override;
    POINT GetAcmePoint(int index) override;
    ES_DIM_MARK_OVERRIDES;
    int LoadObjPoints(esLineList* list, int close) override;
    int GetPts(POINT*& pts, BYTE*& types) override;
    int HitTestAcme(esHitTest* test) override;
    int HitTest(esHitTest* test, int mode) override;

    // ------------------------------------------------ the text
    void InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower, long) override;
    // The seed's angle in degrees with two decimals and the degree sign; 0 without an active
    // item or a seed.
    int GetValueInfo(esStyleSheet* sheet, zwstr& out) override;

    // ------------------------------------------------ rows and children
    // Prepares child creation at the canvas point (1 a row, 2 a chain item, 0 none); testOnly
    // changes nothing but still drops a pending seed.
    int CreateChildLabel(zPoint pt, int width, int testOnly);
    // A radius snapped to the baseline grid of the first root row, at least 400.
    int GetBaseY(int radius);
    // Follows the second ray across the first: 1 or -1 when it crossed, else 0.
    static int TestMirr(float start, float end, int reset);
    // The seed's side and half turns from the signs of the arc's place against the rays.
    void CheckDrawStyle(int a, int b, int c);
    const tag_VLABLEINFO* GetInfo() const { return m_pInfo; }
    zPoint GetCentre() const;

    int m_nFeatureDist;
    float m_fAngle;
    // Owned; only while an item is being created.
    tag_VLABLEINFO* m_pInfo;

    static int m_nMirrorState;

protected:
    void Build(int creating) override;
    // The creation arc (Bézier from s to e about the centre) and extra free points after it.
    int GetArcPts(float s, float e, POINT*& pts, BYTE*& types, int extra);
    // The two creation rays into 4 points.
    void GetBorderPts(float s, float e, POINT* pts, BYTE* types);
    void BuildCreation();
    void BuildRows();
    int CreateStep(esSnapManager* snap, int step);
    int ChildStep(esSnapManager* snap, int step);
    void NewInfo(int radius, int dist, float angle, WORD itemType);
};
