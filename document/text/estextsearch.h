#pragma once
// What the text containers ask of a find or replace run while they walk their lines: the
// direction, the search of a stretch of lines, the replacement text of a match and the selection
// the replaced text becomes. The controller's search engine (esSpider) implements it; the text
// reaches the engine through this interface only, so the model does not stand on the
// controller's folder.
#include <windows.h>
#include <functional>

class eRange;
class esSelLine;
class esSpider;
class esStyleSheet;
class esTextLine;
class esTextMaker;

class esTextSearch
{
public:
    // Nonzero when the run searches forwards.
    virtual int IsForward() const = 0;
    // Searches the lines of range in the run's direction, calling found after each line with
    // matches; non-zero when the walk is to stop.
    virtual int SearchStretch(const eRange& range, const std::function<int()>& found) = 0;
    // Appends the replacement of one match in line to maker; quote(group, caseState) appends a
    // quoted group of the match.
    virtual void MakeReplacement(esTextMaker* maker, esTextLine* line, esStyleSheet* sheet, WORD fontIndex,
                                 const std::function<void(int, WORD&)>& quote) const = 0;
    // The selection the replaced text becomes (the caller owns it).
    virtual esSelLine* SelectReplaced(const eRange& range) const = 0;

protected:
    esTextSearch() = default;
    esTextSearch(const esTextSearch&) = default;
    esTextSearch& operator=(const esTextSearch&) = default;
    virtual ~esTextSearch() = default;
};

// The search of a run the model is handed by pointer (null for null); defined with the engine,
// where it is known to be a search.
esTextSearch* esSearchOf(esSpider* spider);
