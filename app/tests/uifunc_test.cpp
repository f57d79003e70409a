// The shared user-interface functions: file names, extensions, the dictionary key messages, the
// modal-dialog wrapper's visual switch, counted objects, the tool-box selection and the colour
// scheme sample drawn into a memory surface.
#include "app/tests/appfixture.h"

#include "app/shell/epapp.h"
#include "app/shell/services/epuifunc.h"
#include "document/style/escolorscheme.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xvisualcontrol.h"

#include <string>

using apptest::RecordingDialogs;

TEST(SharedNames, BackupFilesCarryTheVersionNumber)
{
    EXPECT_EQ(GetBackupFileName(0), CString(u"bk55_0.tmp"));
    EXPECT_EQ(GetBackupFileName(3), CString(u"bk55_3.tmp"));
    EXPECT_EQ(GetBackupListFileName(), CString(u"BkList55.lst"));
}

TEST(SharedNames, ReplaceExtensionCutsOnlyALettersOnlyExtensionOfTheLastName)
{
    // Each case: path, new extension, result.
    const struct
    {
        const char16_t* path;
        const char16_t* extension;
        const char16_t* result;
    } cases[] = {
        {u"C:\\a.b\\file", u".pdf", u"C:\\a.b\\file.pdf"}, // the dot is in a folder name
        {u"/home/a.b/file", u".pdf", u"/home/a.b/file.pdf"},
        {u"x.qrd", u".hwk", u"x.hwk"},
        {u"name.b2", u".pdf", u"name.b2.pdf"}, // a digit: not an extension
        {u"dir\\x.QRD", u".pdf", u"dir\\x.pdf"},
        {u"noext", u".qrd", u"noext.qrd"},
        {u"trailing.", u".qrd", u"trailing.qrd"},
        {u"", u".qrd", u".qrd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(ReplaceExtension(c.path, c.extension)), c.result) << testsupport::U8(c.path);
    // One buffer for the program: the next call overwrites the previous answer.
    const WCHAR* first = ReplaceExtension(u"a.qrd", u".pdf");
    const WCHAR* second = ReplaceExtension(u"b.qrd", u".hwk");
    EXPECT_EQ(first, second);
}

TEST(SharedNames, AUniqueDataFileNameSkipsTheNamesTaken)
{
    uitest::UserFolders folders;
    const std::string data = folders.data + "/plumera/Data";
    mkdir(data.c_str(), 0700);
    for (const char* taken : {"note1.tmp", "note2.tmp"})
        std::ofstream(data + "/" + taken) << "x";
    CString name = MakeUniqueDataFileName(u"note", u"ignored", u".tmp");
    EXPECT_EQ(testsupport::U8(std::u16string((const WCHAR*)name)), data + "/note3.tmp");
}

TEST(SharedNames, WithoutADataFolderThereIsNoUniqueName)
{
    uitest::UserFolders folders;
    testsupport::ScopedEnv noData("XDG_DATA_HOME", folders.dir.Native("nowhere").c_str());
    testsupport::ScopedEnv noCommon("XDG_DATA_DIRS", folders.dir.Native("nowhere").c_str());
    epResetDataPathForTest();
    EXPECT_TRUE(MakeUniqueDataFileName(u"note", nullptr, u".tmp").IsEmpty());
    epResetDataPathForTest();
}

TEST(DictionaryKeys, EachRefusalSaysWhyInTheOrderTheCasesAreTried)
{
    // Each case: the key, and the message shown (0: accepted, nothing shown).
    const std::u16string longKey(31, u'a');
    const std::u16string longSlash = u"\\" + std::u16string(40, u'a');
    const struct
    {
        std::u16string key;
        WORD message;
    } cases[] = {
        {u"", 3028},
        {u"\\abc", 3029},
        {longSlash, 3029}, // the backslash is tried before the length
        {u"a b", 3047},
        {u"a,b", 3047},
        {u"why?", 3047},
        {u"中文", 3047},
        {longKey, 3040},
        {u"abc", 0},
        {std::u16string(30, u'z'), 0},
        {u"~x1", 0},
    };
    for (const auto& c : cases)
    {
        RecordingDialogs dialogs;
        EXPECT_EQ(epCheckDictKey(c.key.c_str()), c.message ? 0 : 1) << testsupport::U8(c.key);
        if (c.message)
        {
            ASSERT_EQ(dialogs.shown.size(), 1u) << testsupport::U8(c.key);
            EXPECT_EQ(dialogs.shown[0].number, c.message) << testsupport::U8(c.key);
            EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
        }
        else
        {
            EXPECT_TRUE(dialogs.shown.empty()) << testsupport::U8(c.key);
        }
    }
}

namespace
{
// Dialogs whose modal run only notes whether the visual manager draws.
class PlainDialog : public CDialog
{
public:
    INT_PTR DoModal() override
    {
        visualDuringRun = xVisualControl::IsVisualEnabled();
        return 7;
    }
    BOOL visualDuringRun = -1;
};

class FrameworkDialog : public xDialog
{
public:
    FrameworkDialog() : xDialog(100, nullptr) {}
    INT_PTR DoModal() override
    {
        visualDuringRun = xVisualControl::IsVisualEnabled();
        return 8;
    }
    BOOL visualDuringRun = -1;
};

struct Counted : epRefObject
{
    explicit Counted(bool* flag) : deleted(flag) {}
    ~Counted() override { *deleted = true; }
    bool* deleted;
};
} // namespace

TEST(ModalDialogs, APlainDialogRunsWithoutTheVisualManagerWhichComesBackOnlyIfItWasOn)
{
    // Each case: the state before, the dialog kind, the state during the run and after it.
    const struct
    {
        BOOL before;
        bool framework;
        BOOL during;
        BOOL after;
    } cases[] = {
        {TRUE, false, FALSE, TRUE},
        {FALSE, false, FALSE, FALSE},
        {TRUE, true, TRUE, TRUE},
        {FALSE, true, FALSE, FALSE},
    };
    for (const auto& c : cases)
    {
        xVisualControl::EnableVisual(c.before);
        if (c.framework)
        {
            FrameworkDialog dialog;
            EXPECT_EQ(RunModalDialog(&dialog, TRUE), 8);
            EXPECT_EQ(dialog.visualDuringRun, c.during);
        }
        else
        {
            PlainDialog dialog;
            EXPECT_EQ(RunModalDialog(&dialog, TRUE), 7);
            EXPECT_EQ(dialog.visualDuringRun, c.during);
        }
        EXPECT_EQ(xVisualControl::IsVisualEnabled(), c.after);
    }
    xVisualControl::EnableVisual(TRUE);
}

TEST(CountedObjects, ReleaseDeletesWhenTheCountFallsBelowOne)
{
    bool deleted = false;
    auto* shared = new Counted(&deleted);
    shared->m_nRef = 2;
    epReleaseRef(shared);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(shared->m_nRef, 1);
    epReleaseRef(shared);
    EXPECT_TRUE(deleted);

    bool atZero = false;
    auto* unowned = new Counted(&atZero);
    unowned->m_nRef = 0;
    epReleaseRef(unowned); // the count stays 0 and the object goes at once
    EXPECT_TRUE(atZero);
    epReleaseRef(nullptr);
}

TEST(ToolBoxSelection, ActivatingAnotherToolClearsItButTheToolBoxKeepsIt)
{
    apptest::TestApp app;
    CWnd owner;
    int list = 0;
    app.SetToolBoxSelection(&owner, 4, &list, &owner);
    ResetToolBoxSelection(0x800B002);
    EXPECT_EQ(epToolBoxPick.index, 4);
    EXPECT_EQ(epToolBoxPick.owner, &owner);
    ResetToolBoxSelection(33001);
    EXPECT_EQ(epToolBoxPick.owner, nullptr);
    EXPECT_EQ(epToolBoxPick.index, -1);
    EXPECT_EQ(epToolBoxPick.list, nullptr);
    EXPECT_EQ(epToolBoxPick.box, nullptr);
}

namespace
{
// The sample's three texts.
class SampleHelper : public epHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        switch (number)
        {
        case 3301:
            return u"Title";
        case 3302:
            return u"Subtitle";
        case 3303:
            return u"Link";
        default:
            return nullptr;
        }
    }
};

// 0xAARRGGBB of the scheme; the surface stores 0x00RRGGBB.
constexpr DWORD kScheme[12] = {0xFF000000, 0xFF1F497D, 0xFFC00000, 0xFF4F81BD, 0xFFC0504D, 0xFF9BBB59,
                               0xFF8064A2, 0xFF4BACC6, 0xFFF79646, 0xFF2C4D75, 0xFF00B050, 0xFF7030A0};
DWORD Rgb(int slot)
{
    return kScheme[slot - 1] & 0xFFFFFF;
}

// Pixels of exactly that colour (alpha aside) within [left, right) x [top, bottom).
int CountRgb(const testsupport::DibSurface& s, DWORD rgb, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += (s.Pixel(x, y) & 0xFFFFFF) == rgb;
    return n;
}

// The sample in a 360 x 270 rectangle at the surface's origin, title size 900, kept as a PNG.
void PaintSample(testsupport::DibSurface& surface, BOOL largeTitle, BOOL wide, const std::string& png)
{
    SampleHelper helper;
    esColorScheme scheme(kScheme);
    surface.Fill(0xFFFFFF);
    GDC dc(surface.dc());
    RECT rect{0, 0, 360, 270};
    epPaintSchemeSample(&dc, &rect, &scheme, 900, largeTitle, wide);
    surface.SavePng(testsupport::OutputDir() + "/" + png);
}
} // namespace

TEST(SchemeSample, PaintsTheSlideInTheSchemesColours)
{
    testsupport::DibSurface surface(360, 270);
    PaintSample(surface, TRUE, FALSE, "scheme_sample.png");

    // Each probe: a device point (20 logical units a pixel) and the scheme colour there.
    const struct
    {
        int x, y;
        int slot;
    } probes[] = {
        {5, 5, 4},      // the title band
        {45, 105, 4},   // the bullet
        {145, 240, 5},  // first bar
        {175, 225, 6},  // second bar
        {235, 200, 8},  // the tallest bar
        {265, 225, 9},  // fifth bar
        {295, 240, 10}, // last bar
        {1, 135, 2},    // the frame
        {358, 135, 2},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(testsupport::NearColor(surface.Pixel(p.x, p.y) & 0xFFFFFF, Rgb(p.slot), 16))
            << p.x << "," << p.y << " " << std::hex << surface.Pixel(p.x, p.y);
    // The gradient boxes go from white at the top to their colour at the bottom.
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(30, 163) & 0xFFFFFF, 0xFFFFFF, 40));
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(100, 226) & 0xFFFFFF, Rgb(5), 40));
    // The title and subtitle texts are there, in their colours.
    EXPECT_GT(CountRgb(surface, Rgb(3), 40, 5, 200, 75), 50);
    EXPECT_GT(CountRgb(surface, Rgb(1), 60, 80, 250, 130), 50);
    // The link texts stand right-aligned in colours 11 and 12.
    EXPECT_GT(CountRgb(surface, Rgb(11), 250, 55, 345, 105), 20);
    EXPECT_GT(CountRgb(surface, Rgb(12), 250, 105, 345, 150), 20);
}

TEST(SchemeSample, WideModeLeavesOutTheBoxesAndTheFrame)
{
    testsupport::DibSurface surface(720, 540);
    PaintSample(surface, FALSE, TRUE, "scheme_sample_wide.png");
    EXPECT_EQ(CountRgb(surface, Rgb(2), 0, 0, 720, 540), 0);
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(30, 180) & 0xFFFFFF, 0xFFFFFF, 4));
    // The title band runs on across the second panel.
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(600, 5) & 0xFFFFFF, Rgb(4), 16));
    // The bars are drawn one panel right and one panel down.
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(360 + 235, 270 + 200) & 0xFFFFFF, Rgb(8), 16));
}

namespace
{
// Rows of [0, width) that hold any pixel other than white, top to bottom.
std::vector<int> InkRows(const testsupport::DibSurface& s)
{
    std::vector<int> rows;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if ((s.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
            {
                rows.push_back(y);
                break;
            }
    return rows;
}

// The surface's DC as the framework's, handed back (not deleted) at the end.
struct BorrowedDC : CDC
{
    explicit BorrowedDC(HDC hdc) { Attach(hdc); }
    ~BorrowedDC() override { Detach(); }
};
} // namespace

// Text through the visual manager: wrapped unless single line, in the colour asked (-1: the
// button-text colour), and the DC keeps its own colour and background mode.
TEST(SharedDrawing, StringsWrapUnlessSingleLineAndKeepTheDcsState)
{
    const std::u16string text = u"Several words that do not fit";
    int span[2] = {0, 0};
    for (const bool single : {true, false})
    {
        testsupport::DibSurface surface(80, 120);
        surface.Fill(0xFFFFFFFF);
        BorrowedDC dc(surface.dc());
        ::SetTextColor(dc, RGB(1, 2, 3));
        ::SetBkMode(dc, OPAQUE);
        RECT rect{0, 0, 80, 120};
        epDrawString(&dc, text.c_str(), &rect, single ? DT_SINGLELINE : 0, RGB(255, 0, 0));
        EXPECT_EQ(::GetTextColor(dc), RGB(1, 2, 3));
        EXPECT_EQ(::GetBkMode(dc), OPAQUE);
        const std::vector<int> rows = InkRows(surface);
        ASSERT_FALSE(rows.empty());
        span[single ? 0 : 1] = rows.back() - rows.front();
        int reddish = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 80; ++x)
            {
                const DWORD p = surface.Pixel(x, y);
                reddish += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120;
            }
        EXPECT_GT(reddish, 0);
    }
    EXPECT_GT(span[1], span[0] + 5) << "the wrapped text takes more lines";

    // -1 draws exactly as the button-text colour does.
    std::vector<DWORD> pixels[2];
    for (int i = 0; i < 2; ++i)
    {
        testsupport::DibSurface surface(120, 40);
        surface.Fill(0xFFFFFFFF);
        RECT rect{0, 0, 120, 40};
        BorrowedDC dc(surface.dc());
        epDrawString(&dc, u"Text", &rect, DT_SINGLELINE, i ? ::GetSysColor(COLOR_BTNTEXT) : (COLORREF)-1);
        pixels[i].assign(surface.Words(), surface.Words() + 120 * 40);
    }
    EXPECT_EQ(pixels[0], pixels[1]);
}

// A single string is one line centred in its box, cut with an ellipsis.
TEST(SharedDrawing, ASingleStringIsOneCentredLine)
{
    testsupport::DibSurface surface(60, 60);
    surface.Fill(0xFFFFFFFF);
    RECT rect{0, 0, 60, 60};
    BorrowedDC dc(surface.dc());
    epDrawSingleString(&dc, u"A label far too long for its box", &rect, 0, RGB(0, 0, 0));
    const std::vector<int> rows = InkRows(surface);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back() - rows.front(), 20);
    EXPECT_GT(rows.front(), 15) << "centred, not at the top";
    EXPECT_LT(rows.back(), 45);
}
