#pragma once
// An open history over a numbered box built of the given lines, for tests of recorded line
// edits; the box's identifier comes before its lines, as the history asks.
#include <initializer_list>
#include <string>
#include "document/testing/esline_fixture.h"

namespace linetest
{
struct HistoryBox
{
    explicit HistoryBox(std::initializer_list<std::u16string> texts)
    {
        box.GetID(0);
        Build(box, texts);
    }
    OpenHistory open;
    TestBox box;
};
} // namespace linetest
