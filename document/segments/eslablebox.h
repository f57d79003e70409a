#pragma once
// The label box (esLableBox): the editable formula that shows the text of a dimension or an
// engineering symbol, placed on its segment by a transform of its own. The placements compute
// that transform from the symbol's geometry and the dimension style of the owning segment,
// which the box finds with SearchUp(14); the box is always owned by one dimension segment.
//
// Points (up to 8, segment coordinates after a placement): 0-4 the closed frame around the
// text, 5 the start of a leader, 6 and 7 the leader's attachment left and right of the text.
// Build puts them back in the box's own frame, centred on the origin.
//
// esLableBoxEx is the label of a dimension row: a position the user dragged the text to, and
// the placements that decide whether text and arrows fit between the extension lines.
//
// Placements keep integer arithmetic and its truncations exactly as the stored drawings were
// made with them; radians become degrees through 180 / 3.1415927 in single precision.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/zstring.h"
#include "document/text/esformulabox.h"

class esDimBase;
class esDS_Txt;
class esDimenStyle;
class esFontSheet;
class esHitTest;
class esRender;
class elfPage;
class elfSubject;
namespace eg_graphics
{
class egPen;
}

// The level SearchUp answers with the owning dimension segment.
const UINT ES_SEARCH_DIMENSION = 14;
// Selection kinds of a label's text: a plain hit test and one with a mode.
const int ES_HIT_LABLE_TEXT = 27;
const int ES_HIT_LABLE_TEXT_EX = 24;

// The row flag word of a dimension row, as the row labels read and write it.
enum : WORD
{
    ES_ROW_HEAD = 0x1,
    ES_ROW_LAST = 0x2,
    ES_ROW_FAR_SIDE = 0x4,
    ES_ROW_TURNED = 0x8,
    ES_ROW_DOT1 = 0x10,
    ES_ROW_DOT2 = 0x20,
    ES_ROW_SIDE = 0x40,
    ES_ROW_TEXT_AWAY = 0x80,
    ES_ROW_ARROWS_OUT = 0x100,
    ES_ROW_TEXT_OUT = 0x200,
};

// The placement word's bit of a leader broken around its text (two figures).
const DWORD ES_PLACE_TWO_FIGURES = 0x8000000;

class esLableBox : public esFormulaBox
{
public:
    // Flag word 8, the identity transform, no points.
    esLableBox();
    ~esLableBox() override;
    ES_TEXT_IDENTITY(esLableBox)

    // Without a line, one is made; with a sheet its font is the one the sheet's dimension font
    // mode picks for the digit "0". Then the formula box's own set-up.
    void Initialize(esStyleSheet* sheet) override;
    const Gdiplus::Matrix* GetMatrix() const override { return &m_matrix; }

    // The main text on the first line and, when upper or lower is given, a stacked pair after it.
    void InitText(const zwstr& main, const zwstr& upper, const zwstr& lower, esFontSheet* fonts);

    // ------------------------------------------------ geometry
    // Joins the frame's first four points into r; nothing before the first placement.
    void UnionRect(zRect& r) const;
    // Appends the points (null pts: counts only) and their kinds at n; n grows by the count.
    void GetPts(int& n, POINT* pts, BYTE* kinds) const;
    // The frame's centre: 1, or 0 before the first placement.
    int GetCtlPoint(POINT* pt) const;
    // Inside the frame: the dimension with kind 24 (mode set) or 27; on the leader: kind 7.
    int HitTest(esHitTest* test, int mode);
    // Appends a translation and the segment matrix, then maps the points (after ForGongCa).
    void SetMatrix(int dx, int dy, const Gdiplus::Matrix* segment);
    int GetPointCount() const { return m_nPoints; }
    const POINT* GetPoints() const { return m_pPoints; }

    // ------------------------------------------------ drawing
    // The frame's fill, the text, the frame's outline and the leader, with the dimension's pen.
    void Draw(esRender* render, const Gdiplus::Matrix* m, eg_graphics::egPen* pen, int frame);
    void Load(elfPage* page, elfSubject* subject, esDS_Txt* style, int frame);

    // ------------------------------------------------ placements of the symbols
    int SetMePoints_ForGongCa(zPoint origin, int& cell, int flag);
    int SetMePoints_ForCCD(zPoint p, float angle, const Gdiplus::Matrix* segment);
    int SetMePoints_ForCCD_TB(zPoint start, zPoint pivot, int offset, int above, float angle,
                              const Gdiplus::Matrix* segment);
    POINT SetMePoints_ForYX(zPoint p0, zPoint p1, DWORD vp, const Gdiplus::Matrix* segment);
    int SetMePoints_ForAny(POINT& p0, POINT& p1, const Gdiplus::Matrix* segment);
    void SetMePoints_ForParen(zPoint p, zPoint unused, float angle, int side, const Gdiplus::Matrix* segment);
    int InitPts(double factor);
    void SetTextPos(zPoint p, const Gdiplus::Matrix* segment);
    int SetTextPos(zPoint p, int inside, int side, const Gdiplus::Matrix* segment);
    // The labels of radius and diameter marks: the leader's points in pts (5 for the radius,
    // 6 for the diameter) and the placement word (count, arrow tips and sources, the handle,
    // ES_PLACE_TWO_FIGURES); 0 when nothing was placed.
    DWORD SetMePoints_ForBJ(zPoint c, float a, int r, int t, POINT* pts, const Gdiplus::Matrix* segment);
    DWORD SetMePoints_ForZJ(zPoint c, float a, int r, int t, POINT* pts, const Gdiplus::Matrix* segment);

    // The owning dimension segment, or null.
    esDimBase* GetDimension();
    // The height of the first line's font, 0 without a sheet or a line.
    int GetFontHeight();

protected:
    // The box laid out and its points in its own frame, the text centred on the origin; w.
    int Build();
    // The frame's extent along x through the transform; lo and hi widened by each crossing
    // of a frame edge with y = 0.
    int Qiujiao(int& lo, int& hi);
    // The border becomes b; a change marks the box for layout.
    void SetBorder(int b);
    // Maps the first n points through the transform.
    void TransformPoints(int n);
    // The dimension style as a text style; null when the owner's style has no text settings.
    esDS_Txt* TextStyle();
    // What a placement starts from: the text style, font height, width and height.
    struct Built
    {
        esDS_Txt* style;
        int fh;
        int w;
        int h;
    };
    // The box built for a placement, with a border of an eighth of the font height where the
    // style asks for one or framed is set; false (nothing built) without a sheet or a dimension.
    bool BuildForPlacing(Built& out, bool framed);
    // The shared body of the radius and diameter placements.
    DWORD PlaceOnCircle(zPoint c, float a, int r, int t, POINT* pts, const Gdiplus::Matrix* segment, int diameter);

    Gdiplus::Matrix m_matrix;
    // Owned (new[] of 8); null until the first Build.
    POINT* m_pPoints;
    int m_nPoints;
};

class esLableBoxEx : public esLableBox
{
public:
    esLableBoxEx();
    ~esLableBoxEx() override;
    ES_TEXT_IDENTITY(esLableBoxEx)

    // The formula box, then the manual position (two int32).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;

    // The label of a linear dimension row; may move the row's points 2 to 5.
    void SetMePoints_ForCHL(POINT* row, WORD& flags, const Gdiplus::Matrix* dim, float angle);
    // The label of an angular row; on return a1 and a2 are the lengths of the arc's two parts.
    void SetMePoints_ForCVL(zPoint c, int r, float& a1, float& a2, WORD& flags, const Gdiplus::Matrix* dim);

    // (0, 0): automatic placement.
    POINT m_ptManual;

    // Shared by both placements: the fit flags for the room, the need and the arrows' room.
    // angular switches to the angular comparisons.
    static void FitDecision(WORD& flags, DWORD textFlags, double room, double need, double arrowRoom, int angular);
    static int JIao_LineCircle(POINT& p, POINT& q, int r);
    static int IsMirr(float degrees);

protected:
    float GetTextAngle(zPoint c, int r, float a1, float a2, WORD flags, esDS_Txt* style);
    float Qiujiao(float& v, float& w, int r);
    using esLableBox::Qiujiao;
    // Leader from the row's point 5 to the nearer side of the frame.
    void AddLeader(const Gdiplus::Matrix* dim, POINT anchor);
};
