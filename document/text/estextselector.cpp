// The style-match collector: the fonts that match and the runs collected (the selection made of
// them is the selector's, in document/edit/estextselector_select.cpp).
#include "document/text/estextselector.h"
#include "document/style/esfontsheet.h"

// An empty match is not an error: a null or empty sheet, a null pattern and a failed match each
// leave the table null and the count 0.
esTextSelector::esTextSelector(esFontSheet* sheet, const esFont* pattern, DWORD flags, int level, int positionClass,
                               int genre)
    : m_nMatchCount(0), m_pSheet(sheet), m_pPattern(pattern), m_dwFlags(flags), m_nLevel(level),
      m_nPositionClass(positionClass), m_nGenre(genre)
{
    m_ranges.reserve(64);
    // The count is read once, so the table's size, the bound given to GetMatchedInfo and the later
    // check in IsMatchedFont agree.
    const int count = sheet ? sheet->GetCount() : 0;
    if (count <= 0 || !pattern) return;
    m_pMatch = std::make_unique<WORD[]>((size_t)count);
    if (!sheet->GetMatchedInfo(pattern, m_pMatch.get(), flags, count))
    {
        // The null table itself marks a collector without a match: IsMatchedFont then answers 0
        // and AddRange drops its range.
        m_pMatch.reset();
        return;
    }
    m_nMatchCount = count;
}

esTextSelector::~esTextSelector() = default;

int esTextSelector::IsMatchedFont(int font) const
{
    return m_pMatch && font >= 0 && font < m_nMatchCount && m_pMatch[(size_t)font] ? 1 : 0;
}

void esTextSelector::AddRange(std::unique_ptr<eRange> range)
{
    if (m_pMatch && range) m_ranges.push_back(std::move(range));
}
