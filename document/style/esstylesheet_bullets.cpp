// The bullets a style sheet decides on: how alike two paragraph styles' bullets are, the names
// of paragraph kinds and the default bullet of a new paragraph model.
#include "document/style/esstylesheet.h"
#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"

namespace
{
const int kSameBullet = 0x400;
const WCHAR kCodeAutomatic = 31;
const WCHAR kCodeParaTag = 127;
const BYTE kFlagsMultiLevel = 0x44;
const BYTE kFlagsSeries = 0x80;
const BYTE kFlagsLabel = 16;
// Paragraph-kind names in the host's string tables, by genre.
const UINT kGenreNames[] = {2480, 2484, 2481, 2482, 2483, 2485, 2486, 2487};
} // namespace

// Returns kSameBullet for a full match, 0 when the two can't be compared, and otherwise the score
// from CompStyle. Equal style indexes match before the range check, and two styles that both lack
// a bullet match through their equal m_wBullet.
int esStyleSheet::CompBullet(WORD a, WORD b) const
{
    if (a == b) return kSameBullet;
    if (a >= m_paraSheet.GetCount() || b >= m_paraSheet.GetCount()) return 0;
    const esParaStyle* sa = m_paraSheet[a];
    const esParaStyle* sb = m_paraSheet[b];
    if (sa->m_wBullet == sb->m_wBullet) return kSameBullet;
    auto bullet = [this](WORD index) -> const esBultStyle* {
        // Both 0 and 0xFFFF mean no bullet, so neither may be used to index the sheet.
        if (!index || index == 0xFFFF || index >= m_bulletSheet.GetCount()) return nullptr;
        return m_bulletSheet[index];
    };
    const esBultStyle* ba = bullet(sa->m_wBullet);
    const esBultStyle* bb = bullet(sb->m_wBullet);
    return ba && bb ? ba->CompStyle(bb) : 0;
}

// Returns a string id, or 0 when the kind has no name; MakeDefaultBullet then falls back to a
// fixed word.
UINT esStyleSheet::GetParaName(const ESCOMPOS& c)
{
    const int genre = c.genre();
    if (genre <= 7) return kGenreNames[genre];
    if (genre <= 12)
    {
        const int nature = c.nature();
        // Genres 8 to 12 have a name only in an exam with nature 8 to 10: nature 9 gives 2488 + 9
        // - 8 = 2489.
        return c.IsExam() && nature >= 8 && nature <= 10 ? (UINT)(2488 + nature - 8) : 0;
    }
    if (genre == 13) return 5076;
    if (genre == 14) return 5077;
    if (c.examhead() == 1) return 5072;
    if (c.examhead() == 2) return 5073;
    return 5074;
}

// Tries the rules for the paragraph kind first, then the general fallback for the request. The
// result is a new object, or null when request is 0 or no rule applies, so callers must test it.
esBultStyle* esStyleSheet::MakeDefaultBullet(int request, const ESCOMPOS& c, WORD font)
{
    if (request == 0) return nullptr;
    if (request == 4)
    {
        auto* label = new esBultStyle(u' ');
        label->m_wCode = kCodeParaTag;
        label->m_byFlags = kFlagsLabel;
        label->m_wFont = font;
        const UINT name = GetParaName(c);
        const WCHAR* text = name ? esHelper::LoadAppString((WORD)name) : nullptr;
        zwstr prefix(u"[");
        // The label reads "[name]", or "[Head]" if there is no string id or the string can't be
        // loaded.
        prefix += text && name ? text : u"Head";
        prefix += u"]";
        label->m_strPrefix = prefix;
        return label;
    }
    esBultStyle* bullet = nullptr;
    auto make = [&](WCHAR code, const WCHAR* prefix, const WCHAR* suffix, BYTE flags) {
        bullet = new esBultStyle(u' ');
        bullet->m_wCode = code;
        bullet->m_strPrefix = prefix;
        bullet->m_strSuffix = suffix;
        bullet->m_byFlags = flags;
        bullet->m_wStart = 0;
    };
    const bool byKind = request == 8 || request == 2;
    switch (c.genre())
    {
    case 0:
        // Rewriting 8 to 1 sends this case on to the gallery code below, which has no branch for
        // 8.
        if (c.level() > 0 && request == 8) request = 1;
        break;
    case 1:
    case 6:
        break;
    case 2:
    case 3:
    case 4:
        if (request == 3) make(0, u"", u"", kFlagsMultiLevel);
        break;
    case 5:
        if (byKind) make(4, u"", u"、", 2);
        break;
    case 7:
        if (byKind) make(3, u"附录", u":", 2);
        break;
    case 15:
        if (byKind)
        {
            if (c.examhead() == 1)
                make(0, u"", u".", 2);
            else if (c.examhead() == 2)
                make(0, u"例", u".", 0);
            else
                make(4, u"", u"、", 0);
            // Each of the three branches above has made a bullet, so the pointer is valid here.
            // For examhead 1 the flags become 2 | 0x80 = 0x82.
            bullet->m_byFlags |= kFlagsSeries;
        }
        break;
    default:
        if (c.genre() <= 14 && c.IsExam() && request == 2) make(0, u"(", u")", 0);
        break;
    }
    if (!bullet && request == 3) make(0, u"", u"", kFlagsMultiLevel);
    // Symbol bullets and numberings otherwise come from the galleries, by level.
    if (!bullet && (request == 1 || request == 2))
    {
        esBulletsManager::Initialize();
        bullet = esBulletsManager(this).MakeBulletStyle(this, c.level(), request == 1);
    }
    if (!bullet) return nullptr;
    // Symbol bullets return before the font step, so the font argument does not affect them.
    if (bullet->GetBulletType() == ES_BULLET_SYMBOL)
    {
        bullet->SetAlign(1);
        return bullet;
    }
    bullet->m_wFont = font;
    const esFont* f = font < GetCount() ? GetStyleObj(font) : nullptr;
    if (f && f->Is(ES_FONT_BOLD))
    {
        // The bold flag is changed on a clone because the sheet's font may be in use by other
        // styles. If GetIndex fails, the bullet keeps the font it was given.
        esFont* plain = f->Clone();
        plain->m_dwFlags = (plain->m_dwFlags & ~(DWORD)ES_FONT_BOLD) | ES_FONT_TYPE_BOLD;
        const int index = GetIndex(plain);
        if (index >= 0) bullet->m_wFont = (WORD)index;
    }
    return bullet;
}

WORD esStyleSheet::MakeDefaultHead(const ESCOMPOS& c, WORD font)
{
    esBultStyle* label = MakeDefaultBullet(4, c, font);
    if (!label) return 0;
    const int index = m_bulletSheet.GetIndex(label);
    // A failed lookup becomes 0, which FindSimilaHead also reads as no heading.
    return (WORD)(index < 0 ? 0 : index);
}

// The bullet and grade passed in are the result to beat; bullet comes back unchanged if no
// template scores higher. Starting at grade 0 with scores 1, 1, 2, the first 1 is taken, the
// second skipped as a tie, and the 2 ends the search.
WORD esStyleSheet::FindSimilaHead(WORD bullet, const ESCOMPOS& c, WORD grade) const
{
    for (const esParaTmplItem* item = m_paraTmpls.GetHead(); item; item = item->Next())
    {
        const esParaTmpl* tmpl = item->m_pTmpl;
        if (!tmpl) continue;
        const WORD d = tmpl->m_compos.CheckParaType(c);
        if (d <= grade || tmpl->m_wStyle >= m_paraSheet.GetCount()) continue;
        const WORD head = m_paraSheet[tmpl->m_wStyle]->m_wAutoHead;
        // Only label bullets with the paragraph-tag code qualify. This test precedes the grade
        // update, so a close template without such a label can't block a weaker one that has it.
        if (!head || head >= m_bulletSheet.GetCount() || m_bulletSheet[head]->m_wCode != kCodeParaTag) continue;
        bullet = head;
        grade = d;
        // Nothing fits better than the same kind with the same bullet.
        if (d == 2) break;
    }
    return bullet;
}

// Chooses the bullet index a style ends up with, given its own and the one it learns from. Flag 8
// takes the learned bullet numbered from 0 and wins over flag 4, which takes it but keeps the
// style's own start number.
WORD esStyleSheet::LearnBullet(WORD from, WORD own, WORD flags)
{
    if (!flags) return own;
    auto bullet = [this](WORD index) -> const esBultStyle* {
        if (!index || index == 0xFFFF || index >= m_bulletSheet.GetCount()) return nullptr;
        return m_bulletSheet[index];
    };
    const esBultStyle* f = bullet(from);
    // An automatic bullet is not taken over itself: flags in 0x300 clear the style's bullet to 0,
    // others leave it alone.
    if (f && f->IsAutomatic()) return (flags & 0x300) ? 0 : own;
    if (!(flags & 0xC)) return own;
    auto restarted = [&](WORD start) -> WORD {
        // The new start goes on a clone, since other styles may share the bullet at from. The
        // lambda dereferences f, so both callers test f first.
        esBultStyle* copy = f->Clone();
        copy->SetStartNumber(start);
        const int index = m_bulletSheet.GetIndex(copy);
        return (WORD)(index < 0 ? from : index);
    };
    if (flags & 8) return f && f->m_wStart != 0 && !f->IsTag() ? restarted(0) : from;
    const esBultStyle* o = bullet(own);
    // If from starts at 3 and own at 1, the result is a copy of from starting at 1. When either is
    // not a number, or the starts agree, from is used as it is, even if it means no bullet.
    if (f && o && f->IsNumber() && o->IsNumber() && f->m_wStart != o->m_wStart) return restarted(o->m_wStart);
    return from;
}
