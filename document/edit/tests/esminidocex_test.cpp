// Editable mini documents: their saved file read back, the mode's undo record, the selection
// blocks kept in undo sets, and which text the edit controller edits while a canvas is active.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <sys/stat.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/edit/esminidocex.h"
#include "document/para/espara.h"
#include "document/segments/essegtextbox.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/escell.h"
#include "document/tables/estextbox.h"
#include "document/testing/minidoc_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
// The protected controller choices, open to the tests.
class MiniEx : public esMiniDocEx
{
public:
    using esMiniDocEx::GetActiveCanvas;
    using esMiniDocEx::GetTextUI;
    using esMiniDocEx::SetTextBoxUI;
    esTextUI* Controller() { return &m_textUI; }
};

using minidoctest::Plain;

// The paragraphs in a mini document, laid out.
void Fill(esMiniDoc& doc, std::initializer_list<std::u16string> texts)
{
    minidoctest::FillDoc(doc, texts);
    doc.RecalcLayout();
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A free canvas on the mini document's list, made active, holding one text box holder.
struct CanvasWithBox
{
    explicit CanvasWithBox(MiniEx& doc)
    {
        canvas = new esCanvas(20000, 20000);
        doc.GetForeGrap()->Append(canvas);
        doc.GetForeGrap()->SetActiveCanvas(canvas);
        holder = new esShapeHolder();
        const RECT frame{0, 0, 4000, 2000};
        seg = new esSegTextBox(&frame);
        holder->SetSeg(seg);
        seg->OnCreate(doc.GetStyleSheet());
        canvas->AddItem(holder, 1);
    }
    esCanvas* canvas = nullptr;
    esShapeHolder* holder = nullptr;
    esSegTextBox* seg = nullptr;
};
} // namespace

TEST(MiniDocEx, ASavedFileReadsBackWithItsModeAndText)
{
    testsupport::TempDir dir;
    const std::u16string path = dir.Path("mini.dt");
    {
        esMiniDocEx source;
        Fill(source, {u"First line", u"second  one"});
        source.GetForeGrap()->Append(new esCanvas(10000, 10000));
        source.Save(zwstr((const WCHAR*)path.c_str()));
    }
    ASSERT_TRUE(Exists(dir.Native("mini.dt")));
    const std::string bytes = dir.Read("mini.dt");
    ASSERT_GE(bytes.size(), 8u);
    // The sheet's version leads the file.
    EXPECT_EQ((unsigned char)bytes[0], 0x37);
    EXPECT_EQ((unsigned char)bytes[1], 0x08);
    EXPECT_EQ((unsigned char)bytes[2], 0x00);
    EXPECT_EQ((unsigned char)bytes[3], 0x02);

    esMiniDocEx back;
    back.GetStyleSheet()->CheckMakeFont0();
    back.Initialize(50000, 2000, 0);
    ASSERT_EQ(back.Load((const WCHAR*)path.c_str()), 1);
    EXPECT_EQ(Plain(back), u"First line second one");
    EXPECT_EQ(back.GetMode(), 1u);
    EXPECT_EQ(back.GetForeGrap()->GetCount(), 1);
    EXPECT_EQ(back.GetStyleSheet()->IsLocked(), 0);
}

TEST(MiniDocEx, ASampleReaderRefusesTheSavedFileWithoutHarm)
{
    // The canvas list stands where a sample file has its table: a plain mini document cannot
    // read it and keeps one empty cell.
    testsupport::TempDir dir;
    const std::u16string path = dir.Path("mini.dt");
    {
        esMiniDocEx source;
        Fill(source, {u"Kept"});
        source.Save(zwstr((const WCHAR*)path.c_str()));
    }
    esMiniDoc plain;
    plain.GetStyleSheet()->CheckMakeFont0();
    plain.Initialize(50000, 2000, 0);
    EXPECT_EQ(plain.Load((const WCHAR*)path.c_str()), 0);
    EXPECT_EQ(plain.GetStyleSheet()->IsLocked(), 0);
    EXPECT_EQ(Plain(plain), u"unchanged");
    EXPECT_NE(plain.GetMainTable()->GetFirstCell(), nullptr);
}

TEST(MiniDocEx, SavingIntoAMissingFolderEndsSilentlyWithoutAFile)
{
    testsupport::TempDir dir;
    const std::string native = dir.Native("absent/mini.dt");
    const std::u16string path = dir.Path("absent/mini.dt");
    esMiniDocEx doc;
    Fill(doc, {u"Text"});
    doc.Save(zwstr((const WCHAR*)path.c_str()));
    EXPECT_FALSE(Exists(native));
    EXPECT_FALSE(Exists(dir.Native("absent")));
    // The sheet's pass ended: the next save works.
    EXPECT_EQ(doc.GetStyleSheet()->IsLocked(), 0);
    doc.Save(zwstr((const WCHAR*)dir.Path("mini.dt").c_str()));
    EXPECT_TRUE(Exists(dir.Native("mini.dt")));
}

TEST(MiniDocEx, SavingWhileTheSheetIsBusyLeavesAnOldFileAlone)
{
    testsupport::TempDir dir;
    dir.Write("mini.dt", "old");
    esMiniDocEx doc;
    Fill(doc, {u"Text"});
    ASSERT_TRUE(doc.GetStyleSheet()->BeginSerilize(2, esStyleSheet::kCurrentVersion));
    EXPECT_EQ(doc.BeginSave(), 0u);
    doc.Save(zwstr((const WCHAR*)dir.Path("mini.dt").c_str()));
    doc.GetStyleSheet()->EndSerilize();
    EXPECT_EQ(dir.Read("mini.dt"), "old");
}

TEST(MiniDocEx, TheModeRecordSwapsTheMode)
{
    esMiniDocEx doc;
    zMemory oldBytes, reverse;
    {
        zArchive w(&oldBytes, 0);
        w.WriteDWord(7);
        w.Close();
    }
    {
        zArchive in(&oldBytes, 1);
        zArchive out(&reverse, 0);
        doc.Undo(0x302F, out, in);
        out.Close();
    }
    EXPECT_EQ(doc.GetMode(), 7u);
    zArchive check(&reverse, 1);
    EXPECT_EQ(check.ReadWord(), 0x302F);
    EXPECT_EQ(check.ReadDWord(), 1u);

    // Other codes leave the mode alone.
    zMemory none, out2;
    {
        zArchive in(&none, 1);
        zArchive out(&out2, 0);
        doc.Undo(0x3030, out, in);
        out.Close();
    }
    EXPECT_EQ(doc.GetMode(), 7u);
}

TEST(MiniDocEx, IdentityAndTheOwnedParts)
{
    esMiniDocEx doc;
    EXPECT_TRUE(doc.isOf(esMiniDocEx::ID()));
    EXPECT_TRUE(doc.isKindOf(esMiniDoc::ID()));
    EXPECT_FALSE(doc.isOf(esMiniDoc::ID()));
    EXPECT_EQ(std::u16string((const char16_t*)doc.className()), u"esMiniDoc");
    EXPECT_EQ(doc.GetMainTable()->m_dwBackColor, 0xFF02u);
    ASSERT_NE(doc.GetForeGrap(), nullptr);
    EXPECT_EQ(doc.GetForeGrap()->GetParent(), &doc);
    EXPECT_EQ(doc.GetForeGrap()->GetCount(), 0);
}

TEST(MiniDocEx, WithoutAnActiveCanvasTheControllerEditsTheMainTable)
{
    MiniEx doc;
    Fill(doc, {u"Text"});
    EXPECT_EQ(doc.GetActiveCanvas(), nullptr);
    esTextUI* ui = doc.GetTextUI();
    ASSERT_EQ(ui, doc.Controller());
    EXPECT_EQ(ui->GetOwner(), doc.GetMainTable());
    EXPECT_EQ(doc.RecalcLayout(), 1);

    EXPECT_EQ(doc.SetTextBoxUI(nullptr), 1);
    EXPECT_EQ(doc.Controller()->GetOwner(), nullptr);
    // Without an active canvas no object can be chosen.
    esPara* para = static_cast<esPara*>(doc.GetMainTable()->GetFirstCell()->GetFirst());
    EXPECT_EQ(doc.SetTextBoxUI(para), 0);
}

TEST(MiniDocEx, TheTextOfTheActiveShapeIsEditedOnlyWhileTheCanvasEditsText)
{
    MiniEx doc;
    Fill(doc, {u"Text"});
    CanvasWithBox c(doc);
    ASSERT_EQ(doc.GetActiveCanvas(), c.canvas);
    esTextBox* box = c.seg->GetTextBox();
    ASSERT_NE(box, nullptr);

    ASSERT_EQ(doc.SetTextBoxUI(c.seg), 1);
    EXPECT_EQ(c.canvas->GetActive(), c.holder);
    EXPECT_TRUE(c.canvas->IsSelected(c.holder));
    EXPECT_EQ(doc.Controller()->GetOwner(), box);

    c.canvas->SetState(0x4);
    EXPECT_EQ(doc.GetTextUI(), doc.Controller());
    EXPECT_EQ(doc.Controller()->GetOwner(), box);

    // Once the canvas no longer edits text inside, the controller lets the box go.
    c.canvas->RemoveState(0x4);
    EXPECT_EQ(doc.GetTextUI(), nullptr);
    EXPECT_EQ(doc.Controller()->GetOwner(), nullptr);

    // An object whose chain never reaches the active canvas is refused.
    esPara* para = static_cast<esPara*>(doc.GetMainTable()->GetFirstCell()->GetFirst());
    EXPECT_EQ(doc.SetTextBoxUI(para), 0);
    // A shape without a parent.
    esShapeHolder loose;
    EXPECT_EQ(doc.SetTextBoxUI(&loose), 0);
}

TEST(MiniDocEx, SelectionBlocksGoIntoTheUndoSetAndComeBack)
{
    MiniEx doc;
    Fill(doc, {u"Some text"});
    esUnRecoder set;
    doc.SaveSelState(&set);
    int word = 0, grap = 0;
    EXPECT_NE(set.GetWordSelInfo(word), nullptr);
    EXPECT_GT(word, 0);
    EXPECT_EQ(set.GetGrapSelInfo(grap), nullptr);
    doc.RestoreSelState(&set);
    EXPECT_EQ(doc.GetStyleSheet()->IsLocked(), 0);

    // With a canvas active whose text is not edited, no word block is kept and the canvas's
    // selection is dropped on the way back.
    CanvasWithBox c(doc);
    c.canvas->SetSelObj(c.holder, 3);
    esUnRecoder withCanvas;
    doc.SaveSelState(&withCanvas);
    EXPECT_EQ(withCanvas.GetWordSelInfo(word), nullptr);
    esUnRecoder empty;
    doc.RestoreSelState(&empty);
    EXPECT_EQ(c.canvas->GetActive(), nullptr);
}

TEST(MiniDocEx, ACutSavedFileAnswersZeroWithoutHalfReadCanvases)
{
    testsupport::TempDir dir;
    {
        esMiniDocEx source;
        Fill(source, {u"Text"});
        source.GetForeGrap()->Append(new esCanvas(10000, 10000));
        source.Save(zwstr((const WCHAR*)dir.Path("whole.dt").c_str()));
    }
    const std::string bytes = dir.Read("whole.dt");
    for (size_t cut : {bytes.size() - 2, bytes.size() / 2, (size_t)6})
    {
        dir.Write("cut.dt", bytes.substr(0, cut));
        esMiniDocEx doc;
        Fill(doc, {u"old"});
        doc.GetForeGrap()->Append(new esCanvas(10000, 10000));
        EXPECT_EQ(doc.Load((const WCHAR*)dir.Path("cut.dt").c_str()), 0) << "cut at " << cut;
        EXPECT_EQ(doc.GetStyleSheet()->IsLocked(), 0) << "cut at " << cut;
        EXPECT_NE(doc.GetMainTable()->GetFirstCell(), nullptr) << "cut at " << cut;
        EXPECT_EQ(doc.RecalcLayout(), 1);
    }
    esMiniDocEx doc;
    EXPECT_EQ(doc.Load((const WCHAR*)dir.Path("missing.dt").c_str()), 0);
}
