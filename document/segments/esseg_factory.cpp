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
// The holders' contents: tables, text and formula boxes, pictures, media and placeholders.
esSeg* NewHolderSeg(WORD code)
{
    switch (code)
    {
    case ES_SEG_FORMULABOX:
        return new esSegFormulaBox();
    case ES_SEG_HOLDER_IMAGE:
        return new esSegImage();
    case ES_SEG_TEXTBOX:
        return new esSegTextBox();
    case ES_SEG_PLACEHOLDER_EMPTY:
    case ES_SEG_PLACEHOLDER_FILLED:
        return new esSegPlaceHolder();
    case ES_SEG_HOLDER_TABLE:
        return new esSegTable();
    case ES_SEG_HOLDER_VIDEO:
        return new esSegVideo();
    case ES_SEG_HOLDER_AUDIO:
        return new esSegAudio();
    case ES_SEG_HOLDER_PHOTO:
        return new esSegPhoto();
    default:
        return nullptr;
    }
}
} // namespace

esSeg* esSeg::Create(WORD code)
{
    esSeg* seg = nullptr;
    switch (code)
    {
    case 0x8001:
        seg = new esHDim();
        break;
    case 0x600D: seg = new esSegLable(); break;
    case 0x8002: seg = new esVDim(); break;
    case 0x8003: seg = new esSegAnyBZ(); break;
    case 0x8004: seg = new esSegNumberBZ(); break;
    case 0x8006: seg = new esSegDiameter(); break;
    case 0x8007: seg = new esSegRadius(); break;
    case 0x8008: seg = new esSegDjbz(); break;
    case 0x8009: seg = new esSegYxbz(); break;
    case 0x800E: seg = new esSegCuttingLine(); break;
    case 0x8103: seg = new esSegHVBZ(); break;
    case 0x800A:
        seg = new esSegOI();
        break;
    case 0x800D:
        seg = new esSegOT();
        break;
    case 0x800B:
        seg = new esSegParen();
        break;
    case 0x800C: seg = new esSegRough(); break;
    case 0x800F: seg = new esSegTolerance(); break;
    case 0x4281:
        seg = new esSegRect();
        break;
    case 0x4282:
        seg = new esSegArc90();
        break;
    case 0x4283:
        seg = new esSegRoundRect();
        break;
    case 0x4284:
        seg = new esSegCircel();
        break;
    case 0x4285:
        seg = new esSegEllipse();
        break;
    case 0x4286:
        seg = new esSegPolygon();
        break;
    case 0x4087:
        seg = new esSegStar();
        break;
    case 0x42C1:
    case 0x4306:
    case 0x4307:
        seg = new esSegArc(code);
        break;
    case 0x9001:
        seg = new esSegLinkLine();
        break;
    case 0x9002:
        seg = new esSegElbowLinkiLine();
        break;
    case 0x9003:
        seg = new esSegBezierLink();
        break;
    case 0x9404:
        seg = new esSegLinkHVLine();
        break;
    case 0x4701:
        seg = new esSegLine();
        break;
    case 0x4702:
        seg = new esSegGon();
        break;
    case 0x4703:
        seg = new esSegBezier();
        break;
    case 0x4704:
        seg = new esSegHVLine();
        break;
    case 0x6001:
        seg = new esSegPoint();
        break;
    case ES_SEG_GRID:
        seg = new esSegGrid();
        break;
    case ES_SEG_SECTION_LINE:
        seg = new esSegSectionLine();
        break;
    case ES_SEG_SURFACE:
        seg = new esSegSurface();
        break;
    case ES_SEG_RULER:
        seg = new esSegRuler();
        break;
    case ES_SEG_ARC_RULER:
        seg = new esSegArcRuler();
        break;
    case ES_SEG_RULER_TEXT_A: seg = new esSegRulerTextA(); break;
    case ES_SEG_GON_FACE: seg = new esSegGonFace(); break;
    case ES_SEG_RULER_TEXT_B: seg = new esSegRulerTextB(); break;
    case ES_SEG_GLOW:
        seg = new esSegGlow();
        break;
    case ES_SEG_CIRCLES:
        seg = new esSegCircels();
        break;
    case ES_SEG_MATCHMAN:
        seg = new esSegMatchMan();
        break;
    case ES_SEG_BOND:
        seg = new esSegBond();
        break;
    case 0xD083:
        seg = new esSegRectEx();
        break;
    case ES_SEG_GROUP_RECT:
        seg = new esSegGroupRect();
        break;
    case ES_SEG_AXIS:
        seg = new esSegAxis();
        break;
    case ES_SEG_TEXT:
        seg = new esSegText();
        break;
    // Link points and drag controllers; the track move takes the code below.
    case 0x7001:
        seg = new esSegLinkPoint();
        break;
    case 0x7002:
        seg = new esCtrlGroupMove();
        break;
    case 0x7101:
        seg = new esCtrlPoint();
        break;
    case 0x7102:
    case 0x7103:
    case 0x7104:
        seg = new esCtrlLineMove();
        break;
    case 0x7105:
        seg = new esCtrlXYAny();
        break;
    case 0x7106:
        seg = new esCtrlXYMove();
        break;
    case 0x7107:
        seg = new esCtrlScale();
        break;
    case 0x7108:
        seg = new esCtrlRotate();
        break;
    case 0x710A:
        seg = new esCtrlDot();
        break;
    case 0x710B:
        seg = new esCtrlGon();
        break;
    case 0x710C:
        seg = new esCtrlBezier();
        break;
    // Geometry.
    case 0x410B: // esSegSpring
    case 0x410C: // esSegSpring
    case 0x410D: // esSegCoil
    case 0x4488: // esSegWall
    case 0x4489: // esSegPipe
    case 0x4705: // esSegRoundLine
    case 0x4708: // esSegCurve
    case 0x480F: // esSegArcFace
    case 0x4A8A: // esSegEllipseEx
    // Axes, arrow lines and rays.
    case 0x5001: // esSegSimpleAxis
    case 0x5002: // esSegSimpleSingleAxis
    case 0x5003: // esSegSimpleSingleAxis
    case 0x5004: // esSegArrowLines
    // Drag controllers still to come.
    case 0x7109: // esCtrlScRot
    case 0x710D: // esCtrlAnyRot
    // Frame.
    case 0xC081: // esSegFrame
        // Each code makes its class here once the class exists; until then the code is refused.
        break;
    default:
        seg = NewHolderSeg(code);
        break;
    }
    if (!seg) zApiThrowMemoryException();
    // The code the reader asked for, over whatever the constructor set: one class serves codes
    // that differ only in how the family treats them.
    seg->m_wType = code;
    return seg;
}
