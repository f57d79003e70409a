#pragma once
// A flow of paragraphs laid out by the real driver into equal columns side by side on pages, in
// the test font: for the driver's own tests and for everything that works on laid-out text.
#include <memory>
#include <string>
#include <vector>
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayouter.h"
#include "document/testing/layout_testfont.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/text/eslinebox.h"

namespace layouttest
{
// A flow of equal columns side by side on pages: an item that fills continues in the next
// column of its page, the last column of a page in the first column of the next one.
class TestFlow : public esLayouter
{
public:
    TestFlow(esLayoutInfo* info, int width, int height, int columns) : esLayouter(info, nullptr), m_nWidth(width),
                                                                     m_nHeight(height), m_nColumns(columns)
    {
        // As in a page flow: an item may be overfilled only by a line taller than a whole page.
        SetEntireHeight(height);
        const RECT rc{0, 0, width, height};
        esColumnItem* first = new esColumnItem(this, &rc, 1, 0, 0, 0);
        AddColumnItem(first);
        SwitchColumn(first);
    }

    esColumnItem* GetNextColumn(esColumnItem* item, int newPage) override
    {
        if (item->m_pNext) return item->m_pNext;
        const int column = newPage ? 0 : (item->GetColumnID() + 1) % m_nColumns;
        const WORD page = (WORD)(column == 0 ? item->GetPgIdx() + 1 : item->GetPgIdx());
        const RECT rc{column * (m_nWidth + 1000), 0, column * (m_nWidth + 1000) + m_nWidth, m_nHeight};
        esColumnItem* next = new esColumnItem(this, &rc, 1, page, (WORD)(item->GetIndex() + 1), (WORD)column);
        AddColumnItem(next);
        return next;
    }

    // The answer space a blank paragraph asks for in the tests.
    BLANKINFO m_blank{};
    int GetBlankSize(esPara* para, BLANKINFO* info) override
    {
        if (!m_blank.nToPlace) return esLayouter::GetBlankSize(para, info);
        *info = m_blank;
        return 1;
    }

    using esLayouter::ApplyBreakBefore;

private:
    int m_nWidth;
    int m_nHeight;
    int m_nColumns;
};

// Paragraphs of the test font (every line 1000 high with the default spacing, Latin letters 500
// wide) in one box, numbered for the flow's slots.
struct FlowFixture
{
    explicit FlowFixture(const std::vector<std::u16string>& texts)
    {
        for (const std::u16string& t : texts)
        {
            esPara* para = new esPara();
            para->InsertString(t.data(), (int)t.size(), 0, -1);
            box.Append(para);
            para->m_nOrder = (UINT)paras.size();
            paras.push_back(para);
        }
        info.m_pStyleSheet = &sheet.sheet;
        info.m_nPageHeight = 100000;
    }

    // A paragraph style made by change, taken by paragraph i.
    template <class Change> void Style(int i, Change change)
    {
        if (sheet.sheet.m_paraSheet.GetCount() == 0) sheet.sheet.m_paraSheet.GetIndex(new esParaStyle());
        esParaStyle* style = new esParaStyle();
        change(*style);
        paras[(size_t)i]->ResetParaSIdx((WORD)sheet.sheet.m_paraSheet.GetIndex(style), nullptr);
    }

    // Lays every paragraph out in a flow of columns width x height.
    void Layout(int width, int height, int columns = 1)
    {
        flow = std::make_unique<TestFlow>(&info, width, height, columns);
        Prepare();
    }
    void Prepare()
    {
        for (esPara* p : paras) p->RecalcLayout(nullptr, &sheet.sheet, 1, nullptr);
        flow->InitSlots((int)paras.size() + 1);
    }
    void Run() { flow->RebuildCellRows(paras.front()); }

    // The page and column of each paragraph row of paragraph i, as (item index) per row.
    std::vector<int> Items(int i) const
    {
        std::vector<int> items;
        for (esBaseParaRow* r = paras[(size_t)i]->GetFirstRow(); r; r = r->m_pNextRow)
        {
            esColumnItem* item = flow->FindColumnItem(r->m_pColumn);
            items.push_back(item ? item->GetIndex() : -1);
        }
        return items;
    }
    int RowCount(int i) const
    {
        int n = 0;
        for (esBaseParaRow* r = paras[(size_t)i]->GetFirstRow(); r; r = r->m_pNextRow) n++;
        return n;
    }

    TestSheet sheet;
    esLayoutInfo info;
    esLineBox box;
    std::vector<esPara*> paras;
    std::unique_ptr<TestFlow> flow;
};

// n words of four letters: 2500 wide each with its space, four to a 10000 line.
inline std::u16string Words(int n)
{
    std::u16string s;
    for (int i = 0; i < n; i++) s += u"abcd ";
    return s;
}
} // namespace layouttest
