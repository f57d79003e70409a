// Chinese text in windows on a real X server: a window made with CreateWindow, captioned in
// Chinese, with a button, a list box, a combo box and a static in a Latin face, and a message box
// beside it. Every character an installed face has is drawn from a face that has it, and the
// server shows the picture, read back from its screen and saved for a person to look at. Runs
// under X11Server.SuitesUnderXvfb; elsewhere it skips.
#include "platform/gdi/include/gdi_textruns.h"
#include "platform/testing/uidriver.h"
#include "platform/x11/include/x11_backend.h"
#include "testsupport/testsupport.h"

#include <windows.h>

// Before Xlib, whose None and Bool macros would meet gtest's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

#define NEED_SERVER()                                                                                        \
    if (!getenv("VARNICA_XVFB") || !PlatformUseDisplay())                                                    \
    GTEST_SKIP() << "needs the private Xvfb of X11Server.SuitesUnderXvfb"

const char16_t kSaveAs[] = u"另存为";
const char16_t kFileType[] = u"文件(*.qrd)";
const char16_t kWorld[] = u"世界 abc";

// The window with its controls, at (40, 40) on the screen, 300 x 240.
HWND MakeWindow(HFONT font)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"X11ControlText";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassW(&wc); // fails harmlessly when the class is there from an earlier run
    HWND top = CreateWindowExW(0, wc.lpszClassName, kSaveAs, WS_POPUP | WS_CAPTION | WS_SYSMENU, 40, 40, 300, 240, nullptr,
                               nullptr, nullptr, nullptr);
    auto child = [&](LPCWSTR cls, LPCWSTR text, DWORD style, int y, int height)
    {
        HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 12, y, 260, height, top, nullptr,
                                 nullptr, nullptr);
        SendMessageW(c, WM_SETFONT, (WPARAM)font, FALSE);
        return c;
    };
    child(WC_STATICW, kWorld, SS_LEFT | SS_NOPREFIX, 10, 20);
    HWND list = child(WC_LISTBOXW, nullptr, WS_BORDER | LBS_NOINTEGRALHEIGHT, 36, 70);
    HWND combo = child(WC_COMBOBOXW, nullptr, CBS_DROPDOWNLIST, 114, 120);
    child(WC_BUTTONW, kSaveAs, BS_PUSHBUTTON, 150, 28);
    for (LPCWSTR s : {kSaveAs, kFileType, kWorld})
    {
        SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)s);
        SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)s);
    }
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    ShowWindow(top, SW_SHOW);
    return top;
}

// Saves the two pictures side by side on white.
bool SaveSideBySide(cairo_surface_t* const (&pictures)[2], const std::string& path)
{
    const int gap = 10;
    int width = gap, height = 0;
    for (cairo_surface_t* p : pictures)
    {
        cairo_surface_flush(p);
        width += cairo_image_surface_get_width(p);
        height = std::max(height, cairo_image_surface_get_height(p));
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, pictures[0], 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, pictures[1], cairo_image_surface_get_width(pictures[0]) + gap, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool saved = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return saved;
}

} // namespace

TEST(X11ServerControlText, ChineseInWindowsAndMessageBoxesReachesTheScreenDrawnFromFacesThatHaveIt)
{
    NEED_SERVER();
    ui::Session session;
    LOGFONTW lf{};
    lf.lfHeight = -15;
    std::u16string(u"Arial").copy(lf.lfFaceName, 5);
    HFONT font = CreateFontIndirectW(&lf);
    PlatformTextRecording recording;
    HWND top = MakeWindow(font);

    // Read while the box shows, each window where it lies (the box stands apart, owned by none).
    ui::Image window;
    cairo_surface_t* shown[2] = {};
    session.OnModal([](HWND) { return true; },
                    [&](HWND box)
                    {
                        window = session.Snapshot(top);
                        RECT r[2];
                        GetWindowRect(top, &r[0]);
                        GetWindowRect(box, &r[1]);
                        for (int i = 0; i < 2; ++i)
                            shown[i] = PlatformX11ReadScreen(r[i]);
                        session.Key(VK_RETURN);
                    });
    EXPECT_EQ(IDOK, MessageBoxW(nullptr, kWorld, kSaveAs, MB_OK));
    ASSERT_TRUE(shown[0] && shown[1]);
    EXPECT_TRUE(SaveSideBySide(shown, testsupport::OutputDir() + "/control-text-x11.png"));

    // The server shows the window's own pixels.
    const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shown[0]));
    const int stride = cairo_image_surface_get_stride(shown[0]) / 4;
    int differing = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            differing += (px[y * stride + x] & 0xFFFFFF) != (window.Pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
    for (cairo_surface_t* s : shown)
        cairo_surface_destroy(s);

    const PLATFORM_TEXT_DRAWN drawn = PlatformTextDrawn(recording.Runs());
    for (LPCWSTR text : {kSaveAs, kFileType, kWorld})
        EXPECT_NE(std::find(drawn.strings.begin(), drawn.strings.end(), text), drawn.strings.end())
            << testsupport::U8(text) << " was not drawn";
    EXPECT_EQ(testsupport::U8(drawn.missing), "") << "drawn as the missing glyph, though a face has them";
    if (!drawn.uncovered.empty())
        std::printf("no installed face has \"%s\": its missing glyphs are not checked\n",
                    testsupport::U8(drawn.uncovered).c_str());
    DestroyWindow(top);
    DeleteObject(font);
}
