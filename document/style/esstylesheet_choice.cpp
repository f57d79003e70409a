// The two lengths the choice arrangement takes from the exam style: both are kept as bytes of
// the exam style's layout words in tenths of the exam font's height, so they follow its size.
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
unsigned ChoiceExamFontHeight(esStyleSheet* sheet)
{
    const esFont* font = sheet->GetFont(sheet->GetExamStyle()->GetExamFont(), 1.0f);
    const int height = font ? font->GetFontHeight() : 0;
    return height > 0 ? (unsigned)height : 0u;
}
} // namespace

int esStyleSheet::GetChoiceMinOffset()
{
    const unsigned factor = (GetExamStyle()->m_dwLayout[1] >> 16) & 0xFF;
    return (int)(ChoiceExamFontHeight(this) * factor / 10u);
}

int esStyleSheet::GetChoiceLineRightSpace()
{
    const unsigned factor = (GetExamStyle()->m_dwLayout[0] >> 8) & 0xFF;
    return (int)(ChoiceExamFontHeight(this) * factor / 10u);
}
