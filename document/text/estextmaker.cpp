// The text maker: pending characters and objects, lines started on breaks, quoting and handing
// the lines over.
#include "document/text/estextmaker.h"
#include <utility>
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/esfonttyper.h"
#include "document/text/estextline.h"

namespace
{
const WORD kOpenStart = 0x04;
const WORD kOpenEnd = 0x08;
const WORD kMarked = 0x40;
} // namespace

esTextMaker::esTextMaker(esTextLine* line) : m_bReplaceLastCR(0), m_pFirstLine(line), m_pCurLine(line)
{
    // Most makers hold one replacement's few characters (one maker per match of a replace
    // all): a small start, the vectors grow by themselves for longer texts.
    m_codes.reserve(32);
    m_fonts.reserve(32);
    if (!line) return;
    line->m_pNext = line->m_pPrev = nullptr;
    line->m_wState = kOpenStart | kOpenEnd;
}

esTextMaker::~esTextMaker()
{
    for (esChrObj* obj : m_objs) delete obj;
    for (esTextLine* line = m_pFirstLine; line;)
    {
        esTextLine* next = line->m_pNext;
        delete line;
        line = next;
    }
}

int esTextMaker::AppendChr(WCHAR ch, WORD font)
{
    if (m_codes.size() == m_codes.capacity())
    {
        // Long texts grow in whole steps, never by doubling past what a step gives.
        const size_t room = (m_codes.size() / (size_t)m_nTxtIncr + 1) * (size_t)m_nTxtIncr;
        m_codes.reserve(room);
        m_fonts.reserve(room);
    }
    m_codes.push_back(ch);
    m_fonts.push_back(font);
    return (int)m_codes.size() - 1;
}

int esTextMaker::AppendObj(esChrObj* obj)
{
    if (!obj) return -1;
    // The current line's own objects count too: the pending ones join them.
    const int held = m_pCurLine ? m_pCurLine->GetObjCount() : 0;
    if (held + (int)m_objs.size() >= ES_MAX_TEXT_OBJS)
    {
        delete obj;
        return -1;
    }
    m_objs.push_back(obj);
    const int at = AppendChr(obj->GetPlaceHolder(), (WORD)(m_objs.size() - 1));
    obj->SetPos(at);
    obj->SetParent(m_pCurLine);
    return at;
}

void esTextMaker::EmbodyTexts()
{
    if (!m_pCurLine || m_codes.empty()) return;
    // Behind whatever the line holds, so that nothing already there is overwritten; each object
    // takes the line's next object slot and its placeholder names that slot.
    const int base = m_pCurLine->length();
    std::vector<WORD> fonts(m_fonts);
    std::vector<std::pair<esChrObj*, int>> placed;
    size_t next = 0;
    for (size_t i = 0; i < m_codes.size(); ++i)
    {
        const WCHAR c = m_codes[i];
        if (c < 4 || c > 8 || next >= m_objs.size()) continue;
        esChrObj* obj = m_objs[next++];
        fonts[i] = (WORD)m_pCurLine->AppendChrObjt(obj);
        placed.emplace_back(obj, base + (int)i);
    }
    m_pCurLine->InsertChar_Sub(base, m_codes.data(), fonts.data(), (int)m_codes.size());
    // Opening the places moves the objects behind them: the new ones take their places after.
    for (const auto& p : placed) p.first->SetPos(p.second);
    m_pCurLine->OnChrChange(base, (int)m_codes.size());
    m_codes.clear();
    m_fonts.clear();
    m_objs.clear();
}

void esTextMaker::Break(int mark, int stay)
{
    EmbodyTexts();
    if (stay || !m_pCurLine) return;
    esTextLine* line = m_pCurLine->MakeNew();
    if (!line) return;
    line->m_pPrev = m_pCurLine;
    line->m_pNext = nullptr;
    m_pCurLine->m_pNext = line;
    line->m_wState = (WORD)(kOpenStart | kOpenEnd | (mark ? kMarked : 0));
    m_pCurLine = line;
}

void esTextMaker::OnPreQuote(esTextLine* source, int* from, int* to)
{
    if (!source || !m_pCurLine) return;
    if (from && *from < 0)
    {
        if (!m_codes.empty()) Break(0, 0);
        if (source->isKindOf(esPara::ID()) && m_pCurLine->isKindOf(esPara::ID()))
            static_cast<esPara*>(m_pCurLine)->SetStyleIdx(static_cast<esPara*>(source)->GetStyleIdx());
        m_pCurLine->m_wState &= (WORD)~kOpenStart;
        *from = 0;
    }
    if (to && *to > source->length())
    {
        m_pCurLine->m_wState &= (WORD)~kOpenEnd;
        *to = source->length();
    }
}

esTextLine* esTextMaker::TakeLine()
{
    EmbodyTexts();
    esTextLine* first = m_pFirstLine;
    m_pFirstLine = m_pCurLine = nullptr;
    return first;
}

void esTextMaker::TakeLines(const std::function<void(esTextLine*, WORD)>& fn)
{
    EmbodyTexts();
    esTextLine* line = m_pFirstLine;
    esTextLine* last = m_pCurLine;
    m_pFirstLine = m_pCurLine = nullptr;
    bool first = true;
    while (line)
    {
        esTextLine* next = line->m_pNext;
        line->m_pNext = line->m_pPrev = nullptr;
        WORD bits = first ? ES_MAKER_FIRST : 0;
        if (line->m_wState & kOpenStart) bits |= ES_MAKER_OPEN_START;
        if (line->m_wState & kOpenEnd) bits |= ES_MAKER_OPEN_END;
        if (line == last) bits |= ES_MAKER_LAST;
        if (m_bReplaceLastCR) bits |= ES_MAKER_REPLACE_CR;
        line->m_wState = 0;
        first = false;
        fn(line, bits);
        line = next;
    }
}

WORD esTextMaker::GetFont() const
{
    return m_pFirstLine ? m_pFirstLine->m_wFont : 0;
}

void esTextMaker::Stylize(esStyleSheet* sheet, DWORD type)
{
    if (!sheet) return;
    esFontTyper typer(sheet, type, 0);
    for (esTextLine* line = m_pFirstLine; line; line = line->m_pNext)
        if (line->length()) line->StylizeFonts(&typer, eRange(line), nullptr);
}
