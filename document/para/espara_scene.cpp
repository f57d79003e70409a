// Paragraphs into the play scene, and the block background of a run of paragraphs. Load walks
// the row with Draw's walk (espara_draw.cpp), making scene items where Draw paints: background
// runs, text runs inside the row's rectangle, tab leaders, objects, emphasis dots and
// decorations. Marks draw only while editing, so they load nothing. A modified paragraph loads
// nothing until it is laid out again, as it draws nothing.
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/doc/esdocpage.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/para/esparadraw_internal.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/elftextloader.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/style/esulinelist.h"
#include "document/text/eschrobj.h"
#include "document/text/estextdraw_internal.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace espara_scene
{

// The emphasis marks of [from, last] through the page's text loader.
void SceneLoadUnderDots(elfPage* page, elfSubject* subject, const esText& text, const tag_ZABC* rec, int from,
                        int last, esFont* font, int x, int baseline, const RECT* rowRect)
{
    // Without a page there is no text loader to call, so the marks are dropped before the run is
    // gathered.
    if (!page) return;
    std::vector<WCHAR> chars;
    std::vector<DWORD> classes;
    esparadraw_detail::GatherRun(text, from, last, chars, classes);
    if (chars.empty()) return;
    // The codes are counted from the run's start while the records cover the whole paragraph, so
    // rec is advanced by from to line the two up. The count argument is the index of the last
    // code, not their number: from 5 to 7 gathers three codes and passes rec + 5 and 2.
    const std::vector<WORD> codes(chars.begin(), chars.end());
    page->GetTextLoader()->LoadEmphasisDots(subject, codes.data(), rec + from, classes.data(), (int)codes.size() - 1,
                                            font, x, baseline, rowRect);
}
} // namespace espara_scene

using namespace espara_scene;

namespace
{
// The scene's side of the walk: items of the page's subject, text held inside the row's
// rectangle; editing marks load nothing.
class LoadSink : public esparadraw_detail::RowSink
{
public:
    // The row rectangle is copied into the sink, but the paragraph, page and subject are only
    // borrowed, so the sink must not outlive the Load call that builds it.
    LoadSink(esPara& para, elfPage* page, elfSubject* subject, int x, int y, int height, const RECT& rowRect)
        : m_para(para), m_page(page), m_subject(subject), m_x(x), m_y(y), m_height(height), m_rowRect(rowRect)
    {
    }
    void Back(DWORD colour, int from, int to) override
    {
        m_para.LoadTextBack(m_page, m_subject, colour, from, to, m_x, m_y, m_height);
    }
    // Returns the last character taken, not the one after it, as RowSink asks; the walk goes on
    // from there.
    int Text(int i, int stop, esFont* font, int baseline) override
    {
        return m_para.LoadElfString(m_page, m_subject, i, stop, font, baseline, m_x, &m_rowRect);
    }
    void Emphasis(int from, int last, esFont* font, int baseline) override
    {
        SceneLoadUnderDots(m_page, m_subject, m_para, m_para.GetChrPositions(), from, last, font, m_x, baseline,
                           &m_rowRect);
    }
    int Tab(int i, int stop, int baseline) override
    {
        return m_para.LoadPathTab(m_page, m_subject, i, stop, m_x, baseline, 1.0f);
    }
    void Object(esCharEx* object, int x, int top) override { object->Load(m_page, m_subject, x, top, 0, 1.0f); }
    void Anchor(int, int) override {}
    void Decorations(esULineList& lines) override { lines.LoadLines(m_page, m_subject); }

private:
    esPara& m_para;
    elfPage* m_page;
    elfSubject* m_subject;
    int m_x, m_y, m_height;
    RECT m_rowRect;
};
} // namespace

// Loads the part of the row that lies in [start, end). The walk decides the order and the
// positions, and LoadSink turns each thing it meets into items of subject.
void esPara::Load(elfPage* page, elfSubject* subject, int start, int end, int x, int y, esParaRow* row)
{
    const tag_ZABC* rec = GetChrPositions();
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    // The records belong to the last layout, so a modified paragraph must leave here before any of
    // them is read.
    if (!subject || !row || !sheet || !rec || IsModified() || m_nLength == 0) return;
    // The range is the overlap of row, request and text: a row [10, 30) asked for [0, 20) in a
    // text of 50 characters loads [10, 20).
    const int first = std::max({row->m_nFirst, start, 0});
    const int stop = std::min({row->m_nEnd, end, m_nLength});
    if (first >= stop) return;
    // The right edge is the x of the record at stop, one past the last character loaded, so the
    // records must reach one entry beyond the text when stop equals m_nLength.
    const RECT rowRect{x + rec[first].x, y, x + rec[stop].x, y + row->height()};
    LoadSink sink(*this, page, subject, x, y, row->height(), rowRect);
    esparadraw_detail::WalkRow(*this, sheet, row, first, stop, x, y, sink);
}

// Loads the enlarged characters in the drop font. It walks the row itself instead of using
// WalkRow, because one font replaces the fonts of all its text and objects have to be scaled to
// match.
void esPara::LoadDropcap(elfPage* page, elfSubject* subject, int x, int y, esParaRow* row)
{
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    // The drop font is owned by this binding and is freed on return. It is null when the paragraph
    // has no drop cap or no layout, and the test below then leaves before rec is indexed.
    const auto [drop, rec, first, stop, rowAscent] = esparadraw_detail::DropcapRowOf(*this, sheet, row);
    if (!subject || !drop || first >= stop) return;
    // Colour 0 means no background. The rectangle starts at the first character but takes the
    // row's full width, so it may end elsewhere than the last character does.
    if (drop->m_crBack)
    {
        const RECT rc{x + rec[first].x, y, x + rec[first].x + row->width(), y + row->height()};
        subject->AddRectangle(page, drop->m_crBack, &rc, 2);
    }
    // Mode 0 puts the letter on the row's own baseline, moved only by the shift of a raised or
    // lowered font.
    const int baseline = y + esparadraw_detail::VertAlignOf(sheet, drop.get(), 0, rowAscent);
    RECT rowRect{x + rec[first].x, y, x + rec[stop].x, y + row->height()};
    const int dropHeight = std::max(1, drop->GetFontHeight());
    for (int i = first; i < stop; i++)
    {
        const WCHAR c = GetAt(i);
        // The run's last character becomes i and the loop steps past it: a run from 4 to 6
        // continues at 7. The max keeps i from moving back, so a loader that returns less than i
        // cannot stall the loop. Control codes other than the object code load nothing.
        if (c >= 32) i = std::max(LoadElfString(page, subject, i, stop, drop.get(), baseline, x, &rowRect), i);
        else if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
            auto* ex = static_cast<esCharEx*>(obj);
            // The object grows with the drop font as its text does.
            esFont* own = sheet->GetFont(ex->GetFont(), 1.0f);
            // Drop height over the object's own font height: 60 over 20 gives 3, so an ascent of
            // 16 puts the object's top 48 above the baseline. An object without a font keeps its
            // size.
            const float scale = own ? (float)dropHeight / std::max(1, own->GetFontHeight()) : 1.0f;
            // Both members of the record are added to x here: y is a further horizontal offset,
            // not a vertical one.
            ex->Load(page, subject, x + rec[i].x + rec[i].y, baseline - (int)(ex->m_nAscent * scale), 0, scale);
        }
    }
}

void esPara::DrawBorderAndBack(esRender* render, RECT* rect, WORD flags)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    esParaStyle* style = GetStyle(sheet);
    // Block index 0 is no block style.
    if (!style || !style->m_wBlock || style->m_wBlock >= sheet->m_blockSheet.GetCount()) return;
    if (const esBlockStyle* block = sheet->m_blockSheet.GetObj(style->m_wBlock)) block->Draw(render, rect, flags);
}

// Makes the same tests as DrawBorderAndBack, so that a block shows in the scene exactly when it is
// painted; a change to one belongs in both.
void esPara::LoadBorderAndBack(elfPage* page, elfSubject* subject, RECT* rect, WORD flags)
{
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    esParaStyle* style = GetStyle(sheet);
    if (!style || !style->m_wBlock || style->m_wBlock >= sheet->m_blockSheet.GetCount()) return;
    if (const esBlockStyle* block = sheet->m_blockSheet.GetObj(style->m_wBlock)) block->Load(page, subject, rect, flags);
}

void esPara::LoadBookMarks(esParaRow* row)
{
    if (!row) return;
    esObject* found = SearchUp(ES_LEVEL_PAGE);
    // A paragraph that stands outside a document page has nowhere to register its bookmarks.
    if (!found || !found->isKindOf(esDocPage::ID())) return;
    auto* page = static_cast<esDocPage*>(found);
    const int stop = std::min(row->m_nEnd, m_nLength);
    for (int i = std::max(row->m_nFirst, 0); i < stop; i++)
    {
        if (GetAt(i) != ES_CHR_BOOKMARK) continue;
        esChrObj* obj = GetChrObj(i);
        // The bookmark code alone does not prove the object's class, so it is checked before the
        // cast.
        if (obj && obj->isKindOf(esTmplBookMark::ID())) page->AddBookMark(static_cast<esTmplBookMark*>(obj));
    }
}
