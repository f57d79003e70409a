// The style sheet's paragraph models: the formatting a new paragraph of a composition takes
// from the sheet's templates or by default, and the exam editing set of templates. The models
// are paragraph lines, so this part of the sheet lives with the paragraphs.
#include <memory>
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

namespace
{
// Style word bits.
const WORD kDangled = 0x1;
const WORD kHanging = 0x2;
// Indents are relative to the font when negative: -100 is one character.
const short kLevelStep = -150;
const DWORD kRed = 0xFFFF0000;
const DWORD kBlue = 0xFF0000FF;

// The font size of a default model, by genre, and whether it is bold.
int DefaultFontHeight(int genre, bool& bold)
{
    bold = false;
    switch (genre)
    {
    case 1: return 1800;
    case 2: return 1500;
    case 3: return 1400;
    case 4:
    case 7: return 1200;
    case 5: bold = true; return 1050;
    default: return 1050;
    }
}
} // namespace

esParaModel* esStyleSheet::GetScratchModel()
{
    if (!m_pScratchModel) m_pScratchModel = new esParaModel();
    return static_cast<esParaModel*>(m_pScratchModel);
}

const esParaModel* esStyleSheet::FindModel(const ESCOMPOS& c, const esParaStyle* style, WORD minGrade, WORD select)
{
    WORD best = minGrade;
    const esParaTmpl* tmpl = m_paraTmpls.FindTmpl(c, style, best);
    if (!tmpl || !tmpl->IsSelected(select)) return nullptr;
    esParaModel* model = GetScratchModel();
    model->Reset(tmpl);
    return model;
}

void esStyleSheet::MakeDefaultIndent(esParaStyle* style, const ESCOMPOS& c)
{
    if (!style) return;
    auto* indent = new esIndentStyle();
    const int level = c.level();
    const short s = (short)(level * kLevelStep);
    const bool bullet = c.bullet() != 0;
    // -1: the style keeps its own hanging bit.
    int hanging = 0;
    switch (c.genre())
    {
    case 0:
    case 13:
        style->SetHorzAlign(1);
        if (level == 0)
        {
            indent->m_nLeft = 0;
            indent->m_nSpecial = -200;
        }
        else
        {
            indent->m_nLeft = bullet ? s : (short)(s + kLevelStep);
            indent->m_nSpecial = bullet ? kLevelStep : 0;
            hanging = bullet ? 1 : 0;
        }
        break;
    case 1:
        style->SetHorzAlign(2);
        indent->m_nLeft = s;
        break;
    case 2:
    case 3:
    case 4:
        indent->m_nLeft = s;
        break;
    case 5:
        style->SetHorzAlign(1);
        indent->m_nLeft = s;
        indent->m_nBefore = -20;
        break;
    case 6:
        style->SetHorzAlign(2);
        hanging = -1;
        break;
    case 7:
        style->SetHorzAlign(0);
        indent->m_nBefore = -20;
        indent->m_nAfter = -20;
        break;
    case 14:
        indent->m_nLeft = s;
        indent->m_nSpecial = -100;
        hanging = 1;
        break;
    case 15:
        indent->m_nSpecial = c.examhead() == 1 ? kLevelStep : -200;
        hanging = c.examhead() == 1 ? 1 : 0;
        break;
    default: // 8 to 12, the parts of a question
        if (c.IsExam())
        {
            const bool firstHead = c.examhead() == 1;
            indent->m_nLeft = firstHead ? kLevelStep : 0;
            indent->m_nSpecial = firstHead ? 0 : -200;
        }
        break;
    }
    if (hanging >= 0) style->Set(kHanging, hanging != 0);
    const int index = m_indentSheet.GetIndex(indent);
    style->m_wIndent = (WORD)(index < 0 ? 0 : index);
}

const esParaModel* esStyleSheet::MakeDefaultModel(const ESCOMPOS& c, const esParaStyle* style)
{
    // The base font first: looking it up goes through the scratch model too.
    const esParaModel* plain = FindModel(ESCOMPOS(0), nullptr, 0, 0);
    const WORD baseFont = plain ? plain->m_wFont : 0;
    esParaModel* model = GetScratchModel();
    model->SetFlags(0);
    if (!style) style = m_paraSheet.GetCount() ? m_paraSheet[0] : nullptr;
    std::unique_ptr<esParaStyle> fresh(style ? nullptr : new esParaStyle());
    esParaStyle* n = (style ? style : fresh.get())->Clone();
    n->m_wTab = 0;
    n->m_wDropcap = 0;

    const esFont* base = baseFont < GetCount() ? GetStyleObj(baseFont) : CheckMakeFont0();
    esFont* font = base->Clone();
    bool bold = false;
    font->m_nHeight = DefaultFontHeight(c.genre(), bold);
    if (bold) font->m_dwFlags |= ES_FONT_TYPE_BOLD;
    const int fontIndex = GetIndex(font);
    model->m_wFont = (WORD)(fontIndex < 0 ? 0 : fontIndex);

    ESCOMPOS work = c;
    if (esBultStyle* bullet = MakeDefaultBullet(8, work, model->m_wFont))
    {
        work.set_bullet(bullet->GetBulletType());
        const int index = m_bulletSheet.GetIndex(bullet);
        n->m_wBullet = (WORD)(index < 0 ? 0 : index);
    }
    else
    {
        work.set_bullet(0);
        n->m_wBullet = 0;
    }
    MakeDefaultIndent(n, work);
    work.set_halign(n->GetHorzAlign());
    n->ResetFromCompos(work);

    model->SetLeadingValue(50);
    model->SetSpacingValue(150);
    model->SetMarginValue(0);
    model->SetMarkWord(0);
    const int styleIndex = m_paraSheet.GetIndex(n);
    model->SetStyleIdx((WORD)(styleIndex < 0 ? 0 : styleIndex));
    model->Enable(work, this);
    return model;
}

void esStyleSheet::SetAsExamUITemplates(WORD font, WORD paraStyle)
{
    m_paraTmpls.RemoveAllItems();
    m_autoHeads.RemoveAll();
    const esParaStyle* head = paraStyle < m_paraSheet.GetCount() ? m_paraSheet[paraStyle] : nullptr;
    if (!head || !head->IsExamHead()) return;
    const bool hanging = head->IsHanging();
    ESCOMPOS c;
    head->MakeCompos(c, nullptr, nullptr);
    c.set_bullet(0);
    const esParaModel* model = MakeDefaultModel(c, nullptr);
    if (!model) return;
    auto tmpl = std::make_unique<esParaTmpl>(model);
    const esParaStyle* modelStyle = model->GetStyle(this);
    const esIndentStyle* modelIndent = modelStyle ? m_indentSheet[modelStyle->m_wIndent] : nullptr;
    // A clone of the model's style with its indent made (left, right, special) and no bullet.
    auto restyled = [&](short left, short special, bool hang) -> WORD {
        esParaStyle* style = modelStyle ? modelStyle->Clone() : new esParaStyle();
        style->Remove(kDangled | kHanging);
        if (hang) style->Set(kHanging);
        esIndentStyle* indent = modelIndent ? modelIndent->Clone() : new esIndentStyle();
        indent->m_nLeft = left;
        indent->m_nRight = 0;
        indent->m_nSpecial = special;
        const int indentIndex = m_indentSheet.GetIndex(indent);
        style->m_wIndent = (WORD)(indentIndex < 0 ? 0 : indentIndex);
        style->m_wBullet = 0;
        const int index = m_paraSheet.GetIndex(style);
        return (WORD)(index < 0 ? 0 : index);
    };
    tmpl->m_wStyle = restyled(0, hanging ? kLevelStep : -200, hanging);
    tmpl->m_wFont = font;
    tmpl->m_compos.set_bullet(0);
    esParaTmpl parts(*tmpl);
    if (hanging) parts.m_wStyle = restyled(kLevelStep, 0, true);
    m_paraTmpls.Add(tmpl.release());
    for (int kind = 8; kind <= 12; kind++)
    {
        auto* part = new esParaTmpl(parts);
        part->m_compos.set_exambit(1);
        part->m_compos.set_nature(kind == 12 ? 8 : kind);
        part->m_compos.set_genre(kind);
        part->m_compos.set_examhead(0);
        m_paraTmpls.Add(part);
    }

    const esFont* face = GetFont(font, 1.0f);
    auto coloured = [&](DWORD colour) -> WORD {
        if (!face) return font;
        esFont* copy = face->Clone();
        copy->SetColor(colour);
        const int index = GetIndex(copy);
        return (WORD)(index < 0 ? font : index);
    };
    const WORD red = coloured(kRed);
    const WORD blue = coloured(kBlue);
    struct Heading
    {
        int genre;
        const WCHAR* prefix;
        WORD font;
    };
    const Heading headings[] = {{15, u"【题目】", font}, {9, u"【答案】", red}, {10, u"【解析】", blue}};
    for (const Heading& h : headings)
    {
        auto* bullet = new esBultStyle(u' ');
        bullet->m_wCode = 31;
        bullet->m_byFlags = 16;
        bullet->m_strPrefix = h.prefix;
        bullet->m_wFont = h.font;
        const int index = m_bulletSheet.GetIndex(bullet);
        if (index > 0) m_autoHeads.Set((WORD)((c.position() << 12) + h.genre), (WORD)index);
    }
    m_wFlags |= 1;
}
