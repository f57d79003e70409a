#pragma once
// The texts the .docx reader's tests compare: a text's characters and the lines of a box.
#include <string>
#include <vector>

#include "document/testing/esline_fixture.h"
#include "document/text/estext.h"

namespace docxtest
{
// The characters of the text; empty for none.
inline std::u16string TextOf(const esText* text)
{
    std::u16string out;
    for (int i = 0; text && i < text->length(); i++) out += text->GetAt(i);
    return out;
}

// The text of each line of the box, in order; none for no box.
inline std::vector<std::u16string> Lines(const esLineBox* box)
{
    return linetest::LineTexts(box);
}
} // namespace docxtest
