// plumera-shots: shows the program's windows on the X server named by DISPLAY and writes what
// the server shows of each as a PNG, read back with XGetImage. Run through scripts/screenshots,
// which starts a private Xvfb. With --check it also proves each picture is the window's size
// and not one flat colour (the smoke test). The framework's windows are in plumera_shots_mfc.cpp.
#include "platform/x11/shots/plumera_shots.h"
#include "platform/x11/include/x11_backend.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>

namespace
{

struct Panel
{
    RECT rect;
    COLORREF colour;
    const char16_t* text;
};

const Panel kPanels[] = {
    {{0, 0, 640, 36}, RGB(0x2B, 0x57, 0x9A), u"Plumera"},
    {{0, 36, 160, 480}, RGB(0xE8, 0xEC, 0xF2), u"Pages"},
    {{160, 36, 640, 456}, RGB(0xFF, 0xFF, 0xFF), u"Question 1: x\u00B2 + 1 = 5"},
    {{0, 456, 640, 480}, RGB(0xD0, 0xD4, 0xDA), u"Ready"},
};

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        const Panel& p = kPanels[GetDlgCtrlID(hwnd)];
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH brush = CreateSolidBrush(p.colour);
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetRValue(p.colour) < 0x80 ? RGB(255, 255, 255) : RGB(0x20, 0x20, 0x20));
        TextOutW(dc, 8, 8, p.text, (int)std::char_traits<char16_t>::length(p.text));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The picture in `file` is width x height, has more than one colour and shows every one of
// `wanted` somewhere (what the windows' own painting put there).
bool Check(const std::string& file, int width, int height, std::initializer_list<COLORREF> wanted)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(s) == width &&
              cairo_image_surface_get_height(s) == height;
    std::set<uint32_t> colours; // 0xRRGGBB
    if (ok)
    {
        const unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                colours.insert(reinterpret_cast<const uint32_t*>(data + (size_t)y * stride)[x] & 0xFFFFFF);
    }
    cairo_surface_destroy(s);
    if (!ok || colours.size() < 2)
    {
        fprintf(stderr, "plumera-shots: %s is not a %dx%d picture with more than one colour\n", file.c_str(),
                width, height);
        return false;
    }
    for (COLORREF c : wanted)
    {
        uint32_t rgb = ((uint32_t)GetRValue(c) << 16) | ((uint32_t)GetGValue(c) << 8) | GetBValue(c);
        if (!colours.count(rgb))
        {
            fprintf(stderr, "plumera-shots: %s does not show the colour #%06X\n", file.c_str(), (unsigned)rgb);
            return false;
        }
    }
    return true;
}

} // namespace

namespace shots
{

void Pump()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

bool Shoot(HWND window, const std::string& out, const char* name, bool check, std::initializer_list<COLORREF> wanted)
{
    Pump();
    RECT r;
    GetWindowRect(window, &r);
    cairo_surface_t* shot = PlatformX11ReadScreen(r);
    std::string file = out + "/" + name + ".png";
    bool ok = shot && cairo_surface_write_to_png(shot, file.c_str()) == CAIRO_STATUS_SUCCESS;
    if (shot) cairo_surface_destroy(shot);
    if (!ok)
    {
        fprintf(stderr, "plumera-shots: cannot write %s\n", file.c_str());
        return false;
    }
    printf("%s\n", file.c_str());
    return !check || Check(file, r.right - r.left, r.bottom - r.top, wanted);
}

} // namespace shots

int main(int argc, char** argv)
{
    std::string out = ".";
    bool check = false;
    for (int i = 1; i < argc; ++i)
    {
        if (!strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!strcmp(argv[i], "--check"))
            check = true;
        else
        {
            fprintf(stderr, "usage: plumera-shots [--out folder] [--check]\n");
            return 2;
        }
    }
    if (!PlatformUseDisplay())
    {
        fprintf(stderr, "plumera-shots: no X server (DISPLAY=%s)\n",
                getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 1;
    }
    mkdir(out.c_str(), 0755);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &PanelProc;
    wc.lpszClassName = u"PlumeraShotsPanel";
    RegisterClassExW(&wc);
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"PlumeraShotsMain";
    RegisterClassExW(&wc);

    // A plain top-level window with child windows: the shape every program window has.
    const int width = 640, height = 480;
    HWND main = CreateWindowExW(0, u"PlumeraShotsMain", u"plumera-shots", WS_POPUP, 100, 80, width, height,
                                nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < (int)(sizeof kPanels / sizeof kPanels[0]); ++i)
    {
        const RECT& r = kPanels[i].rect;
        CreateWindowExW(0, u"PlumeraShotsPanel", nullptr, WS_CHILD | WS_VISIBLE, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, main, (HMENU)(INT_PTR)i, nullptr, nullptr);
    }
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    bool ok = shots::Shoot(main, out, "main-window", check, {kPanels[0].colour, kPanels[1].colour});
    DestroyWindow(main);
    ok = shots::ShootFramework(out, check) && ok;
    return ok ? 0 : 1;
}
