// Paragraphs into the play scene, and the block background of a run of paragraphs. Load mirrors
// Draw (esparadraw.cpp) step for step, making scene items where Draw paints: background runs,
// text runs inside the row's rectangle, tab leaders, objects, emphasis dots and decorations.
// Marks draw only while editing, so they load nothing. A modified paragraph loads nothing until
// it is laid out again, as it draws nothing.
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
    if (!page) return;
    std::vector<WCHAR> chars;
    std::vector<DWORD> classes;
    esparadraw_detail::GatherRun(text, from, last, chars, classes);
    if (chars.empty()) return;
    const std::vector<WORD> codes(chars.begin(), chars.end());
    page->GetTextLoader()->LoadEmphasisDots(subject, codes.data(), rec + from, classes.data(), (int)codes.size() - 1,
                                            font, x, baseline, rowRect);
}
} // namespace espara_scene

using namespace espara_scene;

void esPara::Load(elfPage* page, elfSubject* subject, int start, int end, int x, int y, esParaRow* row)
{
    const tag_ZABC* rec = GetChrPositions();
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    if (!subject || !row || !sheet || !rec || IsModified() || m_nLength == 0) return;
    const int first = std::max({row->m_nFirst, start, 0});
    const int stop = std::min({row->m_nEnd, end, m_nLength});
    if (first >= stop) return;
    const int rowAscent = row->GetLineAsc();
    const int rowHeight = row->height();
    const int valign = GetVertAlign();
    RECT rowRect{x + rec[first].x, y, x + rec[stop].x, y + rowHeight};
    std::unique_ptr<esULineList> decorations;
    int backDone = first - 1;

    auto background = [&](WORD font, int i)
    {
        const DWORD colour = sheet->GetBackColor(font);
        if (!colour || i <= backDone) return;
        backDone = GetEndEqualColor(sheet, colour, font, i, stop);
        LoadTextBack(page, subject, colour, i, backDone + 1, x, y, rowHeight);
    };
    for (int i = first; i < stop; i++)
    {
        const WCHAR c = GetAt(i);
        if (c >= 32)
        {
            const WORD index = GetFontAt(i);
            esFont* font = sheet->GetFont(index, 1.0f);
            if (!font) continue;
            background(index, i);
            const int baseline = y + esparadraw_detail::VertAlignOf(sheet, font, valign, rowAscent);
            const int last = std::max(LoadElfString(page, subject, i, stop, font, baseline, x, &rowRect), i);
            if (font->Is(ES_FONT_EMPHASIS)) SceneLoadUnderDots(page, subject, *this, rec, i, last, font, x, baseline, &rowRect);
            if (font->Is(esparadraw_detail::kDecorations))
            {
                if (!decorations) decorations = std::make_unique<esULineList>(sheet);
                decorations->Add(font, rec + i, last - i, x, baseline, 0);
            }
            else if (decorations) decorations->CloseAll();
            i = last;
        }
        else if (c == 9)
        {
            esFont* font = sheet->GetFont(GetFontAt(i), 1.0f);
            if (!font) continue;
            const int baseline = y + esparadraw_detail::VertAlignOf(sheet, font, valign, rowAscent);
            i = std::max(LoadPathTab(page, subject, i, stop, x, baseline, 1.0f), i);
        }
        else if (c == ES_CHR_OBJECT)
        {
            background(esDrawFontOf(*this, i), i);
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID()))
            {
                auto* ex = static_cast<esCharEx*>(obj);
                const int baseline = y + ex->GetVerAlignH(valign, rowAscent);
                ex->Load(page, subject, x + rec[i].x, baseline - ex->m_nAscent, 0, 1.0f);
            }
        }
        else if (c == ES_CHR_NOTE) background(esDrawFontOf(*this, i), i);
    }
    if (decorations) decorations->LoadLines(page, subject);
}

void esPara::LoadDropcap(elfPage* page, elfSubject* subject, int x, int y, esParaRow* row)
{
    const tag_ZABC* rec = GetChrPositions();
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    if (!subject || !row || !sheet || !rec || IsModified() || m_nLength == 0) return;
    int offset = 0;
    std::unique_ptr<esFont> drop(GetDropFont(sheet, offset));
    if (!drop) return;
    const int first = std::max(row->m_nFirst, 0), stop = std::min(row->m_nEnd, m_nLength);
    if (first >= stop) return;
    const int rowAscent = row->GetLineAsc();
    if (drop->m_crBack)
    {
        const RECT rc{x + rec[first].x, y, x + rec[first].x + row->width(), y + row->height()};
        subject->AddRectangle(page, drop->m_crBack, &rc, 2);
    }
    const int baseline = y + esparadraw_detail::VertAlignOf(sheet, drop.get(), 0, rowAscent);
    RECT rowRect{x + rec[first].x, y, x + rec[stop].x, y + row->height()};
    const int dropHeight = std::max(1, drop->GetFontHeight());
    for (int i = first; i < stop; i++)
    {
        const WCHAR c = GetAt(i);
        if (c >= 32) i = std::max(LoadElfString(page, subject, i, stop, drop.get(), baseline, x, &rowRect), i);
        else if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
            auto* ex = static_cast<esCharEx*>(obj);
            // The object grows with the drop font as its text does.
            esFont* own = sheet->GetFont(ex->GetFont(), 1.0f);
            const float scale = own ? (float)dropHeight / std::max(1, own->GetFontHeight()) : 1.0f;
            ex->Load(page, subject, x + rec[i].x, baseline - (int)(ex->m_nAscent * scale), 0, scale);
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
    if (!found || !found->isKindOf(esDocPage::ID())) return;
    auto* page = static_cast<esDocPage*>(found);
    const int stop = std::min(row->m_nEnd, m_nLength);
    for (int i = std::max(row->m_nFirst, 0); i < stop; i++)
    {
        if (GetAt(i) != ES_CHR_BOOKMARK) continue;
        esChrObj* obj = GetChrObj(i);
        if (obj && obj->isKindOf(esTmplBookMark::ID())) page->AddBookMark(static_cast<esTmplBookMark*>(obj));
    }
}
