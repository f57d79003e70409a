#pragma once
// The scene every drawing benchmark draws, so that their figures compare: 10,000 random closed
// Bezier paths on a 2000 x 2000 surface, each with its own fill, stroke colour and width, from a
// fixed seed. Also a GDI+ session for the benchmark's lifetime.
#include <gdiplus.h>
#include <windows.h>

#include <random>
#include <vector>

namespace bench_scene
{
const int kSize = 2000;
const int kPaths = 10000;

struct Figure
{
    // Start point, then Bezier segments of three points each; closed.
    std::vector<Gdiplus::PointF> points;
    DWORD fill;
    DWORD stroke;
    float width;
};

inline const std::vector<Figure>& figures()
{
    static const std::vector<Figure> all = []
    {
        std::mt19937 random(20240611);
        std::uniform_real_distribution<float> where(0, (float)kSize), spread(-90, 90), width(0.5f, 4.0f);
        std::uniform_int_distribution<int> segments(1, 4);
        std::uniform_int_distribution<DWORD> color(0, 0xFFFFFF);
        std::vector<Figure> result(kPaths);
        for (Figure& f : result)
        {
            float cx = where(random), cy = where(random);
            f.points.push_back({cx + spread(random), cy + spread(random)});
            int n = segments(random);
            for (int i = 0; i < 3 * n; i++)
                f.points.push_back({cx + spread(random), cy + spread(random)});
            f.fill = 0xC0000000 | color(random);
            f.stroke = 0xFF000000 | color(random);
            f.width = width(random);
        }
        return result;
    }();
    return all;
}

class GdiplusSession
{
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(m_token); }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR m_token = 0;
};
} // namespace bench_scene
