// Exporting questions from the question-bank pane: a teacher opens a bank, chooses "export
// questions" from a subject's menu, presses the export button of the dialog and names the zip
// in the save dialog: the zip holds each question's pictures and data and the manifest.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/bankrows.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgesmanager.h"
#include "app/exam/epbanktree.h"
#include "app/exam/epdlgquesexport.h"
#include "app/exam/epwndbankbar.h"
#include "app/shell/epmainframe.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zzip.h"
#include "document/exam/marks/esexamitem.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
using bankrows::ClientRow;
using bankrows::Middle;

// A bank row of a question: its head, then an answer.
esQExam Question(const std::u16string& stem, const std::u16string& answer)
{
    // The record is made by a round trip: two paragraphs are written to memory behind their style
    // sheet, then an esExamItem loads them from there and turns them into the esQExam that
    // InsertExam takes.
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    std::vector<std::unique_ptr<esPara>> lines;
    // Nature 8 marks the question's head and 9 its answer; only the head also gets the exam head
    // level 1 below.
    const std::pair<int, std::u16string> paras[] = {{8, stem}, {9, answer}};
    for (const auto& [nature, text] : paras)
    {
        // The nature goes on a clone, so that style 0, from which both paragraphs start, stays as
        // it is. It has to be set before GetIndex, because the index found for the finished style
        // is what the paragraph is given.
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(nature);
        if (nature == 8) style->SetExamHead(1);
        const WORD index = (WORD)sheet.m_paraSheet.GetIndex(style);
        lines.push_back(std::make_unique<esPara>());
        lines.back()->InsertString(text.data(), (int)text.size(), 0, -1);
        lines.back()->ResetParaSIdx(index, nullptr);
    }
    zMemory m;
    EXPECT_EQ(sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion), 1);
    // The styles in use are collected from both paragraphs before the sheet is written, since the
    // sheet comes ahead of them in the stream.
    for (auto& p : lines)
        p->CollectStyles(&sheet, 15, eRange(p.get()));
    {
        // The order is version, sheet, paragraphs. The block ends this writing archive before the
        // memory is rewound and a second archive reads it.
        zArchive ar(&m, 0);
        ar.WriteDWord(sheet.version());
        sheet.Serialize(ar, 0xFFFF);
        for (auto& p : lines)
            p->SerializeExam(ar, &sheet);
    }
    sheet.EndSerilize();
    m.Seek(0, 0);
    zArchive ar(&m, 1);
    esExamItem item;
    // The number of paragraphs, 2 here, is passed beside the stream.
    EXPECT_EQ(item.LoadFromData(ar, (WORD)lines.size()), 1);
    esQExam exam;
    EXPECT_EQ(item.MakeQExam(exam), 1);
    return exam;
}

// Names come in the order the archive lists them. A package that does not open gives an empty
// list, which the comparison at the end of the test reports as a mismatch.
std::vector<std::u16string> Entries(const std::string& path)
{
    zipArchive zip(testsupport::U16(path).c_str());
    std::vector<std::u16string> names;
    if (!zip.Open()) return names;
    zip.EnumEntries([&](const WCHAR* name) { names.emplace_back(name); });
    zip.Discard();
    return names;
}
} // namespace

TEST_F(Scenario, BankExport)
{
    ASSERT_TRUE(Start());
    const std::string file = UserFile("Export.qdb");
    {
        // The bank object lives only in this block, so it is gone before the pane opens the same
        // file.
        esQBank bank(zwstr(testsupport::U16(file).c_str()));
        esQItem top;
        ASSERT_TRUE(bankrows::CreateWithSubject(bank, u"Export bank", u"12.Algebra", top));
        // The questions get serials 1 and 2, directly under the subject. Only the first pair
        // spells out its type; the braces of the second are converted to it.
        int serial = 1;
        for (const auto& [stem, answer] : {std::pair<std::u16string, std::u16string>{u"What is x?", u"x = 2"},
                                           {u"Name a prime.", u"3"}})
        {
            esQItem item;
            item.m_nPID = top.m_nID;
            item.m_nSerial = serial++;
            ASSERT_EQ(bank.InsertExam(&item, Question(stem, answer)), 1);
        }
    }

    epWndBankView* pane = nullptr;
    xTreeItem* bank = OpenedBankRow(file, pane);
    ASSERT_NE(bank, nullptr);
    xTreeView& tree = pane->GetBankTree();
    ::Sleep(600); // apart from the last press by more than the double-click time
    // Half an indent into the row is the box that unfolds the bank; the subject can be reached as
    // its child only after that.
    QuickClick(pane->m_hWnd, Middle(ClientRow(tree, pane, bank), xTreeView::Indent() / 2));
    session.PumpUntilIdle();
    ASSERT_TRUE(bank->IsExpanded());
    xTreeItem* subject = bank->GetChild(0);
    ASSERT_NE(subject, nullptr);

    const std::string zip = UserFile("Algebra.zip");
    // The dialog handlers fill these and the checks follow once the dialogs are gone. The starting
    // values match none of the expected ones, so a step that did not happen shows up as a failure.
    std::u16string counted, format, stepped;
    int width = -1;
    bool exportEnabled = false;
    // Both modal handlers are set before the menu entry is clicked, because the dialogs run during
    // that click.
    session.OnModal(IDD_QUES_EXPORT, [&](HWND dialog) {
        WCHAR text[64] = {};
        ::GetDlgItemTextW(dialog, IDC_QUES_EXPORT_NUMBER, text, 64);
        // Read before Next is pressed, so this is the first question's position, "1 / 2".
        counted = text;
        WCHAR label[64] = {};
        ::GetDlgItemTextW(dialog, IDC_QUES_EXPORT_FORMAT, label, 64);
        format = label;
        exportEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
        Shot("export-dialog", dialog);
        // Next shows the second question; the width typed (12.00 cm) is what the pictures take.
        session.Click(IDC_QUES_EXPORT_NEXT);
        session.PumpUntilIdle();
        WCHAR second[64] = {};
        ::GetDlgItemTextW(dialog, IDC_QUES_EXPORT_NUMBER, second, 64);
        stepped = second;
        session.Edit(IDC_QUES_EXPORT_WIDTH).Type(u"12.00");
        session.PumpUntilIdle();
        // The setting is read from the dialog's own object while the dialog is still open. If the
        // window has no such object, width stays -1.
        if (auto* exporter = dynamic_cast<epDlgQuesExport*>(CWnd::FromHandlePermanent(dialog)))
            width = exporter->GetSetting().nWidth;
        // Its paragraph button opens the exam paragraph styles of the export's sheet.
        session.Click(IDC_QUES_EXPORT_PARAGRAPH_STYLE);
        // The styles dialog opens on top of this one and is cancelled by its own handler, set
        // further down.
        session.PumpUntilIdle();
        // The answer to the save dialog is prepared first, since the press on the export button,
        // IDOK, brings that dialog up.
        session.AnswerFileDialog([&](HWND save) { session.FileDialogChoose(save, testsupport::U16(zip)); });
        session.Click(IDOK);
        session.PumpUntilIdle();
        session.Click(IDCANCEL);
    });
    bool stylesShown = false;
    session.OnModal(IDD_ESMANAGER, [&](HWND styles) {
        stylesShown = ::IsWindowVisible(::GetDlgItem(styles, IDC_ESMANAGER_LIST)) != FALSE;
        Shot("exam-paragraph-styles", styles);
        session.Click(IDCANCEL);
    });
    // The subject's menu: a right click on its row, then "export questions".
    ::Sleep(600);
    session.Click(pane->m_hWnd, Middle(ClientRow(tree, pane, subject), xTreeView::Indent() + 40), ui::Button::Right);
    session.PumpUntilIdle();
    // Without an open menu there is no panel to search, so both are checked before FindButton.
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    ASSERT_TRUE(menu && menu->GetPanel());
    xToolbarButton* entry = menu->GetPanel()->FindButton(epWndBankView::ID_BANK_EXPORT);
    ASSERT_NE(entry, nullptr) << "the subject's menu offers the export";
    ClickMenuEntry(menu, entry);
    // No handler may be left waiting: this covers the styles dialog as well as the export dialog.
    ASSERT_TRUE(WaitUntil([&] { return session.PendingModals() == 0; }, 10000)) << "the export dialog ran";
    EXPECT_EQ(counted, u"1 / 2");
    EXPECT_EQ(format, u"PNG DPI:300");
    EXPECT_TRUE(exportEnabled);
    EXPECT_TRUE(stylesShown) << "the paragraph button opened the exam paragraph styles";
    EXPECT_EQ(stepped, u"2 / 2") << "Next went to the second question";
    // The setting counts thousandths of a centimetre: 12.00 typed gives 12000.
    EXPECT_EQ(width, 12000) << "the typed width";

    ASSERT_TRUE(std::filesystem::exists(zip)) << "the package was written";
    // Four entries for each of the two questions and one manifest make nine. Comparing the vectors
    // checks their order as well as their names, with profile.xml last.
    EXPECT_EQ(Entries(zip), (std::vector<std::u16string>{u"list/1/question.png", u"list/1/text.txt",
                                                       u"list/1/answer.png", u"list/1/data.bin",
                                                       u"list/2/question.png", u"list/2/text.txt",
                                                       u"list/2/answer.png", u"list/2/data.bin", u"profile.xml"}));
}
