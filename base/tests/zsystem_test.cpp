// System, path, folder, version and pixel helpers.
#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>

#include <limits>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
std::u16string Str(const zwstr& s)
{
    return std::u16string(s.GetString());
}

// The dpi the tests set, forgotten afterwards so that the screen is read again.
class zScreenScale : public ::testing::Test
{
protected:
    void TearDown() override { zApiSetDIP(0); }
};

mode_t Mode(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}
} // namespace

TEST(zApiCheckFilename, CodesTable)
{
    struct Case
    {
        std::u16string name;
        int expected;
    };
    std::vector<Case> cases = {
        {u"ab", 0},
        {u"a.b", 0},
        {u"", 3},
        {std::u16string(256, u'x'), 5},
        {std::u16string(255, u'x'), 0},
        {u"name.", 1},
        {u" name", 1},
        {u"name ", 1},
        {u"\x1f"
         u"name",
         1},
        {u"na\x01me", 4},
        {u"a:b", 4},
        {u"a\\b", 4},
        {u"a/b", 4},
        {u"a*b", 4},
        {u"a?b", 4},
        {u"a\"b", 4},
        {u"a<b", 4},
        {u"a>b", 4},
        {u"a|b", 4},
        {u"\x4e2d\x6587", 0},
        // Length is tested before the characters.
        {std::u16string(300, u':'), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zApiCheckFilename(c.name.c_str()), c.expected) << c.name.size();
    EXPECT_EQ(zApiCheckFilename(nullptr), 3);
}

TEST_F(zScreenScale, PixelAndScaleTable)
{
    struct Case
    {
        int dpi, n, pixel, scale;
    };
    const Case cases[] = {
        {96, 10, 10, 100},  {120, 10, 12, 125}, {144, 10, 15, 150},
        {120, -1, -1, 125}, {144, -3, -4, 150}, {120, 0, 0, 125},
    };
    for (const Case& c : cases)
    {
        zApiSetDIP(c.dpi);
        EXPECT_EQ(zApiGetDIP(), c.dpi);
        EXPECT_EQ(zPixel(c.n), c.pixel) << c.dpi << " " << c.n;
        EXPECT_EQ(zScale(), c.scale) << c.dpi;
    }
}

TEST_F(zScreenScale, UIFontHeight)
{
    zApiSetDIP(96);
    EXPECT_EQ(zApiGetUIFontHeight(0), 12);
    EXPECT_EQ(zApiGetUIFontHeight(9), 12);
    EXPECT_EQ(zApiGetUIFontHeight(12), 16);
    zApiSetDIP(144);
    EXPECT_EQ(zApiGetUIFontHeight(0), 18);
}

TEST_F(zScreenScale, ResetWithoutContext)
{
    zApiSetDIP(120);
    EXPECT_EQ(zApiResetDIP(nullptr), 0);
    EXPECT_EQ(zApiGetDIP(), 120);
}

TEST(zFtoL, RoundsHalvesAwayFromZero)
{
    struct Case
    {
        double x;
        LONG expected;
    };
    const Case cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-2.4999, -2},
                          {0.0, 0}, {-0.0, 0},  {0.5, 1},    {-0.5, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(zFtoL(c.x), c.expected) << c.x;
    EXPECT_EQ(zFtoL(7.0, 2.0), 4);
    EXPECT_EQ(zFtoL(-7.0, 2.0), -4);
}

// Values a damaged file or a runaway computation gives: defined, and the same as the x86
// conversion earlier versions relied on (0x80000000 for NaN and the out of range).
TEST(zFtoL, NaNAndOutOfRangeAreDefined)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double x;
        LONG trunc, rounded;
    };
    const LONG low = (LONG)0x80000000u;
    const Case cases[] = {{nan, low, 0},
                          {inf, low, low},
                          {-inf, low, low},
                          {1e30, low, low},
                          {-1e30, low, low},
                          {2147483647.4, 2147483647, 2147483647},
                          {2147483647.6, 2147483647, low},
                          {2147483648.0, low, low},
                          {-2147483648.4, low, low},
                          {-2147483648.6, low, low},
                          {-2147483649.0, low, low},
                          {-7.9, -7, -8},
                          {7.9, 7, 8}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(zTruncL(c.x), c.trunc) << c.x;
        EXPECT_EQ(zFtoL(c.x), c.rounded) << c.x;
    }
    EXPECT_EQ(zFtoL(1.0, 0.0), low);
    EXPECT_EQ(zFtoL(0.0, 0.0), 0);
}

TEST(zCalcDestRect, LetterboxTable)
{
    struct Case
    {
        RECT in;
        int w, h;
        RECT out;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, 200, 100, {0, 25, 100, 75}}, {{0, 0, 100, 100}, 100, 200, {25, 0, 75, 100}},
        {{10, 20, 110, 70}, 4, 3, {27, 20, 93, 70}},    {{0, 0, 100, 50}, 2, 1, {0, 0, 100, 50}},
        {{0, 0, 100, 100}, 0, 100, {0, 0, 100, 100}},   {{0, 0, 100, 100}, 100, -1, {0, 0, 100, 100}},
    };
    for (const Case& c : cases)
    {
        RECT r = c.in;
        zCalcDestRect(&r, c.w, c.h);
        EXPECT_EQ(r.left, c.out.left) << c.w << "x" << c.h;
        EXPECT_EQ(r.top, c.out.top) << c.w << "x" << c.h;
        EXPECT_EQ(r.right, c.out.right) << c.w << "x" << c.h;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.w << "x" << c.h;
    }
}

TEST(zColour, RgbCmykTable)
{
    struct Case
    {
        int r, g, b, c, m, y, k;
    };
    const Case cases[] = {
        {255, 0, 0, 0, 100, 100, 0},  {0, 0, 0, 0, 0, 0, 100},     {255, 255, 255, 0, 0, 0, 0},
        {128, 64, 32, 0, 25, 38, 49}, {0, 255, 255, 100, 0, 0, 0},
    };
    for (const Case& e : cases)
    {
        int c, m, y, k;
        zApiRGB2CMYK(e.r, e.g, e.b, c, m, y, k);
        EXPECT_EQ(c, e.c) << e.r << "," << e.g << "," << e.b;
        EXPECT_EQ(m, e.m) << e.r << "," << e.g << "," << e.b;
        EXPECT_EQ(y, e.y) << e.r << "," << e.g << "," << e.b;
        EXPECT_EQ(k, e.k) << e.r << "," << e.g << "," << e.b;
    }
    struct Back
    {
        int c, m, y, k, r, g, b;
    };
    const Back backs[] = {
        {0, 100, 100, 0, 255, 0, 0},
        {0, 0, 0, 100, 0, 0, 0},
        {50, 0, 0, 60, 0, 102, 102},
        {-20, 0, 0, 0, 255, 255, 255},
    };
    for (const Back& e : backs)
    {
        int r, g, b;
        zApiCMYK2RGB(e.c, e.m, e.y, e.k, r, g, b);
        EXPECT_EQ(r, e.r) << e.c << "," << e.m << "," << e.y << "," << e.k;
        EXPECT_EQ(g, e.g) << e.c << "," << e.m << "," << e.y << "," << e.k;
        EXPECT_EQ(b, e.b) << e.c << "," << e.m << "," << e.y << "," << e.k;
    }
}

TEST(zColour, BlendTable)
{
    struct Case
    {
        DWORD below, above, expected;
    };
    const Case cases[] = {
        {0xFF0000FF, 0x80FF0000, 0xFF80007F}, // half red over opaque blue
        {0xFF0000FF, 0xFF00FF00, 0xFF00FF00}, // opaque above wins
        {0x00123456, 0x10FFFFFF, 0x10FFFFFF}, // nothing below
        {0xFF123456, 0x00FFFFFF, 0xFF123456}, // nothing above
        {0x80000000, 0x80FFFFFF, 0xC0808080},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zBlendColor(c.below, c.above), c.expected) << std::hex << c.below << " " << c.above;
}

TEST(zApiThrowMemoryException, ThrowsIntegerZero)
{
    try
    {
        zApiThrowMemoryException();
        FAIL() << "returned";
    }
    catch (int e)
    {
        EXPECT_EQ(e, 0);
    }
}

TEST(zApiGetVersionEx, FixedAnswerCopiedWhole)
{
    OSVERSIONINFOW info;
    memset(&info, 0xAB, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(info);
    EXPECT_EQ(zApiGetVersionEx(&info), 1);
    EXPECT_EQ(info.dwPlatformId, 2u);
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 3u);
    EXPECT_EQ(info.dwBuildNumber, 0u);
    EXPECT_EQ(info.dwOSVersionInfoSize, 0u);
    EXPECT_EQ(info.szCSDVersion[0], 0);
    OSVERSIONINFOW again;
    zApiGetVersionEx(&again);
    EXPECT_EQ(memcmp(&info, &again, sizeof(info)), 0);
}

TEST(zApiProcessors, CountsAreSane)
{
    unsigned cpus = zApiGetCpuCount();
    unsigned cores = zApiGetTotalCores(0);
    EXPECT_GE(cpus, 1u);
    EXPECT_GE(cores, 1u);
    EXPECT_LE(cores, cpus);
    EXPECT_EQ(zApiGetTotalCores(5), cores);
}

TEST(zApiMessageBox, CarriesTheCaption)
{
    struct Seen
    {
        std::u16string text, caption;
        UINT type = 0;
    } seen;
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(
        [](HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, void* context) -> int
        {
            auto* s = static_cast<Seen*>(context);
            EXPECT_EQ(owner, nullptr);
            s->text = text;
            s->caption = caption;
            s->type = type;
            return IDNO;
        },
        &seen);
    EXPECT_EQ(zApiMessageBox(u"Save?", MB_YESNO | MB_ICONQUESTION), IDNO);
    PlatformSetMessageBoxHandler(old, nullptr);
    EXPECT_EQ(seen.text, u"Save?");
    EXPECT_EQ(seen.caption, u"Varnica");
    EXPECT_EQ(seen.type, (UINT)(MB_YESNO | MB_ICONQUESTION));
}

TEST(zApiFolders, UserDataFollowsXdgAndIsCreatedPrivate)
{
    testsupport::TempDir tmp;
    {
        testsupport::ScopedEnv data("XDG_DATA_HOME", (tmp.path() + "/data").c_str());
        EXPECT_EQ(Str(zApiGetLocallUserDataPath()), testsupport::U16(tmp.path() + "/data"));
        EXPECT_EQ(Mode(tmp.path() + "/data"), 0700u);
    }
    {
        testsupport::ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
        testsupport::ScopedEnv home("HOME", tmp.path().c_str());
        EXPECT_EQ(Str(zApiGetLocallUserDataPath()), testsupport::U16(tmp.path() + "/.local/share"));
        EXPECT_EQ(Mode(tmp.path() + "/.local/share"), 0700u);
    }
}

TEST(zApiFolders, CommonDataFollowsXdgDataDirs)
{
    testsupport::TempDir tmp;
    testsupport::ScopedEnv dirs("XDG_DATA_DIRS", ("relative:" + tmp.path() + "/:/usr/share").c_str());
    EXPECT_EQ(Str(zApiGetAppDataPath()), testsupport::U16(tmp.path()));
    testsupport::ScopedEnv missing("XDG_DATA_DIRS", (tmp.path() + "/missing").c_str());
    EXPECT_EQ(Str(zApiGetAppDataPath()), u"");
}

TEST(zApiFolders, AppPathIsTheExecutablesFolder)
{
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    std::string path(exe, (size_t)n);
    EXPECT_EQ(Str(zApiGetAppPath()), testsupport::U16(path.substr(0, path.find_last_of('/'))));
}

TEST(zApiFiles, ExistsIsDirDelete)
{
    testsupport::TempDir tmp;
    std::string file = tmp.path() + "/File.txt";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    std::u16string wfile = testsupport::U16(file), wdir = testsupport::U16(tmp.path());
    EXPECT_EQ(zApiFileExists(wfile.c_str()), 1);
    EXPECT_EQ(zApiFileExists(wdir.c_str()), 1);
    EXPECT_EQ(zApiFileExists((wdir + u"/nothing").c_str()), 0);
    EXPECT_EQ(zApiFileExists(nullptr), 0);
    EXPECT_EQ(zApiIsDir(wfile.c_str()), 0);
    EXPECT_EQ(zApiIsDir(wdir.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(zApiIsDir((wdir + u"/nothing").c_str()), 0);
    EXPECT_EQ(zApiDeleteFile(wfile.c_str()), 1);
    EXPECT_EQ(zApiFileExists(wfile.c_str()), 0);
    EXPECT_EQ(zApiDeleteFile(wfile.c_str()), 0);
}

TEST(zApiFiles, CreateDirMakesOrdinaryFolders)
{
    testsupport::TempDir tmp;
    std::u16string dir = testsupport::U16(tmp.path() + "/plain");
    EXPECT_EQ(zApiCreateDir(dir.c_str()), 1);
    EXPECT_EQ(zApiIsDir(dir.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(zApiCreateDir(dir.c_str()), 0);
    std::u16string ex = testsupport::U16(tmp.path() + "/shared");
    EXPECT_EQ(zApiCreateDirEx(ex.c_str()), 1);
    // Never writable by everyone, and always by the owner.
    EXPECT_EQ(Mode(tmp.path() + "/shared") & S_IWOTH, 0u);
    EXPECT_EQ(Mode(tmp.path() + "/shared") & S_IRWXU, (unsigned)S_IRWXU);
    EXPECT_EQ(Mode(tmp.path() + "/plain") & S_IWOTH, 0u);
    EXPECT_EQ(zApiCreateDir((dir + u"/a/b").c_str()), 0);
}

TEST(zApiFiles, FoldersUnderUserDataAreOwnerOnly)
{
    testsupport::TempDir tmp;
    testsupport::ScopedEnv data("XDG_DATA_HOME", (tmp.path() + "/data").c_str());
    std::u16string user = Str(zApiGetLocallUserDataPath());
    ASSERT_FALSE(user.empty());
    std::u16string dir = user + u"/Varnica";
    EXPECT_EQ(zApiCreateDirEx(dir.c_str()), 1);
    EXPECT_EQ(Mode(tmp.path() + "/data/Varnica"), 0700u);
}

TEST(zApiFiles, CreatePath)
{
    testsupport::TempDir tmp;
    std::u16string dir = testsupport::U16(tmp.path() + "/one");
    EXPECT_EQ(zApiCreatePath(dir.c_str()), 1);
    EXPECT_EQ(zApiCreatePath(dir.c_str()), 1);
    // A missing parent is not reached.
    EXPECT_EQ(zApiCreatePath(testsupport::U16(tmp.path() + "/x/y").c_str()), 0);
    EXPECT_EQ(zApiCreatePath(nullptr), 0);
}

TEST(zApiFiles, PathDirectory)
{
    testsupport::TempDir tmp;
    std::string file = tmp.path() + "/doc.txt";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    std::u16string dir = testsupport::U16(tmp.path());
    EXPECT_EQ(zApiGetPathDirectory(dir.c_str()), dir.c_str());
    std::u16string wfile = testsupport::U16(file);
    const WCHAR* parent = zApiGetPathDirectory(wfile.c_str());
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(std::u16string(parent), dir);
    std::u16string pattern = dir + u"/*.txt";
    parent = zApiGetPathDirectory(pattern.c_str());
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(std::u16string(parent), dir);
    EXPECT_EQ(zApiGetPathDirectory((dir + u"/missing").c_str()), nullptr);
    EXPECT_EQ(zApiGetPathDirectory(nullptr), nullptr);
}

namespace
{
// A 32-bit memory context of w x h pixels, filled with one colour.
struct MemoryDC
{
    MemoryDC(int w, int h, COLORREF fill)
    {
        dc = CreateCompatibleDC(nullptr);
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                SetPixel(dc, x, y, fill);
    }
    ~MemoryDC()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::vector<COLORREF> Row(int y, int w) const
    {
        std::vector<COLORREF> v;
        for (int x = 0; x < w; x++)
            v.push_back(GetPixel(dc, x, y));
        return v;
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);
} // namespace

TEST(zTransBitBlt, KeyPixelsLeaveTheDestination)
{
    struct Case
    {
        const char* name;
        COLORREF key;
        std::vector<COLORREF> expected;
    };
    const Case cases[] = {
        {"explicit key", kKey, {kBlue, kRed, kBlue, kBlack, kBlue}},
        {"key from the first pixel", 0xFFFFFFFF, {kBlue, kRed, kBlue, kBlack, kBlue}},
        {"key red", kRed, {kKey, kBlue, kKey, kBlack, kKey}},
    };
    for (const Case& c : cases)
    {
        MemoryDC src(5, 2, kKey);
        SetPixel(src.dc, 1, 1, kRed);
        SetPixel(src.dc, 3, 1, kBlack);
        MemoryDC dst(7, 3, kBlue);
        // The source's background colour is kept.
        SetBkColor(src.dc, kGreen);
        EXPECT_TRUE(zTransBitBlt(dst.dc, 1, 1, 5, 1, src.dc, 0, 1, c.key)) << c.name;
        std::vector<COLORREF> row = dst.Row(1, 7);
        EXPECT_EQ(std::vector<COLORREF>(row.begin() + 1, row.end() - 1), c.expected) << c.name;
        EXPECT_EQ(row.front(), kBlue) << c.name;
        EXPECT_EQ(row.back(), kBlue) << c.name;
        EXPECT_EQ(dst.Row(0, 7), std::vector<COLORREF>(7, kBlue)) << c.name;
        EXPECT_EQ(GetBkColor(src.dc), kGreen) << c.name;
    }
}

TEST(zTransBitBlt, SilhouetteInFillColour)
{
    struct Case
    {
        COLORREF fill, painted;
    };
    const Case cases[] = {{kRed, kRed}, {0, 0x050505}, {kGreen, kGreen}};
    for (const Case& c : cases)
    {
        MemoryDC src(4, 1, kKey);
        SetPixel(src.dc, 1, 0, kBlue);
        SetPixel(src.dc, 2, 0, kBlack);
        MemoryDC dst(4, 1, kGreen);
        EXPECT_TRUE(zTransBitBltEx(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 0xFFFFFFFF, c.fill));
        EXPECT_EQ(dst.Row(0, 4), (std::vector<COLORREF>{kGreen, c.painted, c.painted, kGreen}))
            << std::hex << c.fill;
    }
}

TEST(zTransBitBlt, RefusesEmptyBlocks)
{
    MemoryDC src(2, 2, kKey), dst(2, 2, kBlue);
    EXPECT_FALSE(zTransBitBlt(dst.dc, 0, 0, 0, 2, src.dc, 0, 0, kKey));
    EXPECT_FALSE(zTransBitBlt(nullptr, 0, 0, 2, 2, src.dc, 0, 0, kKey));
    EXPECT_FALSE(zTransBitBltEx(dst.dc, 0, 0, 2, -1, src.dc, 0, 0, kKey, kRed));
}

TEST_F(zScreenScale, ScreenAndContextDpi)
{
    zApiSetDIP(0);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(zApiGetDIP(), screenDpi > 0 ? screenDpi : 96);

    HDC dc = CreateCompatibleDC(nullptr);
    int dcDpi = GetDeviceCaps(dc, LOGPIXELSY);
    zApiSetDIP(dcDpi + 24);
    EXPECT_EQ(zApiResetDIP(dc), 1);
    EXPECT_EQ(zApiGetDIP(), dcDpi);
    EXPECT_EQ(zApiResetDIP(dc), 0);
    DeleteDC(dc);
}

// ---------------------------------------------------------------- focus of the foreground application

namespace
{
HWND FocusTestWindow(uintptr_t n)
{
    return reinterpret_cast<HWND>(uintptr_t(0x6A0C0000) + n);
}

// A thread of "another application": it creates a top-level window and a child, brings the
// top-level window to the foreground, gives the child the focus and waits to be released.
class ForegroundApp
{
public:
    ForegroundApp() : top(FocusTestWindow(1)), child(FocusTestWindow(2))
    {
        thread_ = std::thread(
            [this]
            {
                id = GetCurrentThreadId();
                PlatformRegisterWindowThread(top, id);
                PlatformRegisterWindowThread(child, id);
                SetForegroundWindow(top);
                SetFocus(child);
                ready_.count_down();
                release_.wait();
                PlatformUnregisterWindow(child);
                PlatformUnregisterWindow(top);
            });
        ready_.wait();
    }
    ~ForegroundApp()
    {
        release_.count_down();
        thread_.join();
    }
    HWND top, child;
    DWORD id = 0;

private:
    std::latch ready_{1};
    std::latch release_{1};
    std::thread thread_;
};

// The test thread's own window, with the focus.
class OwnFocus
{
public:
    OwnFocus() : window(FocusTestWindow(3))
    {
        PlatformRegisterWindowThread(window, GetCurrentThreadId());
        SetFocus(window);
    }
    ~OwnFocus() { PlatformUnregisterWindow(window); }
    HWND window;
};
} // namespace

TEST(ConcurrencyzApiGetFocusWindowEx, NullWithoutForegroundWindow)
{
    OwnFocus own;
    // A foreground window that is destroyed leaves none.
    HWND gone = FocusTestWindow(4);
    ASSERT_TRUE(PlatformRegisterWindowThread(gone, GetCurrentThreadId()));
    ASSERT_TRUE(SetForegroundWindow(gone));
    PlatformUnregisterWindow(gone);
    ASSERT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(zApiGetFocusWindowEx(), nullptr);
    EXPECT_EQ(GetFocus(), own.window);
}

TEST(ConcurrencyzApiGetFocusWindowEx, FocusedChildOfAnotherThread)
{
    OwnFocus own;
    ForegroundApp app;
    ASSERT_NE(app.id, GetCurrentThreadId());
    ASSERT_EQ(GetForegroundWindow(), app.top);

    EXPECT_EQ(zApiGetFocusWindowEx(), app.child);
    // The caller is detached again: its own focus is back, and no attachment is left to undo.
    EXPECT_EQ(GetFocus(), own.window);
    EXPECT_FALSE(AttachThreadInput(GetCurrentThreadId(), app.id, FALSE));
    // The same answer twice: the query changes nobody's focus.
    EXPECT_EQ(zApiGetFocusWindowEx(), app.child);
    EXPECT_EQ(GetFocus(), own.window);
}

TEST(ConcurrencyzApiGetFocusWindowEx, KeepsAnAttachmentTheCallerAlreadyHad)
{
    OwnFocus own;
    ForegroundApp app;
    DWORD self = GetCurrentThreadId();
    ASSERT_TRUE(AttachThreadInput(self, app.id, TRUE));
    EXPECT_EQ(zApiGetFocusWindowEx(), app.child);
    EXPECT_EQ(GetFocus(), app.child);
    ASSERT_TRUE(AttachThreadInput(self, app.id, FALSE));
    EXPECT_EQ(GetFocus(), own.window);
}

TEST(ConcurrencyzApiGetFocusWindowEx, ForegroundWindowOfTheCaller)
{
    OwnFocus own;
    HWND top = FocusTestWindow(5);
    ASSERT_TRUE(PlatformRegisterWindowThread(top, GetCurrentThreadId()));
    ASSERT_TRUE(SetForegroundWindow(top));
    EXPECT_EQ(zApiGetFocusWindowEx(), own.window);
    SetFocus(nullptr);
    EXPECT_EQ(zApiGetFocusWindowEx(), nullptr);
    PlatformUnregisterWindow(top);
}
