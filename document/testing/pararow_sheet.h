#pragma once
// The sheet and box of the row drawing and scene tests: format 0 is 400 high, so that glyphs
// stay inside their rows; formats and paragraph styles are made from changes to the defaults.
#include <windows.h>
#include <functional>
#include <vector>
#include "base/znocopy.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eslinebox.h"

namespace pararow
{
struct RowSheet
{
    RowSheet() { sheet().GetFont(0, 1.0f)->m_nHeight = 400; }
    Z_NO_COPY(RowSheet);

    esStyleSheet& sheet() { return ts.sheet; }
    // A registered copy of format 0 after change.
    WORD Font(const std::function<void(esFont&)>& change)
    {
        esFont* f = new esFont();
        f->CopyFrom(*sheet().GetFont(0, 1.0f));
        change(*f);
        return (WORD)sheet().GetIndex(f);
    }
    // A format underlined in colour, its text in textColour unless that is 0.
    WORD Underlined(DWORD colour, DWORD textColour = 0)
    {
        return Font(
            [&](esFont& x)
            {
                x.m_dwFlags |= ES_FONT_UNDERLINE;
                x.m_crUnderline = colour;
                if (textColour) x.m_crColor = textColour;
            });
    }
    // A format on a background of colour, its text in textColour unless that is 0.
    WORD Backed(DWORD colour, DWORD textColour = 0)
    {
        return Font(
            [&](esFont& x)
            {
                x.m_crBack = colour;
                if (textColour) x.m_crColor = textColour;
            });
    }
    WORD Style(const std::function<void(esParaStyle&)>& change)
    {
        if (sheet().m_paraSheet.GetCount() == 0) sheet().m_paraSheet.GetIndex(new esParaStyle());
        esParaStyle* style = new esParaStyle();
        change(*style);
        return (WORD)sheet().m_paraSheet.GetIndex(style);
    }

    layouttest::TestSheet ts;
    esLineBox box;
    std::vector<esPara*> paras;
};
} // namespace pararow
