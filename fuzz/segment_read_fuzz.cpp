// Random bytes read as a stored segment the way its owner reads one: a 16-bit type code for the
// factory, then the segment's own record, with or without its matrix. A code the factory
// refuses raises the memory exception; a code of a class not built yet is read as a plain point
// segment, so that the point segment's reader is exercised whatever the code, and a built class
// (the rectangles, the polyline pieces, the arcs, circles, ellipses, rounded rectangles, regular
// polygons and stars)
// reads its own record. A damaged record
// must raise the memory exception or read cleanly, never crash or leak, and whatever was read
// must store and read back to the same bytes and compare equal to its copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/esseg.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegcircel.h"
#include "document/segments/essegellipse.h"
#include "document/segments/essegpolygon.h"
#include "document/segments/essegrect.h"
#include "document/segments/essegroundrect.h"
#include "document/segments/essegtable.h"
#include "document/style/esstylesheet.h"
#include "document/segments/essegrulertext.h"
#include "document/segments/esseggonface.h"
#include "fuzz_archive.h"
#include "fuzz_segment.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// The simplest whole segment: the family's own storage with a trivial layout and handles.
class PlainSeg : public esSeg
{
public:
    explicit PlainSeg(WORD code) { m_wType = code; }
    POINT GetAcmePoint(int index) override
    {
        POINT p{0, 0};
        GetVertex((WORD)index, p);
        return p;
    }
    void MovePoint(zPoint, int, UINT, esObjCheck*) override {}
    void RecalcLayout() override
    {
        zRect r;
        SetSolidRect(&r);
    }
};

// The factory's class for the code, or the plain segment while the code's class is not built.
std::unique_ptr<esSeg> Make(WORD code)
{
    try
    {
        return std::unique_ptr<esSeg>(esSeg::Create(code));
    }
    catch (int)
    {
        return std::make_unique<PlainSeg>(code);
    }
}

void Check(esSeg& seg, WORD flags)
{
    std::unique_ptr<esSeg> back = Make(seg.type());
    const std::string once = RereadSeg(seg, *back, flags);
    if (!back->IsEqual(&seg, nullptr)) std::abort();
    std::unique_ptr<esSeg> copy = Make(seg.type());
    copy->CopyFrom(&seg, nullptr);
    if (!copy->IsEqual(&seg, nullptr) || StoredObject(*copy, flags) != once) std::abort();
}

void Seed(const std::string& folder)
{
    PlainSeg seg(0x4702);
    const POINT pts[] = {{0, 0}, {100, 50}, {-30, 70000}};
    seg.AddLines(pts, 3);
    Gdiplus::Matrix m(0.5f, 0.25f, -1, 2, 10, -20);
    seg.AppendMatrix(&m, nullptr);
    for (WORD flags : {0, 1})
    {
        const std::string bytes = std::string(1, static_cast<char>(flags)) + StoredObject(seg, flags);
        WriteWholeFile(folder + "/gon" + std::to_string(flags), bytes.data(), bytes.size());
    }
    RECT r{0, 0, 100, 50};
    esSegRect rect(&r);
    const std::string bytes = std::string(1, '\0') + StoredObject(rect, 0);
    WriteWholeFile(folder + "/rect", bytes.data(), bytes.size());
    // The curves: an arc of each kind, a sector, a circle, an ellipse and a rounded rectangle.
    esSegArc arc(Gdiplus::PointF(100, 100), 50, 0.5f, 2.5f, &m, 1);
    esSegArc centre(Gdiplus::PointF(-10, 40), 70, 1.0f, nullptr);
    esSegArc90 sector(zPoint(5, 5));
    sector.m_fRadius = 80;
    sector.m_fEnd = 1.5f;
    sector.OnCreate(nullptr);
    esSegCircel circle(Gdiplus::PointF(10, 20), 300, 1, &m);
    esSegEllipse ellipse(zPoint(0, 0), zSize(800, 300));
    esSegRoundRect round(zPoint(0, 0), zSize(800, 400), 100);
    esSegPolygon polygon(zPoint(300, -200), 8);
    polygon.m_nRadius = 500;
    polygon.m_fAngle = 0.3f;
    polygon.AppendMatrix(&m, nullptr);
    esSegStar star(zPoint(0, 0), 10);
    star.m_nRadius = 900;
    star.m_nInnerRadius = 400;
    star.m_fInnerAngle = 0.6f;
    esSeg* curves[] = {&arc, &centre, &sector, &circle, &ellipse, &round, &polygon, &star};
    int i = 0;
    for (esSeg* seg : curves)
        for (WORD flags : {0, 1})
        {
            const std::string curve = std::string(1, static_cast<char>(flags)) + StoredObject(*seg, flags);
            WriteWholeFile(folder + "/curve" + std::to_string(i++), curve.data(), curve.size());
        }
    // A table segment (0xA001): the holder, its margins and a frame table of two columns.
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esSegTable table(&sheet, 0x20003);
    for (WORD flags : {0, 1})
    {
        const std::string bytes = std::string(1, static_cast<char>(flags)) + StoredObject(table, flags);
        WriteWholeFile(folder + "/table" + std::to_string(flags), bytes.data(), bytes.size());
    }
    // Ruler texts of both layouts and a face polygon.
    esSegRulerTextA across(zPoint(0, 0));
    across.MovePoint(zPoint(-9000, 0), 1, 0, nullptr);
    across.MovePoint(zPoint(9000, 0), 2, 0, nullptr);
    esSegRulerTextB down(zPoint(0, 0));
    const POINT wall[] = {{0, 0}, {1000, 0}, {1000, 1000}};
    esSegGonFace face(wall, 3);
    esSeg* marked[] = {&across, &down, &face};
    for (esSeg* seg : marked)
    {
        const std::string record = std::string(1, '\0') + StoredObject(*seg, 0);
        WriteWholeFile(folder + "/marked" + std::to_string(i++), record.data(), record.size());
    }
}

// Segments whose layout is made from stored counts and spacings build it too: a damaged record
// must give a bounded outline.
void BuildMarked(esSeg& seg)
{
    const WORD code = seg.type();
    if (code != ES_SEG_RULER_TEXT_A && code != ES_SEG_RULER_TEXT_B && code != ES_SEG_GON_FACE) return;
    int n = 0;
    seg.GetPoints(n);
    if (n > 400010 + 4 * 65536) std::abort();
    seg.RecalcLayout();
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte of flags, the type code, the record.
FUZZ_INPUT_OF(3, 1u << 20)
{
    const WORD flags = data[0] & 1;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        const WORD code = ar.ReadWord();
        std::unique_ptr<esSeg> seg = Make(code);
        seg->Serialize(ar, nullptr, flags);
        BuildMarked(*seg);
        Check(*seg, flags);
    });
    return 0;
}
