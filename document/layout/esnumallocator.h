#pragma once
// The numbering that a layout run carries from paragraph to paragraph: numbered bullets are not
// stored as text, each gets its number while its box, table or page is laid out. For every
// paragraph the allocator decides the number, hands it to the bullet and reports whether the
// shown number changed, so that only changed paragraphs are measured and drawn again.
//
// The dependent paragraphs of an exam question are numbered in one set of containers shared by
// every allocator of the process and emptied after each question head, so numbering inside a
// question starts again at each question. Layout runs on one thread only.
#include <windows.h>
#include <map>
#include <vector>

class esPara;
class esText;

class esNumAllocator
{
public:
    // One entry of multi-level numbering.
    struct MULTI_LEVE
    {
        UINT nLevel;
        // Only the low 16 bits count.
        UINT nNumber;
        UINT dwFlags;
        bool operator==(const MULTI_LEVE& o) const
        {
            return nLevel == o.nLevel && nNumber == o.nNumber && dwFlags == o.dwFlags;
        }
    };
    // The outer numbers collected so far are dropped at this entry.
    static const UINT kDropOuter = 0x1000000;
    // The entry shows the numbers of outer levels.
    static const UINT kShowsOuter = 0x2000000;
    // The entry's number is shown by deeper levels.
    static const UINT kGivesInner = 0x4000000;

    using LevelMap = std::map<UINT, UINT>;
    using LevelList = std::vector<UINT>;
    using EntryList = std::vector<MULTI_LEVE>;

    esNumAllocator() = default;
    esNumAllocator(const esNumAllocator&) = default;
    esNumAllocator& operator=(const esNumAllocator&) = default;
    virtual ~esNumAllocator() = default;

    // Numbers one paragraph (other texts are left alone): 1 when the number it shows changed.
    int NumberParagraph(esText* text);

    const LevelMap& GetLevelNumbers() const { return m_levelNumbers; }
    const LevelList& GetHeadLevels() const { return m_headLevels; }
    const LevelList& GetLevels() const { return m_levels; }
    const EntryList& GetEntries() const { return m_entries; }
    // Grows whenever a paragraph took part in the numbering (a number, a question, a title, or
    // open levels closed): a layout during which it stays put left every number as it was, and
    // skipping those paragraphs next time numbers nothing differently.
    unsigned GetTouches() const { return m_nTouches; }

    // The question containers every allocator shares, emptied (tests start from a clean state).
    static void ResetQuestionState();

protected:
    LevelMap m_levelNumbers;
    LevelList m_headLevels;
    LevelList m_levels;
    EntryList m_entries;
    unsigned m_nTouches = 0;

private:
    int NumberSingleLevel(esPara* para, LevelMap& map, LevelList& levels);
    int NumberMultiLevel(esPara* para, LevelMap& map, EntryList& entries, LevelList& levels);
    // Closes the paragraph's level and every deeper one, unless its level is the deepest open.
    static void CloseLevels(esPara* para, LevelList& levels);
};

// The allocator of a page or top table: it remembers the state its last layout started from,
// so that the page can tell whether the numbering flowing into it has changed.
class esNumAllocatorEx : public esNumAllocator
{
public:
    esNumAllocatorEx() = default;
    esNumAllocatorEx(const esNumAllocatorEx&) = default;
    esNumAllocatorEx& operator=(const esNumAllocatorEx&) = default;
    ~esNumAllocatorEx() override = default;

    // Takes from's state as both the remembered and the working state (empties both without it).
    void Remember(const esNumAllocator* from);
    // 1 when nothing was remembered yet, or when from differs from the remembered state (which
    // from then replaces); 0 when equal. Without from, equal means the remembered state is empty.
    int CheckInput(const esNumAllocator* from);
    int IsRemembered() const { return m_bRemembered; }

private:
    int m_bRemembered = 0;
    LevelMap m_savedNumbers;
    LevelList m_savedLevels;
    LevelList m_savedHeadLevels;
    EntryList m_savedEntries;
};
