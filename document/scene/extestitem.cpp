// The slide test items: the answers a tap reveals, the answer the ticks give, and their text.
#include "document/scene/extestitem.h"

#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

#include <algorithm>
#include <cmath>

#include <windows.h>

// ---------------------------------------------------------------- the label

exAnswerLabel::exAnswerLabel() = default;
// Defined here because the header only forward-declares elfItem, and deleting the items needs the
// complete type.
exAnswerLabel::~exAnswerLabel() = default;

namespace
{
// One run of characters in one face, as it is measured.
struct LabelRun
{
    LOGFONTW lf{};
    std::vector<WORD> chars;
    std::vector<float> origins;
};

// Appends a font item and then its text, the order Render relies on and the pair GetRunCount
// halves. An empty run adds nothing, so Layout can call this before its first character.
void CloseRun(LabelRun& run, DWORD colour, std::vector<std::unique_ptr<elfItem>>& items)
{
    if (run.chars.empty()) return;
    items.push_back(std::make_unique<elfFont>(&run.lf));
    auto text = std::make_unique<elfFixedText>(run.chars.data(), run.origins.data(), (int)run.chars.size());
    text->SetTextColor(colour);
    items.push_back(std::move(text));
    run.chars.clear();
    run.origins.clear();
}

// The screen context and the one font selected into it.
struct MeasureDC
{
    MeasureDC() : dc(::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr)) {}
    ~MeasureDC()
    {
        // The font must leave the context and be deleted before the context itself goes.
        Select(nullptr);
        if (dc) ::DeleteDC(dc);
    }
    void Select(const LOGFONTW* lf)
    {
        // GDI does not delete a font that is still selected, so the old one is put back first.
        if (font)
        {
            ::SelectObject(dc, old);
            ::DeleteObject(font);
            font = nullptr;
        }
        if (!lf || !(font = ::CreateFontIndirectW(lf))) return;
        old = ::SelectObject(dc, font);
    }
    HDC dc;
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
};
} // namespace

void exAnswerLabel::Layout(const zRect& rc, const zwstr& text, elfLogFont& font)
{
    items.clear();
    // Set before the early exits, so an empty text is not laid out again on every frame.
    built = 1;
    if (text.IsEmpty()) return;
    MeasureDC m;
    if (!m.dc) return;
    const int height = font.GetFontHeight();
    LabelRun run;
    WORD face = elfLogFont::kNoFont;
    float advance = 0;
    for (int i = 0; i < text.GetLength(); i++)
    {
        const WCHAR ch = text.GetString()[i];
        const WORD want = (WORD)(font.GetCharFont(ch) & 0xFFFF);
        // The first character always opens a face, even if its number equals the starting value of
        // face.
        if (i == 0 || want != face)
        {
            // The finished run is stored before GetLogFont overwrites run.lf with the next face.
            CloseRun(run, font.GetColor(), items);
            face = want;
            font.GetLogFont(&run.lf, face);
            m.Select(&run.lf);
        }
        if (i > 0) advance += (float)font.GetKerning(m.dc, text.GetString()[i - 1], ch, face);
        run.chars.push_back(ch);
        // The advance carries on across runs, so all origins count from the start of the label and
        // not of their run.
        run.origins.push_back(advance);
        run.origins.push_back(0);
        if (ch == u' ')
            advance += (float)(height / 5);
        else
        {
            ABC abc{};
            // The cast keeps the sum signed, as abcB is unsigned while the side bearings can be
            // negative: -2 + 20 - 1 advances by 17.
            if (::GetCharABCWidthsW(m.dc, ch, ch, &abc)) advance += (float)(abc.abcA + (int)abc.abcB + abc.abcC);
        }
    }
    CloseRun(run, font.GetColor(), items);
    // Centres by the total advance: a rectangle from 0 to 200 and an advance of 60 put x at 70.
    // The vertical place uses the last character's face.
    x = (rc.left + rc.right - (int)advance) / 2;
    y = (rc.top + rc.bottom - height) / 2 + font.GetCharHeight(face);
}

std::vector<float> exAnswerLabel::GetOrigins() const
{
    std::vector<float> all;
    for (const auto& item : items)
        if (item->isKindOf(elfFixedText::ID()))
        {
            const std::vector<float>& o = static_cast<elfFixedText*>(item.get())->GetOrigins();
            for (size_t i = 0; i < o.size(); i += 2) all.push_back(o[i]);
        }
    return all;
}

void exAnswerLabel::Render(D2DRenderTarget* t, elfPage* page, DWORD opacity, DWORD replacement)
{
    if (items.empty() || !D2DRenderTarget::IsValid(t)) return;
    D2DState state;
    t->Save(state);
    t->Translate((float)x, (float)y, 0);
    elfFont* current = nullptr;
    for (const auto& item : items)
    {
        // A font item holds for the texts after it until the next font item; a text with no font
        // ahead is not drawn.
        if (item->isKindOf(elfFont::ID()))
            current = static_cast<elfFont*>(item.get());
        else if (current && item->isKindOf(elfFixedText::ID()))
            static_cast<elfFixedText*>(item.get())->DrawWithFont(t, page, current, opacity, replacement);
    }
    t->Restore(state);
}

// ---------------------------------------------------------------- boxes

void exBaseBox::PrepareFont(elfPage* page, int kind, elfLogFont& font, DWORD alpha, DWORD opacity) const
{
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    // Without a page, sheet or given font, only the size below is set. The alpha scales down: 240
    // at opacity 128 gives 120.
    if (esFont* given = sheet ? sheet->GetGivenFont((eGivenFont)kind, 0, 1.0f) : nullptr)
        given->GetElfFont(&font, page->toARGB(given->GetColor(), std::min<DWORD>(alpha, 255) * opacity / 255));
    font.SetSize(m_nFontSize);
}

int exBaseBox::Advance()
{
    // Hidden (0) and finished (255) boxes stand still. From 5 the reveal takes 25 frames, and the
    // one that reaches 255 still returns 1.
    if (!m_wStep || m_wStep >= 255) return 0;
    m_wStep = (WORD)std::min(m_wStep + 10, 255);
    MarkForLayout();
    return 1;
}

zRect exBaseBox::SlideRect(const zRect& rc) const
{
    // The angle is in radians: at step 15 a box 100 high is moved down by 80, and at step 255 by
    // nothing.
    const int dy = (int)(rc.Height() * std::sin((255.0 - m_wStep) / 255.0));
    return zRect(rc.left, rc.top + dy, rc.right, rc.bottom + dy);
}

int exChoiceBox::Render(elfPage* page, D2DRenderTarget* target, const zRect& rc, DWORD opacity, DWORD replacement)
{
    // Advance comes first because it marks both labels, whose colour or place depends on the new
    // step.
    const int animating = Advance();
    if (animating && m_dwMask && m_pOwner) m_pOwner->DimChoices(this);
    elfLogFont font;
    // At step 0 only the ticked answer shows, between 0 and 255 both labels are drawn, and at 255
    // only the right answer.
    if (m_wStep < 255)
    {
        if (!m_selection.built)
        {
            zwstr text;
            if (esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr) sheet->BuilderAnswer(m_dwMask, text);
            PrepareFont(page, ES_GIVEN_CHOICE_LABEL, font, 255 - m_wStep, opacity);
            m_selection.Layout(rc, text, font);
        }
        m_selection.Render(target, page, opacity, replacement);
    }
    if (!m_wStep) return animating;
    if (!m_label.built)
    {
        PrepareFont(page, ES_GIVEN_ANSWER, font, m_wStep, opacity);
        m_label.Layout(SlideRect(rc), m_answer, font);
    }
    m_label.Render(target, page, opacity, replacement);
    return animating;
}

int exChoiceBox::UpdateSelection(const exChoice* choice)
{
    MarkForLayout();
    // The reveal is reset before the null check, so even a call without a choice hides the answer.
    m_wStep = 0;
    if (!choice) return 0;
    // Value 3 gives bit 8; masking with 31 keeps the shift within the 32 bits.
    const DWORD bit = 1u << (choice->GetValue() & 31);
    if (m_wMode == 1)
    {
        if (choice->GetMark())
        {
            m_dwMask = bit;
            return 1;
        }
        m_dwMask = 0;
        return 0;
    }
    // Several ticks add up: a mask of 5 becomes 1 when the choice of value 2 is unticked.
    m_dwMask = choice->GetMark() ? (m_dwMask | bit) : (m_dwMask & ~bit);
    return 0;
}

int exTorFBox::Render(elfPage* page, D2DRenderTarget* target, const zRect& rc, DWORD opacity, DWORD replacement)
{
    if (!m_wStep) return 0;
    const int animating = Advance();
    if (!m_label.built)
    {
        // Any letter other than 'T' takes the wrong mark and its font.
        const int right = m_chAnswer == u'T';
        esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
        const esQuesStyle* style = sheet ? sheet->GetExamStyle() : nullptr;
        const WCHAR mark[2] = {style ? (WCHAR)(right ? style->m_wRightMark : style->m_wWrongMark)
                                     : (WCHAR)(right ? u'T' : u'F'),
                               0};
        elfLogFont font;
        PrepareFont(page, right ? ES_GIVEN_RIGHT_MARK : ES_GIVEN_WRONG_MARK, font, m_wStep, opacity);
        m_label.Layout(SlideRect(rc), zwstr(mark), font);
    }
    m_label.Render(target, page, opacity, replacement);
    return animating;
}

// ---------------------------------------------------------------- choices and the question

void exChoice::Toggle()
{
    // A dimmed mark matches neither branch and stays ticked; OnChoiceChanged then hides the answer
    // and brings the mark back to 255.
    if (m_wMark == 0)
        m_wMark = 255;
    else if (m_wMark == 255)
        m_wMark = 0;
    if (m_pOwner) m_pOwner->OnChoiceChanged(this);
}

exItem* exTestItem::Add(std::unique_ptr<exItem> item)
{
    if (!item) return nullptr;
    // The count before the push is the new item's index, which OnChoiceChanged later checks
    // through GetAt.
    item->SetOwner(this, GetCount());
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

int exTestItem::GetChoiceCount() const
{
    return (int)std::count_if(m_items.begin(), m_items.end(),
                              [](const auto& i) { return dynamic_cast<const exChoice*>(i.get()) != nullptr; });
}

int exTestItem::GetBoxCount() const
{
    return (int)std::count_if(m_items.begin(), m_items.end(),
                              [](const auto& i) { return dynamic_cast<const exBaseBox*>(i.get()) != nullptr; });
}

void exTestItem::OnChoiceChanged(exChoice* choice)
{
    const int i = choice ? choice->GetIndex() : 0;
    // A choice at index 0 has no box ahead of it, and the GetAt test turns away a choice that is
    // not held here.
    if (i <= 0 || GetAt(i) != choice) return;
    exChoiceBox* box = nullptr;
    for (int j = i - 1; j >= 0 && !box; j--) box = dynamic_cast<exChoiceBox*>(GetAt(j));
    if (!box) return;
    // A nearest box of another paragraph is left as it is, and no tick is removed then.
    const int single = box->GetPara() == choice->GetPara() ? box->UpdateSelection(choice) : 0;
    for (int k = box->GetIndex() + 1; k < GetCount(); k++)
    {
        auto* other = dynamic_cast<exChoice*>(GetAt(k));
        if (!other || other->GetPara() != choice->GetPara()) continue;
        // With single at 1 the other ticks of the paragraph go to 0; in all other cases a dimmed
        // tick returns to 255 and an unticked choice stays 0.
        if (single == 1 && other != choice)
            other->SetMark(0);
        else if (other->GetMark())
            other->SetMark(255);
    }
}

void exTestItem::DimChoices(exChoiceBox* box)
{
    if (!box) return;
    // Step 15, the first one drawn after a tap, gives (255 - 7) >> 1 = 124, and step 255 gives 64.
    // The mark never reaches 0, so a dimmed choice still counts as ticked.
    const WORD mark = (WORD)((255 - box->GetRevealState() / 2) >> 1);
    for (int k = box->GetIndex(); k < GetCount(); k++)
        if (auto* choice = dynamic_cast<exChoice*>(GetAt(k)); choice && choice->GetPara() == box->GetPara() && choice->GetMark())
            choice->SetMark(mark);
}
