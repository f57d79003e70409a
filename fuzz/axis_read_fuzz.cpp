// Random bytes read as the stored form of a coordinate axes segment, the way its owner reads it:
// the type code already taken off, with or without the matrix. A damaged record must raise the
// memory exception or read cleanly, never crash, hang or leak; whatever was read must store and
// read back to the same bytes, compare equal, and build, lay out, hit-test and take handle moves.
// The axis settings record alone is also read as a document of the current version, of the
// version before label offsets and of the version before scales; what was read must store as an
// undo snapshot, read back equal, build and make its labels.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/essegaxis.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "fuzz_archive.h"
#include "fuzz_segment.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void Check(esSegAxis& seg, WORD flags)
{
    esSegAxis back;
    RereadSeg(seg, back, flags);
    if (!back.IsEqual(&seg, nullptr)) std::abort();
    LayOutAndHit(back);
    esVertexList handles(0);
    back.GetCtlPts(&handles, 0);
    back.MovePoint(zPoint(1000, -1000), 0, 0, nullptr);
    back.CheckPointsPositon();
    back.RecalcLayout();
}

// The document versions the settings record is read at, by bits 1-2 of the first byte (0 reads
// the whole segment instead).
const DWORD kRecordVersions[4] = {0, esStyleSheet::kCurrentVersion, 0x0200012E, 0x0109082A};

std::string StoredAxis(esAxisObj& axis)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        axis.Serialize(ar, nullptr);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

void CheckAxis(esAxisObj& axis)
{
    const std::string once = StoredAxis(axis);
    esAxisObj back;
    zMemory block;
    block.Write(once.data(), static_cast<unsigned>(once.size()));
    zArchive ar(&block, 1);
    back.Serialize(ar, nullptr);
    if (StoredAxis(back) != once || !back.IsEqual(&axis)) std::abort();
    RECT area{-20000, -20000, 20000, 20000};
    back.InitSize(&area, zPoint(0, 0), 1);
    back.Build(nullptr, 0);
    back.GetContentRect(zPoint(0, 0));
    back.GetSnapPointBy(zPoint(1234, -567));
    back.HitTest(POINT{1000, 1000}, 100);
    // Labels with fixed advances: every id found, hit and moved by the offsets read.
    back.ResetLables([](WCHAR) { return 200.0f; }, 1854, 434, -400);
    for (int list = 0; list < 4; list++)
        for (const esAxisLab& lab : back.GetLabels(list))
        {
            back.GetBounds(&lab);
            back.GetLableOrg(&lab);
            if (lab.id && back.GetLabel(lab.id) == nullptr) std::abort();
            if (!lab.points.empty() && std::fabs(lab.points[0].X) < 1e9f && std::fabs(lab.points[0].Y) < 1e9f)
                back.HittestLables(zPoint((LONG)lab.points[0].X + 10, (LONG)lab.points[0].Y - 10));
        }
}

void ReadAxis(const uint8_t* data, size_t size, DWORD version)
{
    esStyleSheet sheet(nullptr);
    sheet.BeginSerilize(4, version);
    ReadArchive(data, size, [&](zArchive& ar) {
        esAxisObj axis;
        axis.Serialize(ar, &sheet);
        CheckAxis(axis);
    });
    sheet.EndSerilize();
}

void Seed(const std::string& folder)
{
    esSegAxis plain;
    plain.SetStoredPoints(POINT{0, 0}, POINT{-4000, -4000}, POINT{4000, 4000});
    esSegAxis broken;
    broken.SetStoredPoints(POINT{0, 0}, POINT{1500, -9000}, POINT{9000, -1500});
    broken.GetAxis()->xAxis.style = 0x05C1;
    broken.GetAxis()->xScale = 2.0f;
    esSegAxis boxed;
    esAxisObj dialog;
    RECT area{-6000, -6000, 6000, 6000};
    dialog.InitSize(&area, zPoint(0, 0), 1);
    boxed.Initialize(nullptr, &dialog, 0, 7);
    int n = 0;
    for (esSegAxis* seg : {&plain, &broken, &boxed})
        WriteSegSeeds(folder, n, *seg);
    // The settings record alone at each version: older ones have no offsets, the oldest no scales.
    std::string record = StoredAxis(*broken.GetAxis());
    for (int v = 1; v < 4; v++)
    {
        if (v == 2) record.erase(24, 1);
        if (v == 3) record.resize(record.size() - 8);
        WriteSeed(folder, n, (char)(v << 1), record);
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte: bits 1-2 choose a settings record version, else bit 0 leaves the segment's
// matrix out; then the record.
FUZZ_INPUT_OF(2, 1u << 20)
{
    if (const int v = (data[0] >> 1) & 3)
    {
        ReadAxis(data + 1, size - 1, kRecordVersions[v]);
        return 0;
    }
    const WORD flags = data[0] & 1;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        esSegAxis seg;
        seg.Serialize(ar, nullptr, flags);
        Check(seg, flags);
    });
    return 0;
}
