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
#include <map>
#include <memory>
#include <vector>

class esMatch;
class esSelector;
class esSpider;
class esTextLine;

// One match (keep mode, match set) or merged range (merge mode) of a line.
struct esSel
{
    // Owned; null in merge mode.
    std::unique_ptr<esMatch> match;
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
    int lineIndex = 0;
    // Borrowed.
    esTextLine* line = nullptr;
    std::vector<std::unique_ptr<esSel>> entries;

    // Adds [start, end) by the merge rule: ranges that only touch stay apart, overlapping ones
    // become one. 1 when the range went to the end as a new entry.
    int AddRange(int batch, int term, int start, int end);
};

class esSelManager
{
public:
    explicit esSelManager(int merge) : m_bMerge(merge) {}
    // No caller copies a manager: the lists would be deleted twice.
    esSelManager(const esSelManager&) = delete;
    esSelManager& operator=(const esSelManager&) = delete;
    virtual ~esSelManager() {}

    void StartNewSearch() { ++m_nTerm; }
    // Takes every queued match of the spider, each counted as collected; 0, so a walk goes on.
    int AddSearch(esSpider* spider);
    // One search item per entry handed to the selector; the number of items made.
    int MakeSel(esSelector* selector);
    // The lists in creation order (borrowed).
    const std::vector<std::unique_ptr<esSelList>>& GetLists() const { return m_lists; }
    int GetTerm() const { return m_nTerm; }
    // Deletes every list, entry and match.
    void RemoveAllItems();

protected:
    // Adds one match (owned from here on); see the source for the answer.
    int Add(int batch, esMatch* match, int lineIndex);
    // Drops the matches of lines nested in objects that a match of their holder covers.
    void RemoveReapeat();

private:
    int m_bMerge;
    int m_nTerm = 0;
    std::vector<std::unique_ptr<esSelList>> m_lists;
    // Borrowed views of m_lists by line.
    std::map<esTextLine*, esSelList*> m_map;
};
