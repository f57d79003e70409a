// The tag lists: what a document and the global sheet contribute, how entries merge and what
// Apply writes back.
#include <gtest/gtest.h>

#include <vector>

#include "app/dialogs/text/epheadlist.h"
#include "app/dialogs/text/tests/tagstyles.h"
#include "document/style/esbultstyle.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/globalsheet_fixture.h"
#include "document/testing/laidtext_fixture.h"
#include "ui/tests/uifixture.h"

namespace
{
using tagtest::Tag;

WORD Store(esStyleSheet* sheet, const char16_t* text, WCHAR code = 127)
{
    return (WORD)sheet->m_bulletSheet.GetIndex(Tag(text, code));
}

// Gives the paragraph a style of its own whose bullet is tag.
void SetTag(esStyleSheet* sheet, esPara* para, WORD tag)
{
    esParaStyle* style = para->GetStyle(sheet)->Clone();
    style->m_wBullet = tag;
    ASSERT_TRUE(para->ApplyStyleClone(sheet, style, nullptr));
}

std::vector<WORD> AutoTable(const esStyleSheet* sheet)
{
    std::vector<WORD> out;
    sheet->EnumAuotHeader([&](WORD feature, WORD bullet) {
        out.push_back(feature);
        out.push_back(bullet);
    });
    return out;
}

class HeadList : public ::testing::Test
{
protected:
    HeadList() : text(5) {}
    static esGlobalSheet* global() { return esStyleSheet::GetGlobalSheet(); }
    esStyleSheet* sheet() { return text.doc.GetStyleSheet(); }

    uitest::UserFolders folders;
    LaidText text;
    // After the text, as the text's document was always made before the sheet is read.
    estest::FreshGlobalSheet fresh;
};
} // namespace

// Two paragraphs in a row with one style list their tag once; a later paragraph of another
// kind adds its own; a table entry equal to a listed tag of its key only changes its kind.
TEST_F(HeadList, TheDocumentListTakesEachRunsTagOnceAndTheAutomaticTable)
{
    const WORD key = Store(sheet(), u"[Key]");
    const WORD note = Store(sheet(), u"[Note]", 31);
    const WORD table = Store(sheet(), u"[Table]", 31);
    ASSERT_GT(key, 0);
    SetTag(sheet(), text.paras[0], key);
    text.paras[1]->SetStyleIdx(text.paras[0]->GetStyleIdx());
    SetTag(sheet(), text.paras[3], note);
    text.paras[3]->SetCompos(ESCOMPOS(2u << 28 | 1u << 4));
    const WORD noteKind = text.paras[3]->GetFeature();
    ASSERT_EQ(noteKind, (WORD)(2 | 1 << 8));
    ASSERT_TRUE(sheet()->SetAutoHead(noteKind, note, nullptr));
    ASSERT_TRUE(sheet()->SetAutoHead(7, table, nullptr));

    epHeadList list(sheet());
    EXPECT_TRUE(list.IsDocumentList());
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0).style, sheet()->m_bulletSheet[key]);
    EXPECT_EQ(list.GetAt(0).key, text.paras[0]->GetFeature());
    EXPECT_EQ(list.GetAt(0).flags, ES_HEAD_KIND_NORMAL);
    EXPECT_EQ(list.GetAt(1).style, sheet()->m_bulletSheet[note]);
    EXPECT_EQ(list.GetAt(1).key, noteKind);
    EXPECT_EQ(list.GetAt(1).flags, ES_HEAD_KIND_AUTO);
    EXPECT_EQ(list.GetAt(2).style, sheet()->m_bulletSheet[table]);
    EXPECT_EQ(list.GetAt(2).key, 7);
    EXPECT_EQ(list.GetAt(3).style, nullptr) << "outside the list";
    EXPECT_EQ(list.GetAt(-1).style, nullptr);
}

// A plain bullet is no tag, and a document without tags has an empty list.
TEST_F(HeadList, SymbolBulletsAreNoTags)
{
    SetTag(sheet(), text.paras[2], Store(sheet(), u"", u'*'));
    epHeadList list(sheet());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.Apply());
}

// The same key and an equal style update the entry (its index only when it had been deleted);
// another key or another style is a new entry.
TEST_F(HeadList, AddOrUpdateMergesEqualStylesOfOneKey)
{
    esStyleSheet loose(nullptr);
    epHeadList list(&loose);
    ASSERT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddOrUpdate(5, Tag(u"A"), ES_HEAD_KIND_AUTO), 0);
    EXPECT_EQ(list.AddOrUpdate(5, Tag(u"A"), ES_HEAD_KIND_NORMAL), -1);
    EXPECT_EQ(list.GetAt(0).flags, ES_HEAD_KIND_NORMAL);
    EXPECT_EQ(list.AddOrUpdate(6, Tag(u"A"), 0), 1) << "another key";
    EXPECT_EQ(list.AddOrUpdate(5, Tag(u"B"), 0), 2) << "another text";
    list.GetEntry(1)->flags = ES_HEAD_DELETED;
    EXPECT_EQ(list.AddOrUpdate(6, Tag(u"A"), ES_HEAD_ADDED), 1) << "a deleted entry comes back";
    EXPECT_EQ(list.GetAt(1).flags, ES_HEAD_ADDED);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.AddOrUpdate(5, nullptr, 0), -1);
}

// MarkEqual compares under each entry's own code and marks only equal ones.
TEST_F(HeadList, MarkEqualMarksTheEntriesEqualUnderTheirCode)
{
    esStyleSheet loose(nullptr);
    epHeadList list(&loose);
    list.AddOrUpdate(1, Tag(u"A", 127), 0);
    list.AddOrUpdate(2, Tag(u"A", 31), ES_HEAD_KIND_AUTO);
    list.AddOrUpdate(3, Tag(u"B", 127), 0);
    esBultStyle probe(u' ');
    probe.m_wCode = 31;
    probe.m_strPrefix = u"A";
    list.MarkEqual(&probe);
    EXPECT_EQ(list.GetAt(0).flags & ES_HEAD_PREDEFINED, ES_HEAD_PREDEFINED);
    EXPECT_EQ(list.GetAt(1).flags & ES_HEAD_PREDEFINED, ES_HEAD_PREDEFINED);
    EXPECT_EQ(list.GetAt(2).flags & ES_HEAD_PREDEFINED, 0);
}

// Deleting a predefined tag and applying rewrites the global list without it; adding one stores
// an automatic copy; applying the same again reports nothing; a replaced global sheet is left
// alone.
TEST_F(HeadList, ThePredefinedListRewritesTheGlobalList)
{
    esStyleSheet* gs = global()->GetStyleSheet();
    ASSERT_NE(gs, nullptr);
    const WORD a = Store(gs, u"[A]", 31);
    const WORD b = Store(gs, u"[B]", 31);
    const WORD both[] = {a, b};
    global()->RestHeadList(both, 2);

    epHeadList list(nullptr);
    EXPECT_FALSE(list.IsDocumentList());
    EXPECT_EQ(list.GetSheet(), gs);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0).key, ES_HEAD_KEY_PREDEFINED);
    list.GetEntry(0)->flags = ES_HEAD_DELETED;
    EXPECT_EQ(list.AddOrUpdate(ES_HEAD_KEY_PREDEFINED, Tag(u"[C]", 127), ES_HEAD_ADDED), 2);
    EXPECT_TRUE(list.Apply());
    const std::vector<WORD> now = tagtest::Predefined();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0], b);
    const esBultStyle* added = gs->m_bulletSheet[now[1]];
    EXPECT_EQ(added->m_wCode, 31);
    EXPECT_EQ(added->m_strPrefix, zwstr(u"[C]"));
    EXPECT_FALSE(list.Apply()) << "the list already holds these";

    global()->Reset();
    global()->Initialize();
    EXPECT_FALSE(list.Apply());
    EXPECT_TRUE(tagtest::Predefined().empty());
}

// A deleted automatic entry leaves the table; an added one in no sheet goes in as an automatic
// copy; a deleted normal tag of a paragraph changes nothing.
TEST_F(HeadList, TheDocumentListWritesTheAutomaticTable)
{
    const WORD note = Store(sheet(), u"[Note]", 31);
    ASSERT_TRUE(sheet()->SetAutoHead(9, note, nullptr));
    epHeadList list(sheet());
    ASSERT_EQ(list.GetCount(), 1);
    list.GetEntry(0)->flags = ES_HEAD_KIND_AUTO | ES_HEAD_DELETED;
    EXPECT_TRUE(list.Apply());
    EXPECT_TRUE(AutoTable(sheet()).empty());
    EXPECT_FALSE(list.Apply()) << "already gone";

    const int added = list.AddOrUpdate(4, Tag(u"[New]", 127), ES_HEAD_ADDED);
    ASSERT_EQ(added, 1);
    EXPECT_TRUE(list.Apply());
    const std::vector<WORD> table = AutoTable(sheet());
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], 4);
    EXPECT_EQ(sheet()->m_bulletSheet[table[1]]->m_wCode, 31);
    EXPECT_EQ(sheet()->m_bulletSheet[table[1]]->m_strPrefix, zwstr(u"[New]"));
}
