// The paragraph composition word: completion, kind tests, matching and display names.
#include "document/style/escompos.h"
#include "base/zarchive.h"
#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

// Natures 8 to 11 are exam parts; the others take genre and position class straight from the
// nature. A part with a head gets class head + 1, so head 2 gives class 3 and genre 15. A part
// without one inherits the class of the paragraph before it, so that paragraph's word has to be
// settled first.
void ESCOMPOS::Perfect(const esPara* para)
{
    const int n = nature();
    if (n <= 7 || n >= 12)
    {
        set_genre(n);
        set_exambit(0);
        set_position(n == 0 ? 0 : n <= 7 ? 1 : n == 13 ? 5 : n == 14 ? 6 : 7);
    }
    else
    {
        set_exambit(1);
        if (examhead())
        {
            set_position(examhead() + 1);
            set_genre(15);
        }
        else if (para)
        {
            const esPara* prev = para->back();
            if (prev && prev->IsExam())
            {
                set_genre(n);
                set_position(prev->GetCompos().position());
                if (n == 8 && para->IsChoosePara(nullptr)) set_genre(12);
            }
            else
            {
                // Exam parts outside any question fall back to body text.
                set_position(0);
                set_examhead(0);
                set_exambit(0);
                set_genre(0);
                set_nature(0);
            }
        }
        else
        {
            // With no paragraph to inherit from, the old class is forced into 2 to 4 (0 becomes 2,
            // 7 becomes 4), and a choice genre 12 set earlier survives.
            if (position() < 2) set_position(2);
            if (position() > 4) set_position(4);
            if (!(n == 8 && genre() == 12)) set_genre(n);
        }
    }
    if (position() != 1) set_follower(0);
    set_perfected(1);
}

void ESCOMPOS::normaliz_old_format(esStyleSheet* sheet, WORD styleIndex)
{
    const esParaStyle* style = sheet ? sheet->m_paraSheet[styleIndex] : nullptr;
    if (!style) return;
    style->MakeCompos(*this, nullptr, sheet);
    // Comes after MakeCompos, so that any column count it leaves is dropped.
    set_columns(0);
}

BOOL ESCOMPOS::IsRational() const
{
    // Titles are judged before the exam bit, and a head is accepted with nature 8 alone.
    const int n = nature(), p = position();
    if (n == 0) return p == 0;
    if (IsTitle()) return p == 1;
    if (IsExam())
    {
        if (examhead()) return n == 8 && p == examhead() + 1;
        return p >= 2 && p <= 4;
    }
    if (n == 13) return p == 5;
    if (n == 14) return p == 6;
    return p == 7;
}

// Class 3 adds 8 and class 4 adds 16: a head in class 3 gives 15 + 8 = 23, nature 8 in class 4
// gives 24.
int ESCOMPOS::GetSerialID() const
{
    const int s = examhead() ? 15 : nature();
    if (position() == 3) return s + 8;
    if (position() == 4) return s + 16;
    return s;
}

BOOL ESCOMPOS::CheckBullet(const ESCOMPOS& o) const
{
    return bullet() == o.bullet() && nature() == o.nature() && position() == o.position() && level() == o.level() &&
           examhead() == o.examhead();
}

// 2 exactly where CheckBullet holds, 1 when only the bullet differs. Genre is not compared.
WORD ESCOMPOS::CheckParaType(const ESCOMPOS& o) const
{
    if (nature() != o.nature() || position() != o.position() || level() != o.level() || examhead() != o.examhead())
        return 0;
    return bullet() == o.bullet() ? 2 : 1;
}

// Goes by genre instead of nature. Headings answer 6 whatever their bullet and alignment; other
// kinds drop to 2 when either differs.
WORD ESCOMPOS::CheckSimilar(const ESCOMPOS& o) const
{
    if (position() != o.position() || level() != o.level() || genre() != o.genre()) return 0;
    if (IsHeading()) return 6;
    return bullet() == o.bullet() && halign() == o.halign() ? 6 : 2;
}

// The exam head is not compared, but once both words are perfected a changed head shows in
// position or genre.
WORD ESCOMPOS::CheckChange(const ESCOMPOS& o) const
{
    return position() != o.position() || nature() != o.nature() || genre() != o.genre() || level() != o.level() ||
           bullet() != o.bullet() || halign() != o.halign();
}

// Not a truth value: 0 is the same family and level, 1 the same family at another level, -1
// another family.
int ESCOMPOS::CompareFamily(const ESCOMPOS& o) const
{
    if (position() != o.position() || genre() != o.genre()) return -1;
    return level() != o.level() ? 1 : 0;
}

BOOL ESCOMPOS::IsMatches(const ESCOMPOS& o) const
{
    return position() == o.position() && genre() == o.genre() && level() == o.level() && bullet() == o.bullet();
}

BOOL ESCOMPOS::SetAsChoice()
{
    if (genre() == 12 || nature() != 8 || examhead()) return 0;
    // A later Perfect without a paragraph keeps this genre; one with a paragraph decides again by
    // IsChoosePara.
    set_genre(12);
    set_exambit(1);
    return 1;
}

// Not symmetric. At equal level an exam candidate of the same genre starts at 0xF000; a head of
// another genre gets 0xD040 with the same nature, else 0x9040. A candidate of smaller level counts
// only as a head for a part that is none, and stays at 0x1000.
WORD ESCOMPOS::CalcMatchingGrade(const ESCOMPOS& o, const std::function<WORD()>& bulletGrade) const
{
    if (position() != o.position()) return 0;
    WORD grade;
    if (IsExam())
    {
        if (!o.IsExam() || o.level() > level()) return 0;
        grade = 0x1000;
        if (o.level() == level())
        {
            grade |= 0x8000;
            if (genre() == o.genre())
                grade |= 0x6000;
            else
            {
                if (!o.IsQueHead()) return 0;
                if (nature() == o.nature()) grade |= 0x4000;
            }
            if (o.IsQueHead()) grade |= 0x40;
        }
        else if (IsQueHead() || !o.IsQueHead())
            return 0;
    }
    else
    {
        if (nature() != o.nature() || level() != o.level()) return 0;
        grade = 0xE000;
    }
    // Bit 0x2000 marks equal genre, or equal nature outside exams. The bullet grade is or'ed in,
    // so its bits must not overlap 0x40 or 8.
    if ((grade & 0x2000) && bullet() == o.bullet() && bulletGrade) grade |= bulletGrade();
    if (halign() == o.halign()) grade |= 8;
    return grade;
}

namespace
{
// Object kinds (features with bit 15): the low byte, the kind's bit in an animation role's
// target mask and its display name's string.
struct ObjectKind
{
    BYTE kind;
    int bit;
    WORD name;
};
// Bits 29 to 33 follow those of question heads, 26 to 28 in classes 2 to 4, and need a mask wider
// than 32 bits.
const ObjectKind kObjectKinds[] = {
    {6, 31, 2544}, {16, 29, 2545}, {48, 30, 2546}, {128, 32, 2543}, {255, 33, 2547},
};

const ObjectKind* FindObjectKind(WORD f)
{
    for (const ObjectKind& k : kObjectKinds)
        if (k.kind == (f & 0xFF)) return &k;
    return nullptr;
}
} // namespace

uint64_t ESCOMPOS::get_ani_mask(WORD f)
{
    int n = 64;
    if (f & 0x8000)
    {
        if (const ObjectKind* k = FindObjectKind(f)) n = k->bit;
    }
    else
    {
        // The level is ignored. Genres 8 to 12 have five bits per class: genre 8 takes bit 11 in
        // class 2, 16 in class 3 and 21 in class 4.
        const int g = f & 0xFF, p = (f >> 12) & 7;
        if (g == 15) n = 24 + p;
        else if (g <= 7) n = g;
        else if (g > 12) n = g - 5;
        else n = p <= 2 ? g + 3 : g + 3 + 5 * (p - 2);
    }
    // Kinds past the mask's 64 bits have no bit.
    return n >= 0 && n < 64 ? uint64_t(1) << n : 0;
}

BOOL ESCOMPOS::GetParaTypeName(WORD f, zwstr& out)
{
    static const WORD kByNibble[16] = {2480, 2484, 2481, 2482, 2483, 2485, 2486, 2487,
                                       2488, 2489, 2490, 2491, 7210, 7213, 7212, 7211};
    WORD number = kByNibble[f & 0xF];
    if (f & 0x8000)
    {
        const ObjectKind* k = FindObjectKind(f);
        if (!k) return 0;
        number = k->name;
    }
    const WCHAR* text = esHelper::LoadAppString(number);
    if (!text) return 0;
    out = text;
    out.trim();
    return 1;
}

void ESCOMPOS::Read(zArchive& ar)
{
    // Taken as stored, perfected bit included and unchecked; moving a bit field would change the
    // meaning of existing files.
    m_dwValue = ar.ReadDWord();
}

void ESCOMPOS::Write(zArchive& ar) const
{
    ar.WriteDWord(m_dwValue);
}
