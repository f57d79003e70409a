#pragma once
// What the item template tests share: a data folder and a fresh global sheet reading it, a
// message recorder that answers from a script, and small templates.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/eshelper.h"
#include "document/dimensions/esedgelist.h"
#include "document/dimensions/esedgestyle.h"
#include "document/exam/esdialog.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/testing/globalsheet_fixture.h"
#include "ui/tests/uifixture.h"

namespace edgetest
{
// Records every message and answers the next scripted answer (IDOK when none is left).
class Messages : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr& text, UINT type) override
    {
        texts.push_back(text.GetString());
        types.push_back(type);
        return Next();
    }
    int ShowString(WORD number, UINT type) override
    {
        numbers.push_back(number);
        types.push_back(type);
        return Next();
    }
    std::vector<std::u16string> texts;
    std::vector<WORD> numbers;
    std::vector<UINT> types;
    std::deque<int> answers;

private:
    int Next()
    {
        if (answers.empty()) return IDOK;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A template told apart by its body start.
inline esEdgeStyle* Template(int x1)
{
    auto* style = new esEdgeStyle;
    style->m_nX1 = x1;
    style->m_nX2 = x1 + 4000;
    style->m_rcEdge = zRect(0, -2000, x1 + 6000, 800);
    style->m_nBaseY = 0;
    return style;
}

// A dialog test over a sheet of no document: a fresh global sheet, the user's folders, the
// program's texts given, a document's colours and recorded messages.
class SheetTest : public ::testing::Test
{
protected:
    explicit SheetTest(std::initializer_list<std::pair<WORD, const WCHAR*>> texts) : host(texts)
    {
        sheet.CheckMakeFont0();
    }
    void SetUp() override { globalData.UpdateFonts(); }
    void TearDown() override { CWnd::DeleteTempMap(); }

    static esGlobalSheet* global() { return esStyleSheet::GetGlobalSheet(); }

    uitest::UserFolders folders;
    paratest::TextHost host;
    // The colours a document's page sets: the previews draw on its light background.
    paratest::DocumentColours colours;
    Messages messages;
    esStyleSheet sheet{nullptr};
    ui::Session session;
    // Last: made after the folders it reads, dropped before anything holding its styles goes.
    estest::FreshGlobalSheet fresh;
};

class TemplateTest : public SheetTest
{
protected:
    TemplateTest() : SheetTest({{3817, u"Not a file name"}}) {}

    static esEdgeList* stored() { return global()->GetEdgeList(); }
    // Stores templates under names, as earlier saves left them.
    void Store(std::initializer_list<std::pair<const WCHAR*, int>> items)
    {
        for (const auto& [name, x1] : items) global()->AddEdgeStyle(name, Template(x1));
        ASSERT_TRUE(global()->SaveAsFile());
    }
    std::vector<std::u16string> StoredNames() const
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < stored()->GetCount(); i++) names.push_back(stored()->GetAt(i)->GetName().GetString());
        return names;
    }
};
} // namespace edgetest
