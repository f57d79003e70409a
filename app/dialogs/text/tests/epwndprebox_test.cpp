// The preview box of the style dialogs: the sample painter's width in document units, the sample
// text and the item template's frame drawn into the box, the plain paragraph without a template,
// the box's grey frame, the item template dialog's preview following a guide drag, and the
// template list's row samples.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/dialogs/controls/epstylepreview.h"
#include "app/dialogs/controls/epwndprebox.h"
#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/dialogs/text/epedgecombobox.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "document/brushes/esbrush.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/dimensions/esedge.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/testing/framed_edge.h"
#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
using layouttest::kFrameFill;

// The shared frame template (framed_edge.h) with option 0x200.
esEdgeStyle* FramedTemplate()
{
    return layouttest::FramedEdgeStyle(0x200);
}

struct Picture
{
    int ink = 0;   // pixels far from the background
    int frame = 0; // pixels of the template's fill
    int guideGrey = 0;
};

// Counts the surface's pixels inside rect against its background at (x0, y0).
Picture Measure(const testsupport::DibSurface& s, RECT rect, POINT background)
{
    Picture p;
    const DWORD back = s.Pixel(background.x, background.y);
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
        {
            const DWORD c = s.Pixel(x, y);
            if (testsupport::NearColor(c, kFrameFill, 10)) p.frame++;
            if (testsupport::NearColor(c, 0xFFD7D7D7, 2)) p.guideGrey++;
            if (!testsupport::NearColor(c, back, 60)) p.ink++;
        }
    return p;
}

int NearCount(const ui::Image& image, DWORD argb, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++) n += testsupport::NearColor(image.Pixel(x, y), argb, tolerance) ? 1 : 0;
    return n;
}

class Prebox : public edgetest::TemplateTest
{
protected:
    Prebox()
    {
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 120), nullptr, 0);
        box.Create(&owner, CRect(0, 0, 400, 80), IDC_PREBOX);
    }
    ~Prebox() override
    {
        box.DestroyWindow();
        owner.DestroyWindow();
    }
    // The box painted as WM_PAINT paints it, onto a white surface of its size.
    void PaintOnto(testsupport::DibSurface& surface)
    {
        surface.Fill(0xFFFFFFFF);
        CDC dc;
        dc.Attach(surface.dc());
        box.PaintTo(&dc);
        dc.Detach();
    }
    Picture Paint(const std::string& name = "")
    {
        testsupport::DibSurface surface(400, 80);
        PaintOnto(surface);
        if (!name.empty())
        {
            surface.SavePng(testsupport::DialogPicture(name));
        }
        // Inside the frame and beside the guides; the margin's corner is background.
        Picture p = Measure(surface, RECT{2, 2, 398, 78}, POINT{5, 5});
        border = 0;
        for (int x = 0; x < 400; x++)
            border += testsupport::NearColor(surface.Pixel(x, 0), 0xFFD7D7D7, 2) +
                      testsupport::NearColor(surface.Pixel(x, 79), 0xFFD7D7D7, 2);
        for (int y = 0; y < 80; y++)
            border += testsupport::NearColor(surface.Pixel(0, y), 0xFFD7D7D7, 2) +
                      testsupport::NearColor(surface.Pixel(399, y), 0xFFD7D7D7, 2);
        return p;
    }

    CWnd owner;
    epWndPreboxEx box;
    int border = 0;
};
} // namespace

// The sample is laid out as wide as the area less the margins, at 12000 units per 96-DPI pixel
// over zScale; no model or no sheet leaves no sample.
TEST_F(Prebox, ThePainterLaysTheSampleOutInDocumentUnits)
{
    const struct
    {
        int margin, width, expected;
    } cases[] = {{0, 200, 200 * 12000 / zScale()}, {10, 220, 200 * 12000 / zScale()}, {20, 300, 260 * 12000 / zScale()}};
    for (const auto& c : cases)
    {
        epStylePreview painter(&sheet, c.margin);
        esParaModel model;
        const RECT area{0, 0, c.width, 60};
        painter.SetSample(&model, &area, u"正文内容", 1);
        EXPECT_TRUE(painter.HasSample()) << c.margin;
        EXPECT_EQ(painter.GetTextBox().m_nWidth, c.expected) << c.margin;
        EXPECT_GE(painter.GetTextBox().m_nHeight, 1000) << "at least the minimum height";
        painter.SetSample(nullptr, &area, u"正文内容", 1);
        EXPECT_FALSE(painter.HasSample()) << "a failed sample blanks the painter";
    }
    epStylePreview sheetless(nullptr, 0);
    esParaModel model;
    const RECT area{0, 0, 200, 60};
    sheetless.SetSample(&model, &area, nullptr, 1);
    EXPECT_FALSE(sheetless.HasSample());
}

// Before any sample the box shows its background and its grey frame only; a plain sample puts
// the text's ink between the guides; an item template adds its green frame.
TEST_F(Prebox, TheBoxShowsTheTextAndTheTemplatesFrame)
{
    const Picture empty = Paint();
    EXPECT_EQ(empty.ink, 0) << "the background only";
    EXPECT_EQ(border, 2 * 400 + 2 * 80) << "the one-pixel frame on all four sides";

    box.ShowBulletSample(&sheet, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(box.GetSampleFont().m_nHeight, 1400) << "the sample font is set to 14 points";
    const Picture plain = Paint("prebox-plain.png");
    EXPECT_GT(plain.ink, 30) << "the sample text";
    EXPECT_EQ(plain.frame, 0) << "no template, no frame";
    EXPECT_GT(plain.guideGrey, 20) << "the guides at the sample's edges";

    std::unique_ptr<esEdgeStyle> tmpl(FramedTemplate());
    esBultStyle number(0);
    number.m_strSuffix = u".";
    box.ShowBulletSample(&sheet, &number, tmpl.get(), nullptr, nullptr, nullptr);
    const Picture framed = Paint("prebox-framed.png");
    EXPECT_GT(framed.frame, 50) << "the template's fill";
    EXPECT_GT(framed.ink, plain.ink) << "the frame and the text";
    EXPECT_EQ(border, 2 * 400 + 2 * 80);

    box.ShowParaSample(nullptr, nullptr, 1);
    EXPECT_EQ(Paint().ink, 0) << "no paragraph: the background again";
}

// 200 pixels at 96 DPI and 300 pixels at 144 DPI give the same width in document units, so the
// sample wraps alike on both screens; at 144 DPI the margin is scaled too.
TEST_F(Prebox, TheSampleWrapsAlikeOnBothScreens)
{
    struct ScopedDpi
    {
        explicit ScopedDpi(int dpi) { zApiSetDIP(dpi); }
        ~ScopedDpi() { zApiSetDIP(96); }
    };
    const struct
    {
        int dpi, margin, width, expected;
    } cases[] = {{96, 0, 200, 24000}, {144, 0, 300, 24000}, {144, 10, 330, 24000}, {96, 10, 220, 24000}};
    for (const auto& c : cases)
    {
        ScopedDpi dpi(c.dpi);
        epStylePreview painter(&sheet, c.margin);
        esParaModel model;
        const RECT area{0, 0, c.width, 60};
        painter.SetSample(&model, &area, u"正文内容正文内容正文内容", 1);
        EXPECT_EQ(painter.GetTextBox().m_nWidth, c.expected) << c.dpi << " dpi, " << c.width << " px";
    }
}

// Every sample hands its styles to the box's own sheet, which keeps one copy of equal entries.
TEST_F(Prebox, RepeatedSamplesKeepOneCopyOfEachStyle)
{
    std::unique_ptr<esEdgeStyle> tmpl(FramedTemplate());
    box.ShowBulletSample(&sheet, nullptr, tmpl.get(), nullptr, nullptr, nullptr);
    esStyleSheet* own = box.GetStyleSheet();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own, &sheet) << "the box's sheet is its own";
    const int edges = own->m_edgeSheet.GetCount(), bullets = own->m_bulletSheet.GetCount();
    const int paras = own->m_paraSheet.GetCount(), fonts = own->GetCount();
    for (int i = 0; i < 3; i++) box.ShowBulletSample(&sheet, nullptr, tmpl.get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(own->m_edgeSheet.GetCount(), edges);
    EXPECT_EQ(own->m_bulletSheet.GetCount(), bullets);
    EXPECT_EQ(own->m_paraSheet.GetCount(), paras);
    EXPECT_EQ(own->GetCount(), fonts);
    EXPECT_EQ(sheet.m_edgeSheet.GetCount(), 0) << "the caller's sheet gains nothing";
}

namespace
{
class EdgePreview : public edgetest::TemplateTest
{
protected:
    HWND Item(int id) { return session.Find(session.Scope(), id); }
};
} // namespace

// The dialog's preview shows the template's frame and follows a drag of the body start: the
// frame's fill grows with the wider body.
TEST_F(EdgePreview, ThePreviewFollowsAGuideDrag)
{
    epDlgEdgeStyle dialog(0, nullptr);
    dialog.SetData(FramedTemplate(), &sheet, nullptr);
    int before = -1, after = -1, text = -1, moved = -1;
    session.OnModal(IDD_EDGESTYLE, [&](HWND) {
        session.PumpUntilIdle();
        HWND preview = dialog.GetPreview().GetSafeHwnd();
        ASSERT_TRUE(preview);
        EXPECT_TRUE(IsWindowVisible(preview));
        EXPECT_EQ(GetDlgCtrlID(preview), (int)IDC_PREBOX);
        ui::Image first = session.Snapshot(preview);
        ASSERT_TRUE(first.valid());
        before = NearCount(first, kFrameFill, 10);
        text = first.InkApart(RECT{2, 2, first.width() - 2, first.height() - 2}, 100);
        epWndEdgeStyle& editor = dialog.GetEditor();
        const POINT from = editor.ToClient(1200, 1700);
        session.Drag(editor.GetSafeHwnd(), from, POINT{editor.ToClient(200, 0).x, from.y}, 4);
        session.PumpUntilIdle();
        moved = dialog.GetEdgeStyle()->GetX1();
        ui::Image second = session.Snapshot(preview);
        after = NearCount(second, kFrameFill, 10);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GT(before, 20) << "the template's frame in the preview";
    EXPECT_GT(text, 0) << "the sample text";
    EXPECT_LT(moved, 1200) << "the body start was dragged";
    EXPECT_NE(after, before) << "the preview was drawn again with the dragged guide";
}

// Each row of the template list shows a sample paragraph: its entry's name framed by the entry's
// template; the edit field shows the plain name.
TEST_F(EdgePreview, ListRowsShowASampleOfTheirTemplate)
{
    global()->AddEdgeStyle(u"框", FramedTemplate());
    global()->AddEdgeStyle(u"空", edgetest::Template(1000));
    epEdgeComboBox list;
    ASSERT_EQ(list.GetEntryCount(), 2);
    const int rowHeight = epEdgeComboBox::RowHeight();
    auto drawRow = [&](int index, UINT state) {
        testsupport::DibSurface surface(300, rowHeight);
        surface.Fill(0xFFFFFFFF);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = (UINT)index;
        item.itemState = state;
        item.hDC = surface.dc();
        item.rcItem = RECT{0, 0, 300, rowHeight};
        list.DrawItem(&item);
        return Measure(surface, RECT{3, 3, 297, rowHeight - 3}, POINT{3, 3});
    };
    const int framed = list.FindName(u"框"), plain = list.FindName(u"空");
    ASSERT_GE(framed, 0);
    ASSERT_GE(plain, 0);
    EXPECT_NE(list.GetEntryParaStyle(framed), list.GetEntryParaStyle(plain)) << "a style per entry";
    const Picture withFrame = drawRow(framed, 0);
    EXPECT_GT(withFrame.frame, 20) << "the template's fill";
    EXPECT_GT(withFrame.ink, withFrame.frame) << "and the name";
    const Picture withoutShapes = drawRow(plain, 0);
    EXPECT_EQ(withoutShapes.frame, 0);
    EXPECT_GT(withoutShapes.ink, 10) << "the name";
    EXPECT_EQ(drawRow(framed, ODS_COMBOBOXEDIT).frame, 0) << "the edit field shows the name only";

    // The samples are in the interface's face when that face is installed.
    zwstr face;
    if (xVisualManager* vm = xVisualManager::GetInstance()) vm->GetUIFont(face);
    const WORD id = face.IsEmpty() ? 0xFFFF : esFont::GetFontID(face);
    const esFont* sample = list.GetOwnSheet()->GetStyleObj(list.GetSampleFont());
    ASSERT_NE(sample, nullptr);
    if (id != 0xFFFF)
    {
        EXPECT_EQ(sample->m_wFontID, id);
        EXPECT_EQ(sample->m_wRefFont1, id);
        EXPECT_EQ(sample->m_wRefFont2, id);
    }
    else
        EXPECT_EQ(list.GetSampleFont(), 0) << "without the face, font 0";
}

// A sample shorter than the box's minimum height of 1000 units: mode 2 centres it in that
// height, mode 4 puts it at a quarter of the free height (the paragraph-style managers' mode).
TEST_F(Prebox, AShortSampleIsCentredOrPlacedAtAQuarter)
{
    auto* small = new esFont;
    small->CopyFrom(*sheet.GetStyleObj(0));
    small->m_nHeight = 200;
    const int fontIndex = sheet.GetIndex(small);
    ASSERT_GE(fontIndex, 0);
    esParaModel model;
    model.m_wFont = (WORD)fontIndex;
    const RECT area{0, 0, 300, 60};
    int tops[5] = {}, used = 0;
    for (int mode : {0, 2, 4})
    {
        epStylePreview painter(&sheet, 0);
        painter.SetMode(mode);
        painter.SetSample(&model, &area, u"正文", 1);
        ASSERT_TRUE(painter.HasSample());
        const esColumn* column = painter.GetTextBox().GetFirstColumn();
        ASSERT_NE(column, nullptr);
        ASSERT_NE(column->GetFirstRow(), nullptr);
        used = column->m_rcColumn.Height();
        ASSERT_LT(used, 1000) << "a sample shorter than the box";
        EXPECT_EQ(painter.GetTextBox().m_nHeight, 1000) << "the box keeps its minimum height";
        tops[mode] = column->GetFirstRow()->m_rcRow.top;
    }
    EXPECT_EQ(tops[2] - tops[0], (1000 - used) / 2) << "centred";
    EXPECT_EQ(tops[4] - tops[0], (1000 - used) / 4) << "at a quarter";
}

// The bullet sample's picture: a bullet head in front of "正文内容" in the 14-point sample font,
// the text band centred in the box; kept as style_previews.png.
TEST_F(Prebox, TheBulletSampleShowsItsHeadBeforeTheText)
{
    // The columns and rows of the ink inside the frame, against the box's background.
    struct Extent
    {
        int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1, ink = 0;
    };
    const auto extentOf = [&](const char* name) {
        testsupport::DibSurface surface(400, 80);
        PaintOnto(surface);
        if (name) surface.SavePng(testsupport::OutputDir() + "/" + name);
        const DWORD back = surface.Pixel(5, 5);
        Extent e;
        for (int y = 3; y < 77; y++)
            for (int x = 3; x < 397; x++)
            {
                const DWORD c = surface.Pixel(x, y);
                if (testsupport::NearColor(c, back, 60) || testsupport::NearColor(c, 0xFFD7D7D7, 2)) continue;
                e.ink++;
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            }
        return e;
    };
    box.ShowBulletSample(&sheet, nullptr, nullptr, nullptr, nullptr, nullptr);
    const Extent plain = extentOf(nullptr);
    ASSERT_GT(plain.ink, 30) << "the text without a head";
    esBultStyle bullet(u'\u25A0');
    box.ShowBulletSample(&sheet, &bullet, nullptr, nullptr, nullptr, nullptr);
    const Extent headed = extentOf("style_previews.png");
    ASSERT_GT(headed.ink, plain.ink) << "the head adds ink";
    EXPECT_GT(headed.right, plain.right) << "the text moved right of the head";
    EXPECT_LE(headed.left, plain.left + 1) << "the head stands where the text began";
    // The text band: within the box, its middle at the middle of the 80-pixel box.
    EXPECT_GT(headed.bottom - headed.top, 6) << "14-point text";
    EXPECT_LT(headed.bottom - headed.top, 40);
    EXPECT_LE(std::abs((headed.top + headed.bottom) / 2 - 40), 6) << "the band is centred in the box";
}
