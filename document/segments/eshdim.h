#pragma once
// The linear dimension (esHDim): horizontal, vertical and aligned distances with extension
// lines, dimension lines, arrowheads and measured labels. It works in its own coordinates, in
// which every item measures along x; its matrix turns a vertical dimension by 270 degrees and an
// aligned one to the direction of its two measured points.
//
// While it is created, the type code holds the mode (0x8801 horizontal, 0x8802 vertical, 0x8803
// aligned) and three vertices: the two measured points and the dimension line's position. Once
// created the code is 0x8001, one vertex (the base point: the base extension line's x and its
// measured y) and a tree of root rows (esMainHL). Child creation swaps in a scratch array of 3
// (chain continuation) or 4 (new row) vertices until its last step.
//
// Stored form after the dimension base: float text angle, a BYTE root-row count and each row.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/zstring.h"
#include "document/segments/esdimholder.h"
#include "document/segments/eshl.h"

class esDS_HV;
class esHitTest;
class esLineList;
class esSnapManager;
class esVertexGroup;
class esVertexList;

// Creation modes held in the type code while a dimension is made.
enum : WORD
{
    ES_HDIM_HORIZONTAL = 0x8801,
    ES_HDIM_VERTICAL = 0x8802,
    ES_HDIM_ALIGNED = 0x8803,
};

// Answers of CreateChildLabel.
enum : int
{
    ES_HDIM_CHILD_NONE = 0,
    ES_HDIM_CHILD_ROW = 1,
    ES_HDIM_CHILD_CHAIN = 2,
};

class esHDim : public esDimHolder<esHL, esMainHL>
{
    friend struct esDimRows;

public:
    // Code 0x8001, no rows: for reading.
    esHDim();
    // Code mode and three vertices at pt: for interactive creation.
    esHDim(const zPoint& pt, int mode);

    ZOBJECT_IDENTITY_DECL(esHDim);

    // ------------------------------------------------ object slots
    void CollectStyles(esStyleSheet* sheet) const override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // A row into the root list: after ref (first for null) with after set, else before it (last).
    void Insert(esObject* obj, esObject* ref, int after) override;
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;

    // ------------------------------------------------ segment slots
    void RecalcLayout() override;
    POINT GetAcmePoint(int index) override;
    ES_DIM_MARK_OVERRIDES;
    int LoadObjPoints(esLineList* list, int close) override;
    int GetPts(POINT*& pts, BYTE*& types) override;
    int MoveAcmePoints(esVertexGroup* group, POINT* pt, int n) override;
    int HitTestAcme(esHitTest* test) override;
    int HitTest(esHitTest* test, int mode) override;

    // ------------------------------------------------ the text
    void InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower,
                     long) override;
    int GetValueInfo(esStyleSheet* sheet, zwstr& out) override;

    // ------------------------------------------------ rows and children
    // Prepares child creation at the canvas point (ES_HDIM_CHILD_...); testOnly changes nothing.
    int CreateChildLabel(zPoint pt, int width, int testOnly);
    // A local height snapped to the baseline grid of the first root row.
    int GetBaseY(int y);

    // Degrees, handed to every label placement.
    float m_fAngle;

protected:
    // creating: the preview of the three creation points; else the base extension line.
    void Build(int creating) override;
    void SetPts_ForCreate();
    void SetPts_ForNomail();
    // The child preview in new arrays (count 3 or 4 vertices).
    int GetPts_ForCreateChild(POINT*& pts, BYTE*& types);
    // The vertex array replaced by count points, point 0 kept.
    void SetScratch(int count);
    // The x of the extension line before item.
    int ValuePrevX(esHL* item) const;

    // Points the vertex array is known to hold beyond its count (creation and child scratch).
    int m_nVertexRoom;
};
