// The exam style's defaults and its copy between sheets.
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

void esQuesStyle::Reset()
{
    m_dwLayout[0] = 0x11431414;
    m_dwLayout[1] = 0x0A0A0A05;
    m_dwLayout[2] = 0x7C20001E;
    m_dwLayout[3] = 0;
}

void esQuesStyle::CopyFrom(const esQuesStyle* src, const esStyleSheet* srcSheet, esStyleSheet* dstSheet)
{
    if (!src) return;
    *this = *src;
    if (!srcSheet || !dstSheet) return;
    for (WORD& font : m_wFonts)
        font = dstSheet->ConvertFontIndex(font, srcSheet);
}
