// Numbering of numbered bullets during layout: single-level runs per level, multi-level numbers
// with their outer levels, question heads and the dependent paragraphs of a question.
#include "document/layout/esnumallocator.h"
#include <algorithm>
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"

namespace
{
// The containers the dependent paragraphs of the current question are numbered in; one set for
// the process, made on first use.
struct NumQuestionState
{
    esNumAllocator::LevelMap numbers;
    esNumAllocator::LevelList levels;
    esNumAllocator::EntryList entries;
};

NumQuestionState& NumQuestions()
{
    static NumQuestionState* state = new NumQuestionState;
    return *state;
}

// The bullet of para when it shows a number, else null.
esBullet* NumberedBulletOf(esPara* para)
{
    esBullet* bullet = para ? para->GetBullet() : nullptr;
    return bullet && bullet->IsNumber() ? bullet : nullptr;
}

// The first entry of levels that is level or more.
esNumAllocator::LevelList::iterator NumFirstAtOrAbove(esNumAllocator::LevelList& levels, UINT level)
{
    // The lists stay in strictly ascending order, because a level is only appended after all
    // levels at or above it are gone. So everything from the returned position on is this level or
    // deeper, and callers can erase to the end.
    return std::find_if(levels.begin(), levels.end(), [level](UINT l) { return l >= level; });
}

// A changed number text must be made and measured again.
int NumFinishBullet(esBullet* bullet, const std::vector<UINT>& before)
{
    // The caller has to take before ahead of its SetNumber call; taken later, it would equal the
    // new text and the bullet would never be invalidated.
    if (bullet->GetNumStr() == before) return 0;
    bullet->Invalid(1);
    return 1;
}
} // namespace

void esNumAllocator::ResetQuestionState()
{
    NumQuestionState& q = NumQuestions();
    q.numbers.clear();
    q.levels.clear();
    q.entries.clear();
}

int esNumAllocator::NumberParagraph(esText* text)
{
    if (!text || !text->isKindOf(esPara::ID())) return 0;
    esPara* para = static_cast<esPara*>(text);
    esBullet* bullet = NumberedBulletOf(para);
    const bool multi = bullet && bullet->GetMultiType() != 0;
    int result = 0;
    // This is tested before the branches below change m_levels. While an ordinary level is open
    // even a plain paragraph counts, since it may close that level.
    if (bullet || para->IsQueHead() || para->IsExam() || para->IsTitle() || !m_levels.empty()) ++m_nTouches;
    if (para->IsQueHead())
    {
        // Question heads share the number map and the entries with ordinary paragraphs but keep
        // their own list of open levels. Ordinary text between two questions therefore cannot
        // close the heads' run.
        if (!bullet)
            CloseLevels(para, m_headLevels);
        else if (multi)
            result = NumberMultiLevel(para, m_levelNumbers, m_entries, m_headLevels);
        else
            result = NumberSingleLevel(para, m_levelNumbers, m_headLevels);
        // Runs after each head, numbered or not, so the question's first dependent paragraph finds
        // empty containers.
        ResetQuestionState();
        return result;
    }
    if (para->IsExam())
    {
        // Dependent paragraphs work only on the shared containers, so they leave this allocator's
        // own numbers and levels as they were.
        NumQuestionState& q = NumQuestions();
        if (!bullet)
            CloseLevels(para, q.levels);
        else if (multi)
            result = NumberMultiLevel(para, q.numbers, q.entries, q.levels);
        else
            result = NumberSingleLevel(para, q.numbers, q.levels);
        return result;
    }
    if (!bullet)
        CloseLevels(para, m_levels);
    else if (multi)
        result = NumberMultiLevel(para, m_levelNumbers, m_entries, m_levels);
    else
        result = NumberSingleLevel(para, m_levelNumbers, m_levels);
    // Question numbering starts again after a title unless the style continues it.
    if (para->IsTitle()) m_headLevels.clear();
    return result;
}

void esNumAllocator::CloseLevels(esPara* para, LevelList& levels)
{
    const UINT level = (UINT)para->GetTotalParaLevel();
    // With levels 1, 2, 4 open, a paragraph at level 2 leaves only 1. At level 4 or 5 it closes
    // nothing, so an unnumbered paragraph at the deepest open level does not break that level's
    // run.
    if (levels.empty() || level >= levels.back()) return;
    levels.erase(NumFirstAtOrAbove(levels, level), levels.end());
}

int esNumAllocator::NumberSingleLevel(esPara* para, LevelMap& map, LevelList& levels)
{
    esBullet* bullet = para->GetBullet();
    if (!bullet) return 0;
    const esBultStyle* style = bullet->GetStyle();
    const UINT level = (UINT)para->GetTotalParaLevel();
    // Tells whether the number continues a run: true when the level is still open, or when the
    // style is a series.
    bool open = false;
    auto at = NumFirstAtOrAbove(levels, level);
    if (at != levels.end())
    {
        open = *at == level;
        // An open level keeps its own entry and loses only the deeper ones. With 0, 1, 2 open, a
        // number at level 1 leaves 0, 1, and the next one at level 2 begins a new run.
        levels.erase(open ? at + 1 : at, levels.end());
    }
    const std::vector<UINT> before = bullet->GetNumStr();
    if (!open)
    {
        levels.push_back(level);
        // A series goes on although its level was closed. This works because closing a level never
        // removes its last number from the map.
        if (style && style->IsSeries()) open = true;
    }
    // A start number in the style wins over any run.
    UINT n = style ? style->m_wStart : 0;
    if (n == 0)
    {
        // If level 1 last had 3, an open run gives 4 and a new run gives 1. A series with no
        // number recorded at its level also begins at 1.
        auto known = map.find(level);
        n = open && known != map.end() ? known->second + 1 : 1;
    }
    bullet->SetNumber(n);
    // Recorded for given start numbers too, so after a start of 5 the next paragraph of the run
    // without a start gets 6.
    map[level] = n;
    return NumFinishBullet(bullet, before);
}

int esNumAllocator::NumberMultiLevel(esPara* para, LevelMap& map, EntryList& entries, LevelList& levels)
{
    esBullet* bullet = para->GetBullet();
    if (!bullet) return 0;
    const esBultStyle* style = bullet->GetStyle();
    const UINT level = (UINT)para->GetTotalParaLevel();
    // A multi-level number closes the single-level runs at its level and deeper and does not open
    // its own level. A later single-level number there starts at 1 unless its style is a series or
    // gives a start.
    levels.erase(NumFirstAtOrAbove(levels, level), levels.end());

    UINT n = style ? style->m_wStart : 0;
    // Only a series reads and writes the map here, and it leaves this block with n of at least 1.
    // For other styles n may still be 0, which means the number has to come from the entries.
    if (style && style->IsSeries())
    {
        auto known = map.find(level);
        if (known != map.end())
        {
            if (n < 1) n = known->second + 1;
            known->second = n;
        }
        else
        {
            if (n < 1) n = 1;
            map[level] = n;
        }
    }

    // The value 0x44 shows no outer numbers, yet hands its own to deeper levels and drops those
    // before it. Below an outer 2, such a number 3 gives the next deeper level the outer list 3,
    // not 2, 3.
    const UINT m = bullet->GetMultiType();
    UINT flags = 0;
    if (m != 0x44) flags |= kShowsOuter;
    if (m & 0x40) flags |= kGivesInner;
    if (m == 0x44 || (style && style->GetAttrib(0x30) == 0x10)) flags |= kDropOuter;

    std::vector<UINT> outer;
    bool ended = false;
    // Entries are sorted by level with at most one per level. The walk gathers the outer numbers,
    // then stops at the first entry of this level or deeper, which it updates or inserts in front
    // of.
    for (size_t i = 0; i < entries.size(); i++)
    {
        MULTI_LEVE& e = entries[i];
        if (e.nLevel < level)
        {
            if ((flags & kShowsOuter) && (e.dwFlags & kGivesInner))
            {
                // Clearing comes before the push, so the entry that drops the outer numbers still
                // adds its own.
                if (e.dwFlags & kDropOuter) outer.clear();
                // Zero marks an entry whose numbering was restarted and not used since; it adds no
                // outer number.
                if (e.nNumber) outer.push_back(e.nNumber);
            }
            continue;
        }
        // In both cases below this is the first deeper entry: the one after a match, or the one an
        // insertion pushes up by one place. The restart zeroes entries from here until one that
        // shows no outer numbers.
        size_t next = i + 1;
        if (e.nLevel == level)
        {
            // An entry restarted to 0 gives 1 here. After 1, 1.1, 1.2 the next outer number is 2
            // and zeroes the inner entry, so the following inner number is 2.1.
            if (n == 0) n = (e.nNumber & 0xFFFF) + 1;
            e.dwFlags = flags;
            e.nNumber = n;
        }
        else
        {
            if (n == 0) n = 1;
            // The insertion invalidates the reference e, so e must not be used after this line.
            entries.insert(entries.begin() + (std::ptrdiff_t)i, MULTI_LEVE{level, n, flags});
        }
        // A number shown by deeper levels starts their numbering again.
        if (m & 0x40)
            for (size_t k = next; k < entries.size() && (entries[k].dwFlags & kShowsOuter); k++) entries[k].nNumber = 0;
        ended = true;
        break;
    }
    if (n == 0) n = 1;
    // Reached without a stop when the list is empty or holds only outer levels, so appending keeps
    // the order by level.
    if (!ended) entries.push_back(MULTI_LEVE{level, n, flags});

    const std::vector<UINT> before = bullet->GetNumStr();
    // Only the low 16 bits are shown: 0x10001 gives 1.
    bullet->SetNumber(n & 0xFFFF);
    bullet->SetMultiLevelLevels(outer);
    return NumFinishBullet(bullet, before);
}

// ---------------------------------------------------------------- remembered state

void esNumAllocatorEx::Remember(const esNumAllocator* from)
{
    if (from)
    {
        m_savedNumbers = from->GetLevelNumbers();
        m_savedLevels = from->GetLevels();
        m_savedHeadLevels = from->GetHeadLevels();
        m_savedEntries = from->GetEntries();
    }
    else
    {
        m_savedNumbers.clear();
        m_savedLevels.clear();
        m_savedHeadLevels.clear();
        m_savedEntries.clear();
    }
    // The working containers move on with each numbered paragraph, while the saved ones keep the
    // starting state that CheckInput compares with.
    m_levelNumbers = m_savedNumbers;
    m_levels = m_savedLevels;
    m_headLevels = m_savedHeadLevels;
    m_entries = m_savedEntries;
    m_bRemembered = 1;
}

int esNumAllocatorEx::CheckInput(const esNumAllocator* from)
{
    // Nothing is stored in this case, so the caller must call Remember itself; until then each
    // check returns 1.
    if (!m_bRemembered) return 1;
    bool equal;
    if (from)
        equal = m_savedNumbers == from->GetLevelNumbers() && m_savedLevels == from->GetLevels() &&
                m_savedHeadLevels == from->GetHeadLevels() && m_savedEntries == from->GetEntries();
    else
        equal = m_savedNumbers.empty() && m_savedLevels.empty() && m_savedHeadLevels.empty() && m_savedEntries.empty();
    // On a match the working state is not rewound: it stays as the last numbering left it.
    if (equal) return 0;
    Remember(from);
    return 1;
}
