// Icon sets: which pages are icons, the image numbers the buttons get, the strip of cells drawn
// from the pages' canvases at the screen's density, and the sets the start-up loads from the
// folder "Images".
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <map>
#include <string>
#include <vector>

#include "app/shell/epapp.h"
#include "app/tests/appfixture.h"
#include "app/view/epiconmap.h"
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"

using testsupport::TempDir;

namespace
{
std::u16string IconId(int id)
{
    return testsupport::U16(std::to_string(id));
}

// An icon document: one drawing page per slice name, in order.
void WriteIconDocument(const std::u16string& path, const std::vector<std::u16string>& names)
{
    esDocument doc(nullptr);
    doc.GetStyleSheet()->CheckMakeFont0();
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i > 0)
        {
            page = esPageList::MakeDocPage(0x2002);
            doc.get_ppl()->Add(page);
        }
        page->SetSliceName(names[i].c_str());
    }
    ASSERT_EQ(doc.SaveDocument(path.c_str()), 0);
}

// A shape that fills its rectangle (document units) in one colour.
class IconFill : public esShapeBase
{
public:
    IconFill(RECT rect, DWORD argb) : m_rect(rect), m_argb(argb) {}
    void Draw(esRender* render) override
    {
        eg_graphics::egGraphics* g = render->GetGraphics(1);
        if (!g) return;
        eg_graphics::egSolidBrush brush{Gdiplus::Color(m_argb)};
        g->FillRectangle(&brush, Gdiplus::RectF((float)m_rect.left, (float)m_rect.top, (float)(m_rect.right - m_rect.left),
                                                (float)(m_rect.bottom - m_rect.top)));
    }
    void RecalcLayout() override
    {
        RECT solid = m_rect, bounding = m_rect;
        SetSolidRect(&solid);
        SetBoundingRect(&bounding);
    }
    void Serialize(zArchive&, esStyleSheet*, WORD) override {}

protected:
    void Render(esRender*) override {}

private:
    RECT m_rect;
    DWORD m_argb;
};

// Pages do not keep drawn canvases in their files yet: the test gives each icon id a canvas of
// its own.
class CanvasIconMap : public epIconMap
{
public:
    using epIconMap::epIconMap;
    std::map<int, esCanvasList*> canvases;

protected:
    esCanvas* GetIconCanvas(esDocPage* page) override
    {
        for (int i = 0; i < GetIconCount(); ++i)
            if (page && std::u16string(page->GetSliceNameRaw()) == IconId(GetIconId(i)))
                return canvases.count(GetIconId(i)) ? canvases[GetIconId(i)]->GetFirst() : nullptr;
        return nullptr;
    }
};

struct ScopedDip
{
    explicit ScopedDip(int dpi) { zApiSetDIP(dpi); }
    ~ScopedDip() { zApiSetDIP(0); }
};

DWORD PixelAt(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap->GetPixel(x, y, &c);
    return c.GetValue();
}
} // namespace

// The cell follows the density; the drawing used is the one whose width divides the cell best,
// and a large set doubles the cell.
TEST(IconMaps, TheCellAndItsDrawingFollowTheScreenDensity)
{
    struct Case
    {
        int dpi, cell, variant;
    };
    const Case cases[] = {{96, 16, 0}, {120, 20, 1}, {144, 24, 2}, {168, 24, 2}, {192, 32, 0}};
    for (const Case& c : cases)
    {
        ScopedDip dip(c.dpi);
        int variant = -1;
        EXPECT_EQ(epIconMap::GetCellSize(0, &variant), c.cell) << c.dpi;
        EXPECT_EQ(variant, c.variant) << c.dpi;
        EXPECT_EQ(epIconMap::GetCellSize(1, nullptr), 2 * c.cell) << c.dpi;
    }
}

// A page is an icon only when its slice name is a positive number of at most four characters;
// registering hands each button the set's index and the icon's position, as the large or the
// small image by the set's kind. A missing file reads nothing.
TEST(IconMaps, PagesNamedByAButtonBecomeItsImages)
{
    TempDir dir;
    WriteIconDocument(dir.Path("icons.qrd"), {u"6101", u"12345", u"abc", u"0", u"6102"});
    auto* first = new xBtnInfo(61101, 6101);
    auto* second = new xBtnInfo(61102, 6102);
    xBtnInfoList::AddInfo(first);
    xBtnInfoList::AddInfo(second);

    epIconMap missing(dir.Path("none.qrd").c_str(), 0, 0);
    EXPECT_EQ(missing.Load(), 0);
    EXPECT_EQ(missing.Register(1), 0);

    auto* small = new epIconMap(dir.Path("icons.qrd").c_str(), 0, 0);
    ASSERT_EQ(small->Register(1), 1);
    ASSERT_EQ(small->GetIconCount(), 2);
    EXPECT_EQ(small->GetIconId(0), 6101);
    EXPECT_EQ(small->GetIconId(1), 6102);
    const int index = small->GetImageIndex();
    ASSERT_GE(index, 0);
    EXPECT_EQ(xBtnInfoList::GetImage(index << 16), small);
    EXPECT_EQ(first->GetImageID(FALSE), index << 16);
    EXPECT_EQ(second->GetImageID(FALSE), (index << 16) | 1);
    EXPECT_EQ(first->GetImageID(TRUE), -1) << "a small set leaves the large image";

    auto* large = new epIconMap(dir.Path("icons.qrd").c_str(), 1, 0);
    ASSERT_EQ(large->Register(1), 1);
    EXPECT_EQ(second->GetImageID(TRUE), (large->GetImageIndex() << 16) | 1);
    EXPECT_EQ(second->GetImageID(FALSE), (index << 16) | 1);
    EXPECT_EQ(large->Register(1), 1) << "a held set answers whether it has icons";

    // Unbound sets join the list but give no button an image.
    auto* unbound = new epIconMap(dir.Path("icons.qrd").c_str(), 0, 1);
    ASSERT_EQ(unbound->Register(0), 1);
    EXPECT_EQ(unbound->GetImageIndex(), -1);
    EXPECT_EQ(second->GetImageID(FALSE), (index << 16) | 1);
}

// Ten icons lie in 4 columns and 3 rows of 19-pixel cells at 96 dpi. Each icon's 16-pixel
// drawing at (1600, 1600) lands at (2, 2) of its cell and is clipped to it, so a drawing larger
// than the icon never reaches the next cell.
TEST(IconMaps, TheStripPlacesEachIconsDrawingInItsOwnCell)
{
    ScopedDip dip(96);
    TempDir dir;
    std::vector<std::u16string> names;
    for (int i = 1; i <= 10; ++i) names.push_back(IconId(6200 + i));
    WriteIconDocument(dir.Path("strip.qrd"), names);

    // Each list starts with its page's own canvas, the one an icon draws.
    esCanvasList big, dot;
    big.Initialize(nullptr);
    dot.Initialize(nullptr);
    ASSERT_NE(big.GetFirst(), nullptr);
    ASSERT_NE(dot.GetFirst(), nullptr);
    big.GetFirst()->AddItem(new IconFill({0, 0, 100000, 100000}, 0xFFFF0000), 1);
    // One pixel at the drawing's top-left corner.
    dot.GetFirst()->AddItem(new IconFill({1600, 1600, 2400, 2400}, 0xFF0000FF), 1);

    CanvasIconMap map(dir.Path("strip.qrd").c_str(), 0, 0);
    map.canvases[6201] = &big;
    map.canvases[6202] = &dot;
    ASSERT_EQ(map.Load(), 1);
    xBitmap* strip = map.GetBitmap();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetColumns(), 4);
    EXPECT_EQ(strip->GetRows(), 3);
    EXPECT_NE(map.GetDocument(), nullptr) << "no icon is drawn before its first draw";
    EXPECT_EQ(map.GetBitmap(), strip) << "the strip is kept";

    // The framework's grid holds 16-pixel icons at a pitch of 17.
    Gdiplus::Bitmap* grid = strip->GetSource();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(map.GetDocument(), nullptr) << "once every icon is drawn the document is read again only after a style change";
    EXPECT_EQ(PixelAt(grid, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(grid, 15, 15), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(grid, 17, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(grid, 18, 0) >> 24, 0u);
    EXPECT_EQ(PixelAt(grid, 25, 8) >> 24, 0u) << "the large drawing stays in its cell";
    EXPECT_EQ(PixelAt(grid, 34, 0) >> 24, 0u) << "icons without a canvas stay empty";

    // Another visual style makes the strip again from the file.
    const int style = esVisualManager::GetVisualStyle();
    esVisualManager::SetVisualStyle(style == 2 ? 1 : 2);
    xBitmap* again = map.GetBitmap();
    esVisualManager::SetVisualStyle(style);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetCount(), 12);
}

namespace
{
// Remembers the colour scheme its icon is drawn under.
class SchemeProbe : public IconFill
{
public:
    SchemeProbe() : IconFill({1600, 1600, 2400, 2400}, 0xFF00FF00) {}
    void Draw(esRender* render) override
    {
        scheme = render->GetColorScheme();
        IconFill::Draw(render);
    }
    const esColorScheme* scheme = nullptr;
};
} // namespace

// Icon pages whose master names no colour scheme are drawn under the program's default scheme:
// the global style sheet's first one.
TEST(IconMaps, PagesWithoutASchemeOfTheirOwnTakeTheProgramsDefault)
{
    ScopedDip dip(96);
    esStyleSheet::InitGlobalSheet();
    ASSERT_NE(esStyleSheet::GetGlobalStyleSheet(), nullptr);
    esColorSheet& global = esStyleSheet::GetGlobalStyleSheet()->m_colorSheet;
    const DWORD colours[12] = {0xFF010203, 0xFFFFFFFF, 0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC,
                               0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00};
    ASSERT_EQ(global.InsertAt(0, new esColorScheme(colours)), 1);
    TempDir dir;
    WriteIconDocument(dir.Path("scheme.qrd"), {u"6401"});
    esCanvasList list;
    list.Initialize(nullptr);
    ASSERT_NE(list.GetFirst(), nullptr);
    auto* probe = new SchemeProbe;
    list.GetFirst()->AddItem(probe, 1);
    CanvasIconMap map(dir.Path("scheme.qrd").c_str(), 0, 0);
    map.canvases[6401] = &list;
    ASSERT_EQ(map.Load(), 1);
    xBitmap* strip = map.GetBitmap();
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->GetSource(), nullptr);
    EXPECT_EQ(probe->scheme, global.GetStyleObj(0));
    EXPECT_EQ(probe->scheme->GetSchemeColor(1), 0xFF010203u);
    global.DeleteAt(0);
}

namespace
{
class IconSetApp : public apptest::TestApp
{
public:
    explicit IconSetApp(std::string folder) : m_folder(testsupport::U16(folder + "/")) {}
    zwstr GetImagesFolder() override { return zwstr(m_folder.c_str()); }
    // No language tables there: the start's text table load finds none and changes nothing.
    zwstr GetLanguageFolder() override { return zwstr(m_folder.c_str()); }

private:
    std::u16string m_folder;
};
} // namespace

// The start binds the sets it finds in a fixed order, whatever order their reads end in; a
// missing set is skipped and the extra set is read only once the start is ready.
TEST(IconMaps, TheStartRegistersTheSetsItFindsInTheirOrder)
{
    TempDir dir;
    WriteIconDocument(dir.Path("Icon32.qrd"), {u"6301"});
    WriteIconDocument(dir.Path("Icons.qrd"), {u"6302", u"6301"});
    WriteIconDocument(dir.Path("Icon16x.qrd"), {u"6302"});
    WriteIconDocument(dir.Path("IconEx.qrd"), {u"6303"});
    auto* a = new xBtnInfo(61301, 6301);
    auto* b = new xBtnInfo(61302, 6302);
    xBtnInfoList::AddInfo(a);
    xBtnInfoList::AddInfo(b);

    IconSetApp app(dir.path());
    const int before = xBtnInfoList::m_images.GetCount();
    app.LoadIconSetsAndUiText();
    ASSERT_EQ(xBtnInfoList::m_images.GetCount(), before + 3) << "Icon16.qrd is missing";
    EXPECT_EQ(a->GetImageID(TRUE), before << 16) << "Icon32.qrd first, as the large images";
    EXPECT_EQ(a->GetImageID(FALSE), ((before + 1) << 16) | 1);
    EXPECT_EQ(b->GetImageID(FALSE), (before + 2) << 16) << "the alternative set last";

    EXPECT_EQ(app.GetIconSetEx(), nullptr) << "not before the start is ready";
    app.m_bReady = 1;
    epIconMap* extra = app.GetIconSetEx();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(app.GetIconSetEx(), extra);
    EXPECT_EQ(extra->GetIconId(0), 6303);
    EXPECT_EQ(app.LoadIconSet(u"Icon16.qrd", 0, 0, 1), nullptr);
}
