// The icon sets the build ships beside the program ("Images\Icon16.qrd", "Images\Icon32.qrd" and the
// menus', the alternative and the extra sets):
// which buttons of the main toolbar have a picture, and that each picture reaches its cell with
// ink at the densities the ribbon is drawn at.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/epapp.h"
#include "app/shell/epmainframe.h"
#include "app/tests/appfixture.h"
#include "app/view/epiconmap.h"
#include "base/zsystem.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcheckbox.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"

namespace
{
// The commands of the first tab's build list, group by group, in the order they are added:
// buttons, menu entries and corner menus alike.
const UINT kFirstTabCommands[] = {
    // The clipboard.
    57637, 32995, 32996, 57635, 57634, 33486,
    // Selecting and finding.
    5216, 5072, 5069, 5068, 5070, 5071, 880, 2169, 2163, 2168, 2162, 2151, 870, 871, 32886, 864, 872, 869, 865, 866,
    867, 868, 995, 996, 57636, 57641, 32900, 923,
    // The input modes.
    34720, 34721, 34722, 34723, 34724, 34725, 34740, 34741, 5217, 822, 5400, 5401, 5402, 5403, 34520, 34530, 34521,
    34522, 34523, 34524, 34525, 34526, 34527, 34528, 34529, 34531, 34532,
    // The character format.
    5214, 32821, 34934, 5498, 5499, 5494, 5495, 5493, 5496, 5497, 32822, 32823, 32824, 32826, 33113, 32828, 33266,
    33323, 467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477, 32923, 32924, 34387,
    // The paragraph.
    5215, 844, 874, 34935, 34933, 34929, 34923, 34931, 34930, 34925, 34926, 34927, 34924, 33269, 34768, 33267, 33268,
    5073, 5074, 5075, 5076, 5077, 5078, 5079, 5080, 710, 711, 32816, 32817, 32818, 32819, 32820, 34385, 32815, 32829,
    34562, 34563, 34564, 34565, 34566, 34567, 33605,
    // Columns, boxes and layouts.
    976, 708, 702, 703, 704, 705, 706, 707, 709, 700, 486, 5308, 32929, 886, 33317, 33431, 2005, 2001, 2002, 2003, 2004,
    // Counting and help.
    905, 33004, 802, 803,
};

// The quick-access toolbar of a full start, then the print preview's caption bar.
const UINT kCaptionBarCommands[] = {
    57600, 57601, 57603, 57604, 32977, 34897, 34922, 57609, 57607, 34778, 34779, 33029, 33031, 57635, 57634, 57637,
    32886, 34830, 809,   33028, 58116, 58113, 58115, 58114, 58117, 58118, 58112,
};

// Commands of these bars without a picture yet, so that a gap stays visible: a command that
// gets its picture must leave this list. Every one has its picture now.
const std::set<UINT> kNotYetDrawn = {};

std::u16string BuiltSet(const char* file)
{
    return std::u16string((const WCHAR*)epGetAppPath()) + u"Images/" + testsupport::U16(file);
}

// The slice names of a set's pages, as numbers.
std::map<int, int> PagesOf(const std::u16string& path)
{
    std::map<int, int> pages;
    esDocument* doc = esDocument::FromFile_(path.c_str());
    if (!doc) return pages;
    for (esDocPage* page = doc->get_ppl()->GetFirstPage(); page; page = page->GetNext())
        ++pages[std::stoi(testsupport::U8(std::u16string((const WCHAR*)page->GetSliceNameRaw())))];
    delete doc;
    return pages;
}

struct ScopedDip
{
    explicit ScopedDip(int dpi) { zApiSetDIP(dpi); }
    ~ScopedDip() { zApiSetDIP(0); }
};

class BuiltIconSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!xBtnInfoList::Find(57637)) app.BuildCommandTable();
    }
    apptest::TestApp app;
};
} // namespace

// Both sets have one page per command of the first tab and the caption bars, named by its context id, unless the
// command is listed as not drawn yet; a listed one really has none, and no page is there twice.
TEST_F(BuiltIconSets, EveryCommandOfTheFirstTabAndTheCaptionBarsHasItsPageOrIsListedAsNotYetDrawn)
{
    for (const char* file : {"Icon16.qrd", "Icon32.qrd"})
    {
        const std::map<int, int> pages = PagesOf(BuiltSet(file));
        ASSERT_FALSE(pages.empty()) << file << " was not built beside the program";
        for (const auto& [context, count] : pages) EXPECT_EQ(count, 1) << file << ": context id " << context;
        std::vector<UINT> commands(std::begin(kFirstTabCommands), std::end(kFirstTabCommands));
        commands.insert(commands.end(), std::begin(kCaptionBarCommands), std::end(kCaptionBarCommands));
        for (UINT command : commands)
        {
            xBtnInfo* info = xBtnInfoList::Find(command);
            ASSERT_NE(info, nullptr) << command;
            const bool drawn = pages.count(info->m_context) > 0;
            if (kNotYetDrawn.count(command))
                EXPECT_FALSE(drawn) << file << ": command " << command << " is drawn: take it off the list";
            else
                EXPECT_TRUE(drawn) << file << ": command " << command << " (context id " << info->m_context
                                   << ") has no picture";
        }
    }
}

// At 96 and 144 dpi the small set's cells are 16 and 24 pixels, the large set's twice that;
// every icon leaves ink in its own cell, spread over at least a third of the cell's width or
// height, so a drawing placed off its frame (clipped away or into a corner) fails.
TEST_F(BuiltIconSets, EveryIconInksItsCellAtBothDensities)
{
    struct Case
    {
        const char* file;
        int large;
        int dpi;
        int cell;
    };
    const Case cases[] = {{"Icon16.qrd", 0, 96, 16}, {"Icon16.qrd", 0, 144, 24}, {"Icon32.qrd", 1, 96, 32},
                          {"Icon32.qrd", 1, 144, 48}, {"Icons.qrd", 0, 96, 16},    {"Icons.qrd", 0, 144, 24},
                          {"Icon16x.qrd", 0, 96, 16},  {"IconEx.qrd", 0, 96, 16}};
    for (const Case& c : cases)
    {
        ScopedDip dip(c.dpi);
        EXPECT_EQ(epIconMap::GetCellSize(c.large, nullptr), c.cell) << c.file << " at " << c.dpi;
        epIconMap map(BuiltSet(c.file).c_str(), c.large, 0);
        ASSERT_EQ(map.Load(), 1) << c.file;
        ASSERT_GT(map.GetIconCount(), 0) << c.file;
        xBitmap* strip = map.GetBitmap();
        ASSERT_NE(strip, nullptr) << c.file;
        EXPECT_EQ(strip->GetCellSize().cx, c.cell) << c.file << " at " << c.dpi;
        Gdiplus::Bitmap* grid = strip->GetSource();
        ASSERT_NE(grid, nullptr);
        const int pitch = c.cell + 1;
        for (int i = 0; i < map.GetIconCount(); ++i)
        {
            const int x0 = (i % strip->GetColumns()) * pitch, y0 = (i / strip->GetColumns()) * pitch;
            int ink = 0, left = c.cell, right = -1, top = c.cell, bottom = -1;
            for (int y = 0; y < c.cell; ++y)
                for (int x = 0; x < c.cell; ++x)
                {
                    Gdiplus::Color colour;
                    grid->GetPixel(x0 + x, y0 + y, &colour);
                    if (colour.GetA() < 128) continue;
                    ++ink;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            const std::string what = std::string(c.file) + " at " + std::to_string(c.dpi) + " dpi, context id " +
                                     std::to_string(map.GetIconId(i));
            EXPECT_GE(ink, c.cell / 2) << what;
            EXPECT_LT(ink, c.cell * c.cell * 9 / 10) << what << ": the background is not transparent";
            EXPECT_TRUE(right - left + 1 >= c.cell / 3 || bottom - top + 1 >= c.cell / 3) << what;
        }
    }
}

// The symbol tab's buttons show their own characters: no two of their pictures are the same, so
// a character drawn as a face's missing-glyph box (the same for all) or another's fails. The one
// pair allowed: the bullet and the dot operator (8277, 8281) are the same dot in the program's face.
TEST_F(BuiltIconSets, EverySymbolButtonShowsItsOwnCharacter)
{
    ScopedDip dip(96);
    epIconMap map(BuiltSet("Icon32.qrd").c_str(), 1, 0);
    ASSERT_EQ(map.Load(), 1);
    xBitmap* strip = map.GetBitmap();
    ASSERT_NE(strip, nullptr);
    Gdiplus::Bitmap* grid = strip->GetSource();
    ASSERT_NE(grid, nullptr);
    const int cell = strip->GetCellSize().cx, pitch = cell + 1;
    std::map<std::vector<BYTE>, int> seen; // a picture's alpha -> its context id
    int symbols = 0;
    for (int i = 0; i < map.GetIconCount(); ++i)
    {
        const int context = map.GetIconId(i);
        if (context < 8259 || context > 8428) continue;
        ++symbols;
        std::vector<BYTE> alpha;
        const int x0 = (i % strip->GetColumns()) * pitch, y0 = (i / strip->GetColumns()) * pitch;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
            {
                Gdiplus::Color colour;
                grid->GetPixel(x0 + x, y0 + y, &colour);
                alpha.push_back(colour.GetA() >= 128);
            }
        const auto [at, fresh] = seen.emplace(alpha, context);
        EXPECT_TRUE(fresh || (at->second == 8277 && context == 8281)) << "context ids " << at->second << " and " << context << " show the same picture";
    }
    EXPECT_GT(symbols, 150);
}

namespace
{
// A full start's main toolbar, for the walk over its band buttons.
class BuiltBand : public apptest::StartFixture
{
protected:
    ~BuiltBand() override
    {
        if (app) app->ExitInstance();
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }
    xToolbarContainer* Start()
    {
        app = std::make_unique<apptest::TestApp>(u"");
        if (!app->InitInstance()) return nullptr;
        auto* frame = dynamic_cast<epMainFrame*>(app->m_pMainWnd);
        if (!frame) return nullptr;
        hwnd = frame->GetSafeHwnd();
        // The ribbon as it shows once the start page a start shows gave way.
        frame->ShowStartPage(0);
        xToolbarContainer* found = nullptr;
        frame->GetDockManager()->EnumTabPanel(9824, [&](xBaseControlPanel* page) {
            if (!found && page->GetParent() && page->GetParent()->isKindOf(xToolbarContainer::ID()))
                found = static_cast<xToolbarContainer*>(page->GetParent());
        });
        return found;
    }
    // The tab whose caption is `tab`, made active in the shown frame; null when there is none.
    xBaseControlPanel* Activate(xToolbarContainer* container, UINT tab)
    {
        for (xBaseControlPanel* page = container->GetHead(); page; page = page->GetNext())
            if (page->GetTabObj() && page->GetTabObj()->GetID() == tab)
            {
                if (container->SetActiveTabPanel(page) != page) return nullptr;
                return page;
            }
        return nullptr;
    }
    std::unique_ptr<apptest::TestApp> app;
    HWND hwnd = nullptr;
};

// A band button that shows a picture: one of a group's own chain (the children a mother button
// opens included), not a separator, a check or radio box, or a button without an image area.
bool ShowsAPicture(xToolbarButton* button)
{
    return !button->IsSeparator() && button->GetButtonInfo() && !button->isKindOf(xToolbarCheckBox::ID()) &&
           button->IsHasImageArea();
}
} // namespace

// Every band button of the ten tabs, those a group's mother button shows only when it expands
// included, has its page in both icon sets; the walk really reaches the hidden children.
TEST_F(BuiltBand, EveryBandButtonOfEveryTabHasItsPictureInBothSets)
{
    xToolbarContainer* container = Start();
    ASSERT_NE(container, nullptr);
    std::map<UINT, std::set<UINT>> byTab; // tab -> the context ids of its band buttons
    int hidden = 0;
    for (xBaseControlPanel* tab = container->GetHead(); tab; tab = tab->GetNext())
    {
        if (!tab->GetTabObj() || !tab->isKindOf(xPanelList::ID())) continue;
        for (xBaseControlPanel* g = static_cast<xPanelList*>(tab)->GetHead(); g; g = g->GetNext())
            if (auto* group = dynamic_cast<xToolbarPanel*>(g))
            {
                // The chain as a collapsed band steps it skips the children of its mothers.
                std::set<xToolbarButton*> stepped;
                for (xToolbarButton* b = group->GetFirstButton(); b; b = b->GetNextButton()) stepped.insert(b);
                for (xToolbarButton* b = group->GetFirstButton(); b; b = b->GetNext())
                    if (ShowsAPicture(b))
                    {
                        byTab[tab->GetTabObj()->GetID()].insert(b->GetButtonInfo()->m_context);
                        if (!stepped.count(b)) ++hidden;
                    }
            }
    }
    EXPECT_EQ(byTab.size(), 10u) << "the walk reaches every tab";
    EXPECT_GT(hidden, 300) << "the walk reaches the buttons mother buttons open";
    EXPECT_GT(byTab[9828].size(), 100u) << "the symbol tab's buttons";
    for (const char* file : {"Icon16.qrd", "Icon32.qrd"})
    {
        const std::map<int, int> pages = PagesOf(BuiltSet(file));
        ASSERT_FALSE(pages.empty()) << file << " was not built beside the program";
        for (const auto& [tab, contexts] : byTab)
        {
            std::string missing;
            int count = 0;
            for (UINT context : contexts)
                if (!pages.count((int)context) && ++count) missing += " " + std::to_string(context);
            EXPECT_EQ(count, 0) << file << ": tab " << tab << " has " << count << " buttons without a picture:" << missing;
        }
    }
}

// Expanded palettes of the formula, symbol and drawing tabs show a picture in every button's
// image rectangle; the pictures are kept as test-output/ribbon/palette-<context id>.png.
TEST_F(BuiltBand, ExpandedPalettesShowAPictureInEveryButton)
{
    struct Case
    {
        UINT tab;
        WORD mother; // the context id of the mother button
    };
    const Case cases[] = {{9827, 8001}, {9827, 8004}, {9827, 8005}, {9828, 8250}, {9828, 8256}, {9825, 7032}};
    xToolbarContainer* container = Start();
    ASSERT_NE(container, nullptr);
    CWnd* frame = app->m_pMainWnd;
    frame->ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    CWnd* face = container->GetFaceWindow();
    ASSERT_NE(face, nullptr);
    const std::string dir = testsupport::OutputDir() + "/ribbon";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases)
    {
        xBaseControlPanel* page = Activate(container, c.tab);
        ASSERT_NE(page, nullptr) << c.tab;
        auto* dock = dynamic_cast<xDockPanel*>(page);
        ASSERT_NE(dock, nullptr) << c.tab;
        xToolbarButton* mother = nullptr;
        for (xBaseControlPanel* g = dock->GetHead(); g && !mother; g = g->GetNext())
            if (auto* group = dynamic_cast<xToolbarPanel*>(g))
                for (xToolbarButton* b = group->GetFirstButton(); b && !mother; b = b->GetNext())
                    if (b->GetButtonInfo() && b->GetButtonInfo()->m_context == c.mother) mother = b;
        ASSERT_NE(mother, nullptr) << c.mother;
        // Its children: the buttons the collapsed chain steps over.
        xToolbarButton* after = mother->GetNextButton();
        std::vector<xToolbarButton*> children;
        for (xToolbarButton* b = mother->GetNext(); b && b != after; b = b->GetNext())
            if (ShowsAPicture(b)) children.push_back(b);
        ASSERT_GT(children.size(), 3u) << c.mother;
        dock->OnOwnerButtonClicked(mother);
        static_cast<CFrameWnd*>(frame)->RecalcLayout();
        face->Invalidate();
        session.PumpUntilIdle();
        ui::Image shot = session.Snapshot(face->GetSafeHwnd());
        ASSERT_TRUE(shot.valid());
        shot.SavePng(dir + "/palette-" + std::to_string(c.mother) + ".png");
        ASSERT_TRUE(mother->IsMotherExpand()) << c.mother;
        const POINT offset = container->GetPanelOffset(face);
        int shown = 0;
        for (xToolbarButton* b : children)
        {
            if (!b->IsVisible()) continue;
            zRect r = b->GetImageRect();
            r.OffsetRect(offset.x, offset.y);
            if (r.IsRectEmpty() || r.right > shot.width() || r.bottom > shot.height()) continue;
            ++shown;
            EXPECT_GE(shot.InkApart(r, 120), r.Width() / 2) << "palette " << c.mother << ": the button of context id "
                                                << b->GetButtonInfo()->m_context << " shows no picture";
        }
        EXPECT_GT(shown, 3) << "palette " << c.mother << " shows its buttons";
        dock->OnOwnerButtonClicked(mother);
    }
}
