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
    // Set first, so the caller's flag is defined for each genre. Genre 5 has the default height of
    // 1050 and differs only by being bold.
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
// A default bullet (or none) given to style and composition: the bullet list takes it over.
void TakeBullet(esBulletSheet& list, esBultStyle* bullet, ESCOMPOS& work, esParaStyle* style)
{
    // Composition and style are cleared together, so that neither names a bullet the other lacks.
    if (!bullet)
    {
        work.set_bullet(0);
        style->m_wBullet = 0;
        return;
    }
    // The type is read before GetIndex, because the list takes the bullet over and the pointer
    // must not be used afterwards.
    work.set_bullet(bullet->GetBulletType());
    const int index = list.GetIndex(bullet);
    style->m_wBullet = (WORD)(index < 0 ? 0 : index);
}
} // namespace

// The model is made on first use and then shared by all the methods that build models, so one call
// overwrites the result of another. A caller that needs two models must copy the first.
esParaModel* esStyleSheet::GetScratchModel()
{
    if (!m_pScratchModel) m_pScratchModel = new esParaModel();
    return static_cast<esParaModel*>(m_pScratchModel);
}

// The scratch model is reset only after a template was found and accepts select, so this method
// does not alter it when it answers null itself.
const esParaModel* esStyleSheet::FindModel(const ESCOMPOS& c, const esParaStyle* style, WORD minGrade, WORD select)
{
    WORD best = minGrade;
    const esParaTmpl* tmpl = m_paraTmpls.FindTmpl(c, style, best);
    if (!tmpl || !tmpl->IsSelected(select)) return nullptr;
    esParaModel* model = GetScratchModel();
    model->Reset(tmpl);
    return model;
}

// Writes alignment, hanging bit and indent index straight into style, so callers pass a clone and
// not a style from the sheet. The bullet in c must be settled first, because body indents depend
// on it.
void esStyleSheet::MakeDefaultIndent(esParaStyle* style, const ESCOMPOS& c)
{
    if (!style) return;
    auto* indent = new esIndentStyle();
    const int level = c.level();
    // Level 2 gives -300, which is three characters.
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
            // At level 1 a bullet gives left -150 and a hanging special of -150, while no bullet
            // gives left -300 and no special. Both add up to -300.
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
        // The first kind of head hangs by one and a half characters; the others have a special
        // indent of two characters without hanging.
        indent->m_nSpecial = c.examhead() == 1 ? kLevelStep : -200;
        hanging = c.examhead() == 1 ? 1 : 0;
        break;
    default: // 8 to 12, the parts of a question
        if (c.IsExam())
        {
            const bool firstHead = c.examhead() == 1;
            // Parts under a first head get as left indent the same -150 that the head hangs by;
            // other parts repeat the -200 special indent. Outside an exam the new indent is left
            // as constructed.
            indent->m_nLeft = firstHead ? kLevelStep : 0;
            indent->m_nSpecial = firstHead ? 0 : -200;
        }
        break;
    }
    if (hanging >= 0) style->Set(kHanging, hanging != 0);
    const int index = m_indentSheet.GetIndex(indent);
    style->m_wIndent = (WORD)(index < 0 ? 0 : index);
}

// Builds the formatting in a clone of the style: font, then bullet, then indent, then the
// composition written back into it. A null style falls back to the sheet's first one, or to a
// fresh one when the sheet is empty.
const esParaModel* esStyleSheet::MakeDefaultModel(const ESCOMPOS& c, const esParaStyle* style)
{
    // The base font first: looking it up goes through the scratch model too.
    const esParaModel* plain = FindModel(ESCOMPOS(0), nullptr, 0, 0);
    // Kept as a number because plain is the scratch model, which is refilled below.
    const WORD baseFont = plain ? plain->m_wFont : 0;
    esParaModel* model = GetScratchModel();
    model->SetFlags(0);
    if (!style) style = m_paraSheet.GetCount() ? m_paraSheet[0] : nullptr;
    // Owns only the stand-by style made for an empty sheet; a style from the caller or the sheet
    // is never freed here.
    std::unique_ptr<esParaStyle> fresh(style ? nullptr : new esParaStyle());
    esParaStyle* n = (style ? style : fresh.get())->Clone();
    n->m_wTab = 0;
    n->m_wDropcap = 0;

    // An index outside the font sheet falls back to font 0, which is made if needed. The font is
    // cloned because other text may use the original.
    const esFont* base = baseFont < GetCount() ? GetStyleObj(baseFont) : CheckMakeFont0();
    esFont* font = base->Clone();
    bool bold = false;
    font->m_nHeight = DefaultFontHeight(c.genre(), bold);
    if (bold) font->m_dwFlags |= ES_FONT_TYPE_BOLD;
    const int fontIndex = GetIndex(font);
    model->m_wFont = (WORD)(fontIndex < 0 ? 0 : fontIndex);

    ESCOMPOS work = c;
    TakeBullet(m_bulletSheet, MakeDefaultBullet(8, work, model->m_wFont), work, n);
    // Must follow TakeBullet, which sets the bullet in work: body text at level 1 or deeper is
    // indented differently with one.
    MakeDefaultIndent(n, work);
    // The indent step chose the alignment, so it is copied into work before the style is reset
    // from work.
    work.set_halign(n->GetHorzAlign());
    n->ResetFromCompos(work);

    model->SetLeadingValue(50);
    model->SetSpacingValue(150);
    model->SetMarginValue(0);
    model->SetMarkWord(0);
    const int styleIndex = m_paraSheet.GetIndex(n);
    model->SetStyleIdx((WORD)(styleIndex < 0 ? 0 : styleIndex));
    // Takes work and not c, since only work carries the bullet and alignment actually given.
    model->Enable(work, this);
    return model;
}

// Both lists are emptied before the style is checked, so a style index out of range or one that is
// no exam head leaves the sheet without templates and automatic headings.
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
    // The template is made from the model at once, while the scratch model still holds it.
    auto tmpl = std::make_unique<esParaTmpl>(model);
    const esParaStyle* modelStyle = model->GetStyle(this);
    const esIndentStyle* modelIndent = modelStyle ? m_indentSheet[modelStyle->m_wIndent] : nullptr;
    // A clone of the model's style with its indent made (left, right, special) and no bullet.
    auto restyled = [&](short left, short special, bool hang) -> WORD {
        esParaStyle* style = modelStyle ? modelStyle->Clone() : new esParaStyle();
        // Both bits go first, so a dangled or hanging model style does not show through when hang
        // is false.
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
    // A hanging head gets special -150 with the hanging bit; any other gets -200 without it.
    tmpl->m_wStyle = restyled(0, hanging ? kLevelStep : -200, hanging);
    tmpl->m_wFont = font;
    tmpl->m_compos.set_bullet(0);
    // Copied before the head template is released to the list; the parts start from its font and
    // its composition without a bullet.
    esParaTmpl parts(*tmpl);
    // Parts below a hanging head move the -150 from the special to the left indent. Below other
    // heads they share the head's style.
    if (hanging) parts.m_wStyle = restyled(kLevelStep, 0, true);
    m_paraTmpls.Add(tmpl.release());
    for (int kind = 8; kind <= 12; kind++)
    {
        auto* part = new esParaTmpl(parts);
        part->m_compos.set_exambit(1);
        // Kinds 8 to 11 use the same number as nature and genre, but kind 12 has nature 8 with
        // genre 12.
        part->m_compos.set_nature(kind == 12 ? 8 : kind);
        part->m_compos.set_genre(kind);
        part->m_compos.set_examhead(0);
        m_paraTmpls.Add(part);
    }

    const esFont* face = GetFont(font, 1.0f);
    auto coloured = [&](DWORD colour) -> WORD {
        // Without a font to clone, or when the sheet gives no index, the heading keeps the
        // uncoloured font.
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
        // The key holds the position above the low twelve bits and the genre below: position 2 and
        // genre 15 give 8192 + 15 = 8207. Index 0 stands for no bullet and is not entered.
        if (index > 0) m_autoHeads.Set((WORD)((c.position() << 12) + h.genre), (WORD)index);
    }
    m_wFlags |= 1;
}

// The flags serve twice: bit 0 skips the templates, and otherwise the whole value is the lowest
// grade FindModel starts from.
const esParaModel* esStyleSheet::GetModel(const ESCOMPOS& c, const esParaStyle* style, const esParaLine* line, WORD flags)
{
    const esParaModel* m = (flags & 1) ? nullptr : FindModel(c, style, flags, 0);
    // A template of the wanted genre is used on its own terms when the line cannot offer that
    // genre: its composition is kept, and only exam head, level and bullet come from c.
    if (m && m->GetCompos().genre() == c.genre() && (!line || line->GetCompos().genre() != c.genre()))
    {
        ESCOMPOS like = m->GetCompos();
        like.set_examhead(c.examhead());
        like.set_level(c.level());
        like.set_bullet(c.bullet());
        return MakeSimilarModel(like, style, m);
    }
    // In the remaining cases a found template still replaces the caller's line, but c is asked for
    // unchanged. The line counts only when no template was found.
    if (m) line = m;
    return line ? MakeSimilarModel(c, style, line) : MakeDefaultModel(c, style);
}

// A nonzero select accepts templates only. With select 0 a default model fills in, except for
// nature 13, which gets null when no template fits.
const esParaModel* esStyleSheet::GetModel(const esPara* para, WORD select)
{
    if (!para) return nullptr;
    const ESCOMPOS c = para->GetCompos();
    const esParaModel* m = FindModel(c, nullptr, 0, select);
    if (m)
        m = MakeSimilarModel(c, nullptr, m);
    else if (select == 0 && c.nature() != 13)
        m = MakeDefaultModel(c, nullptr);
    // Replaces the flags set while the model was made; m is the scratch model here, whichever
    // branch made it.
    if (m && select == 0) GetScratchModel()->SetFlags(6);
    return m;
}

// Line may be the scratch model that is being written, as when GetModel passes on a template's
// model. Values needed from the line are therefore read before the matching field of the model is
// set.
const esParaModel* esStyleSheet::MakeSimilarModel(const ESCOMPOS& c, const esParaStyle* style, const esParaLine* line)
{
    esParaModel* model = GetScratchModel();
    if (!line) return MakeDefaultModel(c, style);
    const ESCOMPOS lc = line->GetCompos();
    model->SetFlags(c.CheckSimilar(lc));

    // A title or question head of the same genre keeps the line's formatting whole; only the
    // number start, the level and the exam head may change.
    if (c.genre() == lc.genre() && (c.IsTitle() || c.IsQueHead()))
    {
        if (line != model) model->CopyStylesFrom(line);
        const esParaStyle* p = model->GetStyle(this);
        if (!p) return model;
        esParaStyle* clone = nullptr;
        const esBultStyle* b =
            p->m_wBullet && p->m_wBullet < m_bulletSheet.GetCount() ? m_bulletSheet[p->m_wBullet] : nullptr;
        // A numbered bullet with its own start, say 5, is exchanged for a copy with start 0, so
        // the new paragraph does not repeat that start.
        if (b && b->IsNumber() && b->m_wStart != 0)
        {
            clone = p->Clone();
            esBultStyle* restart = b->Clone();
            restart->SetStartNumber(0);
            const int index = m_bulletSheet.GetIndex(restart);
            clone->m_wBullet = (WORD)(index < 0 ? 0 : index);
        }
        if (c.examhead() != lc.examhead() || c.level() != lc.level())
        {
            // The clone may already exist from the bullet change; both changes then go into one
            // style.
            if (!clone) clone = p->Clone();
            if (c.level() != lc.level()) clone->SetLevel(c.level());
            if (c.examhead() != lc.examhead()) clone->SetExamHead((UINT)c.examhead());
        }
        if (clone)
        {
            const int index = m_paraSheet.GetIndex(clone);
            model->SetStyleIdx((WORD)(index < 0 ? 0 : index));
        }
        // Runs after the style index is set, because the composition is brought up to date from
        // the sheet.
        model->UpdateCompos(this);
        return model;
    }

    if (!style) style = m_paraSheet.GetCount() ? m_paraSheet[0] : nullptr;
    const esParaStyle* q = line->GetStyle(this);
    std::unique_ptr<esParaStyle> fresh(style ? nullptr : new esParaStyle());
    if (!style) style = fresh.get();
    ESCOMPOS own;
    // What the base style says by itself; the bullet and indent choices below compare against it.
    style->MakeCompos(own, nullptr, this);
    esParaStyle* n = style->Clone();
    n->m_wTab = 0;
    n->m_wDropcap = 0;
    if (q) n->m_wBlock = q->m_wBlock;

    // Copied because setting the model's font would change it when line and model are the same
    // object.
    const WORD lineFont = line->m_wFont;
    model->SetLeadingValue(line->GetLeadingValue());
    model->SetSpacingValue(line->GetSpacingValue());
    ESCOMPOS work = c;
    work.set_columns(lc.columns());
    model->m_wFont = lineFont;
    const DWORD kKeptFlags = 0x360C0;
    // A new font is made only if other flags are set: 0x360C1 becomes 0x360C0, while 0x40 alone
    // keeps the line's font.
    if (const esFont* f = lineFont < GetCount() ? GetStyleObj(lineFont) : nullptr; f && (f->m_dwFlags & ~kKeptFlags))
    {
        esFont* plain = f->Clone();
        plain->m_dwFlags &= kKeptFlags;
        const int index = GetIndex(plain);
        if (index >= 0) model->m_wFont = (WORD)index;
    }

    // The bullet request; -1 keeps the bullet n has.
    int request = -1;
    if (work.IsQueHead() || work.IsTitle())
    {
        if (work.genre() == lc.genre())
        {
            if (q) n->m_wBullet = q->m_wBullet;
            work.set_bullet(lc.bullet());
        }
        else
            request = 8;
    }
    else if (work.bullet() == 0)
        request = 0;
    else if (work.genre() == lc.genre() && work.bullet() == lc.bullet())
    {
        // With genre and bullet both equal, the line's own bullet style is taken, not merely one
        // of the same type.
        if (q) n->m_wBullet = q->m_wBullet;
    }
    else if (work.bullet() != own.bullet())
        request = c.bullet();
    // A request of 0 also comes through here, and an absent bullet clears both work and n.
    if (request >= 0) TakeBullet(m_bulletSheet, MakeDefaultBullet(request, work, model->m_wFont), work, n);

    const WORD kBits = kDangled | kHanging;
    // The line's hanging and dangled bits when its style hangs.
    auto takeBits = [&]() {
        // Cleared first, so the base style's bits do not survive when the line does not hang.
        n->Remove(kBits);
        if (q && q->IsHanging()) n->Set(q->Get(kBits));
    };
    if (q && work.IsExam() && lc.IsExam())
    {
        // Nature 8 alone proves no likeness: the question heads, genre 15, and the parts of genre
        // 12 share it, yet are indented differently.
        if (work.genre() == lc.genre() || (work.nature() == lc.nature() && work.nature() != 8))
        {
            n->m_wIndent = q->m_wIndent;
            takeBits();
        }
        else
        {
            const esIndentStyle* indent = m_indentSheet[q->m_wIndent];
            // A line that does not hang but has a special indent can pass its indent on unchanged
            // to a head or a part.
            if (!q->IsHanging() && indent && indent->m_nSpecial != 0)
            {
                n->Remove(kBits);
                n->m_wIndent = q->m_wIndent;
            }
            else
            {
                esIndentStyle* eroded = indent ? indent->Clone() : new esIndentStyle();
                eroded->ErodeIndent(this, model->m_wFont);
                n->Remove(kBits);
                if (work.IsQueHead())
                {
                    // For a head the left indent turns into the special one: an eroded left of
                    // -150 becomes left 0 and special -150. The line's bits are taken only if
                    // something is left to hang by.
                    eroded->m_nSpecial = eroded->m_nLeft;
                    eroded->m_nLeft = 0;
                    if (eroded->m_nSpecial != 0) n->Set(q->Get(kBits));
                }
                const int index = m_indentSheet.GetIndex(eroded);
                n->m_wIndent = (WORD)(index < 0 ? 0 : index);
            }
        }
    }
    else if (q)
    {
        n->m_wIndent = q->m_wIndent;
        // If the base style has the line's nature, only the hanging bits are taken from the line.
        // Otherwise its whole style word is, and its alignments go into work, from which n is
        // reset next.
        if (own.nature() == lc.nature())
            takeBits();
        else
        {
            n->ResetStyle(q->m_wStyle);
            work.set_halign(lc.halign());
            work.set_valign(lc.valign());
        }
    }
    n->ResetFromCompos(work);
    // Comes after the last change to n, since the index stands for the finished style.
    const int index = m_paraSheet.GetIndex(n);
    model->SetStyleIdx((WORD)(index < 0 ? 0 : index));
    model->Enable(work, this);
    return model;
}
