#pragma once
// The straight line of the drawing tools (esSegLine, 0x4701). It keeps one form the rest of the
// system relies on: its two vertices lie on one horizontal line in its own space, and its matrix
// carries the direction and position; code that wants the direction reads the matrix.
//
// While a construction tool draws it, the line carries the tool in its type code (0xE100 to
// 0xE10B: perpendiculars, bisectors, parallels, tangents, angle lines). Those codes live only
// while the line is placed: the factory never makes one, and a line that still holds one
// refuses to be stored, so that no document ever carries a half-made construction.
#include "document/segments/essegon.h"

// The construction tools' codes, in the order of the tools.
enum : WORD
{
    ES_LINE_TOOL_ANGLE = 0xE100,
    ES_LINE_TOOL_PERPENDICULAR = 0xE101,
    ES_LINE_TOOL_BISECTOR = 0xE102,
    ES_LINE_TOOL_ANGLE_BISECTOR = 0xE103,
    ES_LINE_TOOL_TANGENT = 0xE104,
    ES_LINE_TOOL_PARALLEL = 0xE105,
    ES_LINE_TOOL_PARALLEL_AT = 0xE106,
    ES_LINE_TOOL_PERPENDICULAR_AT = 0xE107,
    ES_LINE_TOOL_PARALLEL_TANGENT = 0xE108,
    ES_LINE_TOOL_NORMAL_TANGENT = 0xE109,
    ES_LINE_TOOL_COMMON_TANGENT = 0xE10A,
    ES_LINE_TOOL_CURVE_TANGENT = 0xE10B,
};

class esSegLine : public esSegGon
{
public:
    // No vertices; code 0x4701.
    esSegLine();
    // Both vertices at p and the code: 0x4701 for the plain line, a tool code for a construction.
    esSegLine(zPoint p, WORD code);
    // From a to b, code 0x4701. With m the matrix becomes a copy of m and the vertices stay as
    // given; without it the line takes its horizontal form with the turn in the matrix.
    esSegLine(zPoint a, zPoint b, const Gdiplus::Matrix* m);

    ZOBJECT_IDENTITY_DECL(esSegLine);

    // 1 for the construction tools' codes.
    static int IsToolCode(WORD code) { return code >= ES_LINE_TOOL_ANGLE && code <= ES_LINE_TOOL_CURVE_TANGENT ? 1 : 0; }

    // Storing a line that still holds a tool code raises the memory exception (the save fails
    // and the old file stays); loading is the point segment's.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // An end to pt, the other staying and the form kept; a lone line dragged with MK_CONTROL
    // slides its end along its own direction. Linked neighbours follow.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // The plain line: step 1 puts the end on the pointer (with MK_CONTROL the line grows both
    // ways from the first click), a later step finishes it. Tool codes: their construction.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // The outline between other's built points (t = 0) and this line's ends (t = 1), both in
    // owner coordinates.
    void BuildEx(esSeg* other, float t) override;
    // One end at a time, the point in the line's own space; 0 for any other count.
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int n) override;

    // The part of the line between the parameters (0 the start, 1 the end) as a new line with
    // this matrix, owned by the caller; null for an empty part.
    esSegLine* GetClipLine(double t0, double t1);

protected:
    // The construction tools, one per code, each with SetPointPos's contract: they save snap
    // targets in the manager, restrict the kind of the next one, and finish the line on the
    // point the manager constructs.
    int SetAngleLine(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetVertical(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetCVertical(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetMeanLine(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetPingLine1(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetPingLine2(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetVLine(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetHTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetVTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetGongTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);
    int SetCurveTangent(esSnapManager* m, int step, UINT flags, Gdiplus::Matrix* view);

private:
    // The construction steps' common moves, points in owner coordinates.
    void EndTo(Gdiplus::PointF p);
    void BothTo(Gdiplus::PointF p);
    void SetEnds(Gdiplus::PointF a, Gdiplus::PointF b);
    Gdiplus::PointF StartF() const;
    // The line from the start to p (or from a to b) in its form, code 0x4701; ES_CREATE_DONE.
    int FinishWith(Gdiplus::PointF p);
    int FinishFrom(Gdiplus::PointF a, Gdiplus::PointF b);
    // A first click with both ends at p: the tool moves on when it is committed, the snap manager
    // holds an item of the kind snapped (0: any) and takes next as the kind to look for.
    int FirstAt(esSnapManager* m, Gdiplus::PointF p, bool committed, int snapped, WORD next, int save);
    // A first step that waits for an item of the kind; until then the end follows p.
    int WaitFor(esSnapManager* m, Gdiplus::PointF p, bool committed, WORD kind);
    // A click that ends the first piece at p: 1 when it is committed and the snap is normal again.
    int SecondAt(esSnapManager* m, Gdiplus::PointF p, bool committed);
    // The last step: the line is finished at p when found and committed, else its end follows p.
    int EndOrFinish(int found, bool committed, Gdiplus::PointF p);
};
