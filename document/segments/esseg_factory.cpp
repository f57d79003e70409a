// The factory of the segment family: the one map from a stored type code to a segment class.
//
// The table has gaps on purpose and is not a range check: a code outside it is damaged data.
// A code of the table whose class is not built yet is refused the same way, so that a document
// holding one fails to load cleanly instead of losing the segment on the next save.
#include "document/segments/esseg.h"

#include "base/zsystem.h"
#include "document/segments/essegarcruler.h"
#include "document/segments/essegaxis.h"
#include "document/segments/eshdim.h"
#include "document/segments/esvdim.h"
#include "document/segments/esseganybz.h"
#include "document/segments/essegcuttingline.h"
#include "document/segments/essegnumberbz.h"
#include "document/segments/essegradius.h"
#include "document/segments/essegyxbz.h"
#include "document/segments/essegot.h"
#include "document/segments/essegparen.h"
#include "document/segments/esdimseg_rough.h"
#include "document/segments/esdimseg_tolerance.h"
#include "document/segments/esseggrid.h"
#include "document/segments/essegmatchman.h"
#include "document/segments/essegglow.h"
#include "document/segments/essegbond.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegcircel.h"
#include "document/segments/essegpolygon.h"
#include "document/segments/essegellipse.h"
#include "document/segments/essegroundrect.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/esseggonface.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegmedia.h"
#include "document/segments/esseglable.h"
#include "document/segments/essegline.h"
#include "document/segments/esseglinkelbow.h"
#include "document/segments/esseglinkhv.h"
#include "document/segments/esseglinkline.h"
#include "document/segments/essegon.h"
#include "document/segments/essegpoint.h"
#include "document/segments/essegrect.h"
#include "document/segments/essegruler.h"
#include "document/segments/essegrulertext.h"
#include "document/segments/essegsection.h"
#include "document/segments/essegtable.h"
#include "document/segments/essegtext.h"
#include "document/segments/essegtextbox.h"
#include "document/segments/essegplaceholder.h"
#include "document/shapes/esctrldot.h"
#include "document/shapes/esctrlrotate.h"
#include "document/tables/estextbox.h"

namespace
{
template <class T> esSeg* Make(WORD)
{
    return new T();
}

// One class serves the arc's three codes and keeps which it is.
esSeg* MakeArc(WORD code)
{
    return new esSegArc(code);
}

struct SegMaker
{
    WORD code;
    esSeg* (*make)(WORD code);
};

// Every stored type code and the class it makes. Codes of classes still to come (springs, coils,
// walls, pipes, round lines, curves, arc faces, ellipses by centre, simple axes and arrow lines,
// the scale-and-turn and any-turn controllers, the frame) are not listed: until their class
// exists they are refused like any unknown code.
const SegMaker kSegMakers[] = {
    {0x8001, Make<esHDim>},
    {0x600D, Make<esSegLable>},
    {0x8002, Make<esVDim>},
    {0x8003, Make<esSegAnyBZ>},
    {0x8004, Make<esSegNumberBZ>},
    {0x8006, Make<esSegDiameter>},
    {0x8007, Make<esSegRadius>},
    {0x8008, Make<esSegDjbz>},
    {0x8009, Make<esSegYxbz>},
    {0x800E, Make<esSegCuttingLine>},
    {0x8103, Make<esSegHVBZ>},
    {0x800A, Make<esSegOI>},
    {0x800D, Make<esSegOT>},
    {0x800B, Make<esSegParen>},
    {0x800C, Make<esSegRough>},
    {0x800F, Make<esSegTolerance>},
    {0x4281, Make<esSegRect>},
    {0x4282, Make<esSegArc90>},
    {0x4283, Make<esSegRoundRect>},
    {0x4284, Make<esSegCircel>},
    {0x4285, Make<esSegEllipse>},
    {0x4286, Make<esSegPolygon>},
    {0x4087, Make<esSegStar>},
    {0x42C1, MakeArc},
    {0x4306, MakeArc},
    {0x4307, MakeArc},
    {0x9001, Make<esSegLinkLine>},
    {0x9002, Make<esSegElbowLinkiLine>},
    {0x9003, Make<esSegBezierLink>},
    {0x9404, Make<esSegLinkHVLine>},
    {0x4701, Make<esSegLine>},
    {0x4702, Make<esSegGon>},
    {0x4703, Make<esSegBezier>},
    {0x4704, Make<esSegHVLine>},
    {0x6001, Make<esSegPoint>},
    {ES_SEG_GRID, Make<esSegGrid>},
    {ES_SEG_SECTION_LINE, Make<esSegSectionLine>},
    {ES_SEG_SURFACE, Make<esSegSurface>},
    {ES_SEG_RULER, Make<esSegRuler>},
    {ES_SEG_ARC_RULER, Make<esSegArcRuler>},
    {ES_SEG_RULER_TEXT_A, Make<esSegRulerTextA>},
    {ES_SEG_GON_FACE, Make<esSegGonFace>},
    {ES_SEG_RULER_TEXT_B, Make<esSegRulerTextB>},
    {ES_SEG_GLOW, Make<esSegGlow>},
    {ES_SEG_CIRCLES, Make<esSegCircels>},
    {ES_SEG_MATCHMAN, Make<esSegMatchMan>},
    {ES_SEG_BOND, Make<esSegBond>},
    {0xD083, Make<esSegRectEx>},
    {ES_SEG_GROUP_RECT, Make<esSegGroupRect>},
    {ES_SEG_AXIS, Make<esSegAxis>},
    {ES_SEG_TEXT, Make<esSegText>},
    {0x7001, Make<esSegLinkPoint>},
    {0x7002, Make<esCtrlGroupMove>},
    {0x7101, Make<esCtrlPoint>},
    {0x7102, Make<esCtrlLineMove>},
    {0x7103, Make<esCtrlLineMove>},
    {0x7104, Make<esCtrlLineMove>},
    {0x7105, Make<esCtrlXYAny>},
    {0x7106, Make<esCtrlXYMove>},
    {0x7107, Make<esCtrlScale>},
    {0x7108, Make<esCtrlRotate>},
    {0x710A, Make<esCtrlDot>},
    {0x710B, Make<esCtrlGon>},
    {0x710C, Make<esCtrlBezier>},
    // The holders' contents: tables, text and formula boxes, pictures, media and placeholders.
    {ES_SEG_FORMULABOX, Make<esSegFormulaBox>},
    {ES_SEG_HOLDER_IMAGE, Make<esSegImage>},
    {ES_SEG_TEXTBOX, Make<esSegTextBox>},
    {ES_SEG_PLACEHOLDER_EMPTY, Make<esSegPlaceHolder>},
    {ES_SEG_PLACEHOLDER_FILLED, Make<esSegPlaceHolder>},
    {ES_SEG_HOLDER_TABLE, Make<esSegTable>},
    {ES_SEG_HOLDER_VIDEO, Make<esSegVideo>},
    {ES_SEG_HOLDER_AUDIO, Make<esSegAudio>},
    {ES_SEG_HOLDER_PHOTO, Make<esSegPhoto>},
};
} // namespace

esSeg* esSeg::Create(WORD code)
{
    esSeg* seg = nullptr;
    for (const SegMaker& maker : kSegMakers)
        if (maker.code == code)
        {
            seg = maker.make(code);
            break;
        }
    if (!seg) zApiThrowMemoryException();
    // The code the reader asked for, over whatever the constructor set: one class serves codes
    // that differ only in how the family treats them.
    seg->m_wType = code;
    return seg;
}
