#pragma once
// A document of one writing page, laid out; the counting kind records how often the document
// asked its views to redraw.
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"

namespace doctest
{
class WritingDoc : public esDocument
{
public:
    WritingDoc() : esDocument(nullptr)
    {
        InitFirstPage(ES_KIND_WRITING);
        AdjustLayoutPages(1);
    }
};

class ViewCountingDoc : public WritingDoc
{
public:
    void UpdateAllViews() override { ++views; }
    int views = 0;
};
} // namespace doctest
