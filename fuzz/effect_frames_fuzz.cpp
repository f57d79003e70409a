// Random bytes as what a document stores for an animated object: an effect word, the stage and
// object rectangles, a tween length, a motion path with its action word and matrices. The frame
// builders prepare the shows and build frames at ratios in and out of 0..1; nothing may crash,
// hang or overflow, and every clip stays within its bounded count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "document/animation/eaframebuilder.h"
#include "document/scene/elfframe.h"
#include "document/scene/elfgeometry.h"
#include "fuzz_entry.h"

namespace
{
class FuzzFrame : public elfFrame
{
public:
    FuzzFrame() : elfFrame(nullptr, nullptr, nullptr) { ResetRecoder(); }
    void ApplyShow() override {}
};

struct Reader
{
    const uint8_t* p;
    size_t n;
    template <class T> T Take()
    {
        T v{};
        if (n >= sizeof(T))
        {
            std::memcpy(&v, p, sizeof(T));
            p += sizeof(T), n -= sizeof(T);
        }
        else
            n = 0;
        return v;
    }
    RECT Rect()
    {
        // Small enough that the rectangles stay frames of real objects, large enough to reach
        // the caps on strips and cells.
        const int32_t l = Take<int32_t>() % 40000000, t = Take<int32_t>() % 40000000;
        const uint32_t w = Take<uint32_t>() % 80000000, h = Take<uint32_t>() % 80000000;
        return RECT{l, t, (LONG)(l + (int32_t)w), (LONG)(t + (int32_t)h)};
    }
    Gdiplus::Matrix Matrix()
    {
        float e[6];
        for (float& x : e) x = Take<float>();
        return Gdiplus::Matrix(e[0], e[1], e[2], e[3], e[4], e[5]);
    }
};

void Effects(Reader& in)
{
    tag_ACTIONINFO prev;
    prev.dwInfo = in.Take<uint8_t>();
    eaEffectBuilder b(nullptr);
    b.SetPrevious(&prev);
    b.GetEffectInfo() = in.Take<uint32_t>();
    const RECT stage = in.Rect(), object = in.Rect();
    const Gdiplus::Matrix toLocal = in.Matrix();
    b.Initialize(in.Take<uint8_t>() & 1 ? &toLocal : nullptr, &stage, &object, in.Take<int16_t>());
    for (float r : {-0.5f, 0.0f, 0.01f, 0.37f, 0.5f, 0.99f, 1.0f, 1.5f, in.Take<float>()})
    {
        FuzzFrame f;
        b.BuildFrame(&f, object, r);
        if (f.GetClipPath().GetFigures().size() > 40000) std::abort();
    }
    b.GetRatio(in.Take<float>(), in.Take<int16_t>(), in.Take<int16_t>(), in.Take<int16_t>(), in.Take<uint8_t>() & 1);
}

void Paths(Reader& in)
{
    DWORD word = in.Take<uint32_t>();
    tag_ACTIONINFO prev;
    prev.matrix = in.Matrix();
    const Gdiplus::Matrix action = in.Matrix(), role = in.Matrix(), actor = in.Matrix();
    const int count = in.Take<uint8_t>();
    std::vector<POINT> pts((size_t)count);
    for (POINT& p : pts) p = POINT{in.Take<int32_t>(), in.Take<int32_t>()};
    eaActionBuilder b;
    b.Fill(&word, action, pts.data(), count);
    b.SetPrevious(&prev);
    const POINT core{in.Take<int32_t>(), in.Take<int32_t>()};
    b.Initialize(core, role, actor, in.Take<int16_t>());
    const RECT rect = in.Rect();
    for (float r : {0.0f, 0.25f, 0.5f, 1.0f, in.Take<float>()})
    {
        FuzzFrame f;
        b.BuildFrame(&f, rect, r);
    }
    POINT at{in.Take<int32_t>(), in.Take<int32_t>()};
    eaActionBuilder::SetActivePoint(3 * (in.Take<uint8_t>() % 8));
    b.HitTest(at, in.Take<uint8_t>());
    b.OnMovePathPoint(in.Take<uint8_t>(), zPoint(at.x, at.y), in.Take<uint8_t>(), in.Take<uint8_t>());
    if (count >= 4) eaActionBuilder::ScalePath(pts.data(), count, zPoint(core.x, core.y), zPoint(at.x, at.y));
}
} // namespace

FUZZ_INPUT_OF(1, 1u << 16)
{
    Reader in{data + 1, size - 1};
    if (data[0] & 1)
        Paths(in);
    else
        Effects(in);
    return 0;
}
