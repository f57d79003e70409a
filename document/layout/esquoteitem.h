#pragma once
// A reference to a paragraph together with the paragraph's locating position at the time it
// was taken, so that lists of references can be kept in document order. A plain record: copies
// share the paragraph, which is not owned.
#include <windows.h>
#include "document/para/espara.h"

class esQuoteItem
{
public:
    explicit esQuoteItem(esPara* para) : m_pPara(para), m_location{0, 0, 0} {}
    esQuoteItem(const esQuoteItem&) = default;
    esQuoteItem(esQuoteItem&&) = default;
    esQuoteItem& operator=(const esQuoteItem&) = default;
    esQuoteItem& operator=(esQuoteItem&&) = default;

protected:
    // Takes the paragraph's current locating position (kept as the paragraph gives it, also
    // when it has none); nothing without a paragraph.
    void UpdateLocationgValue();

    esPara* m_pPara;
    LOCATIONG_POINT m_location;
};
