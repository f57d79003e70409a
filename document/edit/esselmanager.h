#pragma once
// The search-match manager (esSelManager): the matches of one find-all, replace-all, multi-term
// or in-selection run, grouped by text line, turned into selection items at the end. With merge
// on (several terms) overlapping matches of a line become one range; otherwise every match keeps
// its groups for a later replace. Matches inside an object that is itself inside a match of the
// line around it are dropped before the items are made, so one stretch is never selected twice.
//
// A manager lives on the stack of one search command and owns its lists, their entries and the
// entries' matches.
#include <windows.h>
#include <deque>
#include <map>
#include <memory>
#include <memory_resource>
#include <vector>
#include "base/znocopy.h"
#include "document/text/epos.h"

class esLineBox;
class esMatch;
class esObject;
class esSelector;
class esSpider;
class esTextLine;
class esTextObj;

// One match (keep mode, match set) or merged range (merge mode) of a line.
struct esSel
{
    // Owned; null in merge mode, and for a match of the one range [start, end) (see single).
    std::unique_ptr<esMatch> match;
    // 1: the match was the whole occurrence alone, kept as this entry's range.
    int single = 0;
    // Borrowed.
    esTextLine* line = nullptr;
    int batch = 0;
    int term = 0;
    int start = 0;
    int end = 0;
};

// The matches of one text line, in insertion order, or sorted and disjoint in merge mode.
struct esSelList
{
    esSelList() = default;
    // The entries' storage comes from memory (a manager's).
    explicit esSelList(std::pmr::memory_resource* memory) : entries(memory) {}

    int lineIndex = 0;
    // Borrowed.
    esTextLine* line = nullptr;
    // The line's own box, looked up once (borrowed; null when the line has none).
    esLineBox* box = nullptr;
    // By value: one allocation per line, not one per match.
    std::pmr::vector<esSel> entries;

    // Adds [start, end) by the merge rule: ranges that only touch stay apart, overlapping ones
    // become one. 1 when the range went to the end as a new entry.
    int AddRange(int batch, int term, int start, int end);
};

class esSelManager
{
public:
    explicit esSelManager(int merge) : m_bMerge(merge) {}
    // No caller copies a manager: the lists would be deleted twice.
    Z_NO_COPY(esSelManager);
    virtual ~esSelManager() {}

    void StartNewSearch() { ++m_nTerm; }
    // Takes every queued match of the spider, each counted as collected; 0, so a walk goes on.
    int AddSearch(esSpider* spider);
    // One search item per entry handed to the selector; the number of items made.
    int MakeSel(esSelector* selector);
    // The between search: term 1 holds the opening matches, later terms the closing ones; the
    // stretches between paired matches become text selections (esSelBox::MakeBetween), per box
    // with the spider's option 0x20, else per line. The number of items made.
    int MakeBetweenSel(esSpider* spider, esSelector* selector);
    // The lists in creation order (borrowed).
    const std::deque<esSelList*>& GetLists() const { return m_lists; }
    int GetTerm() const { return m_nTerm; }
    // Deletes every list, entry and match (their storage goes back when the manager ends).
    void RemoveAllItems();

protected:
    // Adds one match (owned from here on); see the source for the answer.
    int Add(int batch, esMatch* match, int lineIndex);
    // As Add; a match whose ranges the entry keeps goes back to spider when one is given.
    int Add(int batch, esMatch* match, int lineIndex, esSpider* spider);
    // Drops the matches of lines nested in objects that a match of their holder covers.
    void RemoveReapeat();

private:
    int m_bMerge;
    int m_nTerm = 0;
    // The storage of the lists' entries and of the table by line, all given back at once: a
    // find all over a long document has a list for every line.
    std::pmr::monotonic_buffer_resource m_memory;
    // The lists, owned; deques, so that growing never moves a list or asks for one large block.
    std::deque<esSelList> m_store;
    // m_store's lists in creation order, sorted by line index before the items are made.
    std::deque<esSelList*> m_lists;
    // Borrowed views of m_lists by line: open addressing over a power of two of slots, at most
    // half of them used.
    struct LineSlot
    {
        const esTextLine* line;
        esSelList* list;
    };
    std::pmr::vector<LineSlot> m_slots{&m_memory};
    size_t m_nSlotsUsed = 0;
    // The slot of line: its list, or an empty slot to fill (then counted as used).
    LineSlot& SlotOf(const esTextLine* line);
    esSelList* Find(const esTextLine* line) const;
    // The list added to last: a line's matches come one after another.
    esSelList* m_pLastList = nullptr;
};

// A deferred pair of the nesting mode (borrowed entries).
struct BETWEEN
{
    esSel* open = nullptr;
    esSel* close = nullptr;
};

// The pairs nested inside an opening match that may still close: only the last pair of each odd
// ordinal survives, and a pair of an earlier opening drops the later ones behind it.
class esBetweenList
{
public:
    virtual ~esBetweenList() {}
    // 0 (nothing recorded) when open's ordinal (its term field) is even; else 1.
    int AddPair(esSel* open, esSel* close);
    const std::vector<BETWEEN>& GetPairs() const { return m_pairs; }
    void Clear() { m_pairs.clear(); }

private:
    std::vector<BETWEEN> m_pairs;
};

// The matches of one text box, paired into selections of the stretches between them. The box
// and the entries are borrowed (the manager owns the entries).
class esSelBox
{
public:
    explicit esSelBox(esTextObj* box) : m_pBox(box) {}
    virtual ~esSelBox() {}
    void Add(esSel* entry) { m_entries.push_back(entry); }
    esTextObj* GetBox() const { return m_pBox; }
    // Sorts the entries (line, start, closing before opening at one start), pairs them by the
    // spider's mode (options 0x300) and selects each non-empty stretch; the number of items made.
    int MakeBetween(esSpider* spider, esSelector* selector);

private:
    // 1 when the pair is used up (also for an empty stretch), 0 when it is refused.
    int MakePair(esSel* open, esSel* close, esSpider* spider, esSelector* selector);

    esTextObj* m_pBox;
    std::vector<esSel*> m_entries;
    // Nothing before it is paired: selections never overlap.
    ePos m_lower;
    int m_nMade = 0;
};

// The boxes of one pairing run, in creation order, found by their box object.
class esSelBoxManager
{
public:
    esSelBoxManager() = default;
    Z_NO_COPY(esSelBoxManager);
    virtual ~esSelBoxManager() {}
    // The box entry of the line's parent; made when the parent is a line box, else null.
    esSelBox* GetBox(esTextLine* line);
    const std::vector<std::unique_ptr<esSelBox>>& GetBoxes() const { return m_boxes; }

private:
    std::vector<std::unique_ptr<esSelBox>> m_boxes;
    std::map<esObject*, esSelBox*> m_map;
};
