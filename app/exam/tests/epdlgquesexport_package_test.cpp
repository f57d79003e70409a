// The question export package: the entries of three questions of which one does not load, the
// manifest's exact bytes with and without options, and runs that fail or meet a leftover
// temporary file leaving the old package byte for byte.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "app/dialogs/shape/epdlgcolorscheme.h"
#include "app/dialogs/text/epdlgesmanager.h"
#include "app/dialogs/text/epdlgnewstyle.h"
#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/text/epdlgtextformat.h"
#include "app/exam/epdlgexam.h"
#include "app/exam/epdlgquesexport.h"
#include "app/exam/epfrmexam.h"
#include "app/exam/tests/bankfixture.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zzip.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqitem.h"
#include "document/exam/marks/eqtree.h"
#include "document/exam/marks/esexamitem.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

using namespace banktest;

namespace
{
// A bank row of a question with its head, answer, explanation and answer space.
esQExam HeadedExam(const Paragraphs& paras)
{
    return RealExam(paras, 1);
}

struct ExportBank
{
    ExportBank()
    {
        EXPECT_EQ(bank.Create(0, u"Export"), 1);
        esQSubject s;
        s.m_strName = u"Algebra";
        EXPECT_EQ(bank.InsertSubject(&subject, s), 1);
        const esQExam exams[] = {
            HeadedExam({{8, u"What is x?"}, {9, u"x = 2"}, {10, u"Because 2 + 2 = 4"}, {11, u"Work here"}}),
            TextExam(u"no question record"),
            HeadedExam({{8, u"Name a prime."}, {9, u"3"}}),
        };
        int serial = 1;
        for (const esQExam& exam : exams)
        {
            esQItem q;
            q.m_nPID = subject.m_nID;
            q.m_nSerial = serial++;
            EXPECT_EQ(bank.InsertExam(&q, exam), 1);
        }
        zArray<eqStem*> found;
        EXPECT_EQ(bank.GetExamEx(&subject, tree.GetRoot(), &found), 1);
        for (unsigned i = 0; i < found.GetCount(); ++i)
            stems.push_back(found[i]);
    }
    std::string Target(const char* name) const { return dir.Native(name); }

    ui::Session session;
    testsupport::TempDir dir{"quesexport"};
    esQBank bank{zwstr(dir.Path("export.qdb").c_str())};
    esQItem subject;
    eqTreeList tree;
    std::vector<eqStem*> stems;
};

std::vector<std::u16string> Entries(const std::string& path)
{
    zipArchive zip(U16(path).c_str());
    std::vector<std::u16string> names;
    if (!zip.Open()) return names;
    zip.EnumEntries([&](const WCHAR* name) { names.emplace_back(name); });
    zip.Discard();
    return names;
}

std::string Entry(const std::string& path, const char16_t* name)
{
    zipArchive zip(U16(path).c_str());
    std::string bytes;
    if (!zip.Open()) return bytes;
    {
        zipFileItem item(&zip, name);
        zMemory memory;
        if (item.Exist() && item.Load(memory)) bytes.assign((const char*)memory.GetData(), (size_t)item.GetLength());
    }
    zip.Discard();
    return bytes;
}

const std::string kProfileAll = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
                                "<Document version=\"55\" type=\"list\" producer=\"Varnica\">\r\n"
                                "    <export count=\"2\" image_type=\"png\">\r\n"
                                "        <answer val=\"yes\" />\r\n"
                                "        <explain val=\"yes\" />\r\n"
                                "        <blank val=\"yes\" />\r\n"
                                "        <text val=\"yes\" />\r\n"
                                "    </export>\r\n"
                                "</Document>\r\n";
const std::string kProfileNone = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
                                 "<Document version=\"55\" type=\"list\" producer=\"Varnica\">\r\n"
                                 "    <export count=\"2\" image_type=\"png\" />\r\n"
                                 "</Document>\r\n";
} // namespace

// A question that does not load takes no number; every picture is a PNG, the text is UTF-8
// without a byte-order mark, the data begins with the sheet's version and the manifest comes last.
TEST(QuestionExport, EntriesOfTheLoadedQuestionsInOrderThenTheProfile)
{
    ExportBank b;
    ASSERT_EQ(b.stems.size(), 3u);
    epDlgQuesExport dialog(nullptr, 3, nullptr);
    dialog.SetQuestions(b.stems);
    const std::string target = b.Target("out.zip");
    ASSERT_EQ(dialog.ExportToFile(U16(target).c_str()), 1);
    const std::vector<std::u16string> expected = {
        u"list/1/question.png", u"list/1/text.txt", u"list/1/answer.png", u"list/1/explain.png",
        u"list/1/blank.png",    u"list/1/data.bin", u"list/2/question.png", u"list/2/text.txt",
        u"list/2/answer.png",   u"list/2/data.bin", u"profile.xml"};
    EXPECT_EQ(Entries(target), expected);
    for (const std::u16string& name : expected)
    {
        if (name.size() < 4 || name.substr(name.size() - 4) != u".png") continue;
        EXPECT_EQ(Entry(target, name.c_str()).substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8)) << U8(name);
    }
    // The stem's text as the laid-out question shows it, after its question tag.
    const std::string first = Entry(target, u"list/1/text.txt"), second = Entry(target, u"list/2/text.txt");
    EXPECT_TRUE(first.ends_with("What is x?")) << first;
    EXPECT_TRUE(second.ends_with("Name a prime.")) << second;
    EXPECT_EQ(first.find("x = 2"), std::string::npos) << "the answer is no part of the text";
    EXPECT_NE((unsigned char)first[0], 0xEFu) << "no byte-order mark";
    EXPECT_EQ(Entry(target, u"list/1/data.bin").substr(0, 4), std::string("\x37\x08\x00\x02", 4));
    const std::string profile = Entry(target, u"profile.xml");
    EXPECT_EQ(profile, kProfileAll);
    EXPECT_EQ(profile.size(), 301u);
    for (const auto& entry : std::filesystem::directory_iterator(b.dir.path()))
        EXPECT_TRUE(entry.path().filename() == "out.zip" || entry.path().filename() == "export.qdb")
            << entry.path() << " left behind";
}

TEST(QuestionExport, WithoutOptionsOnlyStemsAndDataAndAnEmptyExportElement)
{
    ExportBank b;
    epDlgQuesExport dialog(nullptr, 3, nullptr);
    dialog.SetQuestions(b.stems);
    dialog.GetSetting().wOptions = 0;
    const std::string target = b.Target("plain.zip");
    ASSERT_EQ(dialog.ExportToFile(U16(target).c_str()), 1);
    EXPECT_EQ(Entries(target), (std::vector<std::u16string>{u"list/1/question.png", u"list/1/data.bin",
                                                            u"list/2/question.png", u"list/2/data.bin",
                                                            u"profile.xml"}));
    const std::string profile = Entry(target, u"profile.xml");
    EXPECT_EQ(profile, kProfileNone);
    EXPECT_EQ(profile.size(), 170u);
}

// The old package stays byte for byte when a run fails, and a temporary file an earlier run
// left under the old scheme's name no longer blocks the export.
TEST(QuestionExport, AFailedRunKeepsTheOldPackageAndALeftoverDoesNotBlock)
{
    ExportBank b;
    const std::string target = b.Target("out.zip");
    b.dir.Write("out.zip", "the old package");
    b.dir.Write("~out.zip", "left by a run that was killed");
    epDlgQuesExport dialog(nullptr, 3, nullptr);
    dialog.SetQuestions(b.stems);
    dialog.GetSetting().nFormat = 9;
    EXPECT_EQ(dialog.ExportToFile(U16(target).c_str()), 0) << "a format without an extension";
    EXPECT_EQ(b.dir.Read("out.zip"), "the old package");

    const std::string nowhere = b.Target("missing/out.zip");
    dialog.GetSetting().nFormat = 7;
    EXPECT_EQ(dialog.ExportToFile(U16(nowhere).c_str()), 0) << "a folder that does not exist";
    EXPECT_EQ(b.dir.Read("out.zip"), "the old package");

    ASSERT_EQ(dialog.ExportToFile(U16(target).c_str()), 1);
    EXPECT_EQ(Entries(target).back(), u"profile.xml");
    EXPECT_EQ(b.dir.Read("~out.zip"), "left by a run that was killed");
}

// A package that cannot be written where the user chose (here a folder that is gone by the time
// it is written) is reported: the run otherwise ends as silently as a successful one.
TEST(QuestionExport, APackageThatCannotBeWrittenIsReported)
{
    ExportBank b;
    apptest::RecordingDialogs dialogs;
    epDlgQuesExport dialog(nullptr, 3, nullptr);
    dialog.SetQuestions(b.stems);
    dialog.GetSetting().nFormat = 7;
    EXPECT_EQ(dialog.ExportToFile(U16(b.Target("gone/out.zip")).c_str()), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"创建导出文件失败...");
    EXPECT_FALSE(std::filesystem::exists(b.Target("gone")));
    for (const auto& entry : std::filesystem::directory_iterator(b.dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("out.zip"), std::string::npos) << "nothing is left";

    // A good run says nothing.
    ASSERT_EQ(dialog.ExportToFile(U16(b.Target("out.zip")).c_str()), 1);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The zip's proposed name drops a title's leading serial and its point.
TEST(QuestionExport, TheProposedNameIsTheTitleWithoutItsSerial)
{
    struct Case
    {
        const char16_t* title;
        int question;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"12.Algebra", 0, u"Algebra"}, {u"2024", 0, u"2024"},   {u"3 Units", 0, u" Units"},
        {u"Geometry", 0, u"Geometry"},  {u"7.", 0, u"Export"},   {u"", 0, u"Export"},
        {u"12.Algebra", 1, u"Export"},  {u"1.2.x", 0, u"2.x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(epDlgQuesExport::ProposedFileName(zwstr(c.title), c.question).GetString()),
                  std::u16string(c.name))
            << U8(c.title);
}

namespace
{
// The number of colour components of a JPEG's frame, or 0 without a frame header.
int JpegComponents(const std::string& jpeg)
{
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if ((unsigned char)jpeg[i] == 0xFF && ((unsigned char)jpeg[i + 1] == 0xC0 || (unsigned char)jpeg[i + 1] == 0xC2))
            return (unsigned char)jpeg[i + 9];
    return 0;
}

struct PngReader
{
    const std::string& bytes;
    size_t at = 0;
    static cairo_status_t Read(void* self, unsigned char* data, unsigned int length)
    {
        auto* r = static_cast<PngReader*>(self);
        if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

// The alpha of the picture's top-left pixel, which lies in the margin; -1 when it does not decode.
int CornerAlpha(const std::string& png)
{
    PngReader reader{png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(&PngReader::Read, &reader);
    int alpha = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32)
        alpha = (int)(*reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s)) >> 24);
    else if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        alpha = 255;
    cairo_surface_destroy(s);
    return alpha;
}
} // namespace

// Alpha gives PNG pictures a transparent background and no other format one; CMYK gives an
// Adobe-marked four-component JPEG.
TEST(QuestionExport, AlphaOnlyForPngAndCmykJpegsCarryFourComponents)
{
    ExportBank b;
    epDlgQuesExport dialog(nullptr, 3, nullptr);
    dialog.SetQuestions(b.stems);
    dialog.GetSetting().wOptions = 0;
    dialog.GetSetting().bAlpha = 1;
    const std::string clear = b.Target("clear.zip");
    ASSERT_EQ(dialog.ExportToFile(U16(clear).c_str()), 1);
    EXPECT_EQ(CornerAlpha(Entry(clear, u"list/1/question.png")), 0) << "transparent";
    dialog.GetSetting().bAlpha = 0;
    const std::string opaque = b.Target("opaque.zip");
    ASSERT_EQ(dialog.ExportToFile(U16(opaque).c_str()), 1);
    EXPECT_EQ(CornerAlpha(Entry(opaque, u"list/1/question.png")), 255) << "without alpha the background is painted";

    dialog.GetSetting().bAlpha = 1;
    dialog.GetSetting().nFormat = 5;
    dialog.GetSetting().nQuality = 80;
    const std::string rgb = b.Target("rgb.zip");
    ASSERT_EQ(dialog.ExportToFile(U16(rgb).c_str()), 1);
    const std::string plainJpeg = Entry(rgb, u"list/1/question.jpg");
    ASSERT_EQ(plainJpeg.substr(0, 2), std::string("\xFF\xD8", 2));
    EXPECT_EQ(JpegComponents(plainJpeg), 3) << "alpha does nothing for a JPEG";
    dialog.GetSetting().bCMYK = 1;
    const std::string cmyk = b.Target("cmyk.zip");
    ASSERT_EQ(dialog.ExportToFile(U16(cmyk).c_str()), 1);
    const std::string cmykJpeg = Entry(cmyk, u"list/1/question.jpg");
    EXPECT_EQ(JpegComponents(cmykJpeg), 4);
    EXPECT_NE(cmykJpeg.find("Adobe"), std::string::npos) << "the Adobe marker names the colour transform";
}

// The metafile formats store what their extension says: EMF+ with its EMF twin for "EMF dual",
// plain EMF records alone for "EMF", Windows-metafile records for "Wmf".
TEST(QuestionExport, MetafileEntriesHoldTheRecordsTheirFormatNames)
{
    ExportBank b;
    epDlgQuesExport dialog(nullptr, 3, nullptr);
    dialog.SetQuestions(b.stems);
    dialog.GetSetting().wOptions = 0;
    auto picture = [&](int format, const char* zip, const char16_t* entry) {
        dialog.GetSetting().nFormat = format;
        const std::string path = b.Target(zip);
        EXPECT_EQ(dialog.ExportToFile(U16(path).c_str()), 1) << format;
        return Entry(path, entry);
    };
    const std::string dual = picture(0, "dual.zip", u"list/1/question.emf");
    const std::string plain = picture(2, "plain.zip", u"list/1/question.emf");
    const std::string wmf = picture(3, "wmf.zip", u"list/1/question.wmf");
    // An enhanced metafile opens with its header record (type 1) and " EMF" at byte 40.
    for (const std::string* emf : {&dual, &plain})
    {
        ASSERT_GT(emf->size(), 44u);
        EXPECT_EQ(emf->substr(0, 4), std::string("\x01\x00\x00\x00", 4));
        EXPECT_EQ(emf->substr(40, 4), " EMF");
    }
    EXPECT_NE(dual.find("EMF+"), std::string::npos) << "the dual form carries EMF+ records";
    EXPECT_EQ(plain.find("EMF+"), std::string::npos) << "plain EMF carries none";
    // A Windows metafile's header: type 1 (memory), header size 9 words, version 0x0300.
    ASSERT_GT(wmf.size(), 18u);
    EXPECT_EQ(wmf.substr(0, 6), std::string("\x01\x00\x09\x00\x00\x03", 6));
}

// The style buttons: Save writes "export.dat" and says so, Save As writes the chosen file,
// Import takes a chosen file's settings; a file that does not load changes nothing.
TEST(QuestionExport, TheStyleButtonsSaveSaveAsAndImport)
{
    BankFixture f;
    ui::Session session;
    epDlgQuesExport dialog(nullptr, 0, nullptr);
    testsupport::TempDir dir("exportstyles");
    const std::string other = dir.Native("mine.qzt");
    dir.Write("broken.qzt", "ExamExportStyle but nothing else of it");
    esExportSetting afterImport, afterBroken;
    std::u16string importedLabel;
    auto dialogWindow = [&] { return dialog.GetSafeHwnd(); };
    session.OnModal(IDD_QUES_EXPORT, [&](HWND) {
        esExportSetting& s = dialog.GetSetting();
        s.nFormat = 5;
        s.nQuality = 80;
        s.bCMYK = 1;
        session.Click(IDC_QUES_EXPORT_SAVE_STYLE);
        session.PumpUntilIdle();
        s.nFormat = 8;
        session.AnswerFileDialog([&](HWND save) { session.FileDialogChoose(save, U16(other)); });
        session.Click(IDC_QUES_EXPORT_SAVE_STYLE_AS);
        session.PumpUntilIdle();
        s = esExportSetting{};
        session.AnswerFileDialog([&](HWND open) { session.FileDialogChoose(open, U16(other)); });
        session.Click(IDC_QUES_EXPORT_IMPORT_STYLE);
        session.PumpUntilIdle();
        afterImport = s;
        WCHAR label[64] = {};
        ::GetDlgItemTextW(dialogWindow(), IDC_QUES_EXPORT_FORMAT, label, 64);
        importedLabel = label;
        session.AnswerFileDialog([&](HWND open) { session.FileDialogChoose(open, U16(dir.Native("broken.qzt"))); });
        session.Click(IDC_QUES_EXPORT_IMPORT_STYLE);
        session.PumpUntilIdle();
        afterBroken = s;
        EXPECT_EQ(::IsDlgButtonChecked(dialogWindow(), IDC_QUES_EXPORT_AUTOSAVE), (UINT)BST_CHECKED) << "on by default";
        session.Click(IDC_QUES_EXPORT_AUTOSAVE);
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    ASSERT_FALSE(dialog.GetStylePath().IsEmpty());
    EXPECT_EQ(f.dialogs.Numbers(), (std::vector<WORD>{7225})) << "Save says it saved; the others say nothing";
    esExportSetting saved;
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(esLoadExportStyle(dialog.GetStylePath().GetString(), saved, sheet), 1);
    EXPECT_EQ(saved.nFormat, 5);
    EXPECT_EQ(saved.nQuality, 80);
    EXPECT_EQ(saved.bCMYK, 1);
    EXPECT_EQ(afterImport.nFormat, 8) << "imported from the file saved under the chosen name";
    EXPECT_EQ(afterImport.nQuality, 80);
    EXPECT_EQ(afterBroken, afterImport) << "a file that does not load changes nothing";
    EXPECT_EQ(importedLabel, u"TIF DPI:300") << "the label follows the imported format";
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"AutoSaveExportStyle", 1), 0u) << "closed with automatic saving off";
}

// Closing with automatic saving on keeps the settings in "export.dat"; the next dialog loads
// them at its start.
TEST(QuestionExport, ClosingSavesTheStyleWhenAskedAndTheNextDialogLoadsIt)
{
    BankFixture f;
    ui::Session session;
    {
        epDlgQuesExport dialog(nullptr, 0, nullptr);
        session.OnModal(IDD_QUES_EXPORT, [&](HWND) {
            dialog.GetSetting().nDpi = 600;
            // The output boxes: text and blank pictures off.
            session.Click(IDC_QUES_EXPORT_OUT_TEXT);
            session.Click(IDC_QUES_EXPORT_OUT_BLANK);
            session.Click(IDCANCEL);
        });
        dialog.DoModal();
    }
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"AutoSaveExportStyle", 0), 1u);
    epDlgQuesExport next(nullptr, 0, nullptr);
    esExportSetting loaded;
    session.OnModal(IDD_QUES_EXPORT, [&](HWND) {
        loaded = next.GetSetting();
        session.Click(IDC_QUES_EXPORT_AUTOSAVE);
        session.Click(IDCANCEL);
    });
    next.DoModal();
    EXPECT_EQ(loaded.nDpi, 600);
    EXPECT_EQ(loaded.wOptions, 0x3);
}

TEST(QuestionExport, TheFormatLabelNamesTheFormatAndABitmapsResolution)
{
    struct Case
    {
        int format;
        int dpi;
        const char16_t* label;
    };
    const Case cases[] = {{7, 300, u"PNG DPI:300"}, {5, 96, u"JPG DPI:96"}, {2, 300, u"EMF"},
                          {0, 300, u"EMF dual"},    {3, 600, u"Wmf"},       {9, 300, u""}};
    for (const Case& c : cases)
    {
        esExportSetting s;
        s.nFormat = c.format;
        s.nDpi = c.dpi;
        EXPECT_EQ(std::u16string(epDlgQuesExport::FormatLabel(s).GetString()), std::u16string(c.label)) << c.format;
    }
}

// The preview: the first question's picture of the stem, Previous and Next by position, a
// question without a record shows none, Go takes only a number in 1..count, the parts' boxes
// and the width lay the picture out again, and the wheel scrolls a long picture within bounds.
TEST(QuestionExport, ThePreviewStepsThroughTheQuestionsAndShowsTheTickedParts)
{
    ExportBank b;
    BankFixture f;
    epDlgQuesExport dialog(nullptr, (int)b.stems.size(), nullptr);
    dialog.SetQuestions(b.stems);
    auto enabled = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(dialog.GetSafeHwnd(), id)) != FALSE; };
    auto ink = [&] {
        ui::Image image = b.session.Snapshot(dialog.GetSafeHwnd());
        RECT area = dialog.GetPreviewRect();
        POINT origin{0, 0};
        RECT window{};
        ::ClientToScreen(dialog.GetSafeHwnd(), &origin);
        ::GetWindowRect(dialog.GetSafeHwnd(), &window);
        const int dx = origin.x - window.left + 3, dy = origin.y - window.top + 3;
        area = RECT{area.left + dx, area.top + dy, area.right + dx - 6, area.bottom + dy - 6};
        return image.valid() ? image.InkApart(area, 96) : -1;
    };
    b.session.OnModal(IDD_QUES_EXPORT, [&](HWND) {
        EXPECT_EQ(dialog.GetCurrent(), 1);
        EXPECT_TRUE(dialog.HasPreviewPicture()) << "the first question's stem";
        EXPECT_FALSE(enabled(IDC_QUES_EXPORT_PREVIOUS));
        EXPECT_TRUE(enabled(IDC_QUES_EXPORT_NEXT));
        EXPECT_GT(ink(), 50) << "the stem is drawn in the preview";
        EXPECT_TRUE(b.session.Snapshot(dialog.GetSafeHwnd()).SavePng(testsupport::DialogPicture("question-export.png")));
        b.session.Click(IDC_QUES_EXPORT_NEXT);
        EXPECT_EQ(dialog.GetCurrent(), 2);
        EXPECT_FALSE(dialog.HasPreviewPicture()) << "no question record, no picture";
        b.session.Click(IDC_QUES_EXPORT_NEXT);
        EXPECT_EQ(dialog.GetCurrent(), 3);
        EXPECT_FALSE(enabled(IDC_QUES_EXPORT_NEXT)) << "the last question";
        // Go: 9 is refused by the edit, 1 goes back.
        b.session.AnswerMessageBox(IDOK);
        ::SetDlgItemTextW(dialog.GetSafeHwnd(), IDC_QUES_EXPORT_NUMBER, u"9");
        b.session.Click(IDC_QUES_EXPORT_GO);
        EXPECT_EQ(dialog.GetCurrent(), 3);
        ::SetDlgItemTextW(dialog.GetSafeHwnd(), IDC_QUES_EXPORT_NUMBER, u"1");
        b.session.Click(IDC_QUES_EXPORT_GO);
        EXPECT_EQ(dialog.GetCurrent(), 1);
        // All parts cleared: nothing to show.
        b.session.Click(IDC_QUES_EXPORT_SHOW_STEM);
        EXPECT_EQ(dialog.GetPreviewMask(), 0);
        EXPECT_FALSE(dialog.HasPreviewPicture());
        EXPECT_EQ(ink(), 0) << "a blank preview";
        // Stem, answer and explanation: a taller picture.
        for (int id : {IDC_QUES_EXPORT_SHOW_STEM, IDC_QUES_EXPORT_SHOW_ANSWER, IDC_QUES_EXPORT_SHOW_EXPLAIN})
            b.session.Click(id);
        EXPECT_EQ(dialog.GetPreviewMask(), 0x7);
        ASSERT_TRUE(dialog.HasPreviewPicture());
        // The width: 12.00 cm is 12000 hundredths of a millimetre.
        dialog.OnChangeNotify(IDC_QUES_EXPORT_WIDTH, 1200);
        EXPECT_EQ(dialog.GetSetting().nWidth, 12000);
        // The wheel never scrolls past its limit nor above the top.
        for (int i = 0; i < 40; i++) ::SendMessageW(dialog.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(-WHEEL_DELTA)), 0);
        EXPECT_EQ(dialog.GetScroll(), dialog.GetScrollLimit());
        for (int i = 0; i < 40; i++) ::SendMessageW(dialog.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        EXPECT_EQ(dialog.GetScroll(), 0);
        b.session.Click(IDC_QUES_EXPORT_AUTOSAVE);
        b.session.Click(IDCANCEL);
    });
    dialog.DoModal();
    b.session.ExpectModalsDone();
}

// "试题..." opens the exam style dialog on the export's own sheet (a sheet of no document: its
// document choices hidden), whose OK changes the sheet the pictures are made with; "文字..."
// opens the text style dialog, whose Cancel changes nothing.
TEST(QuestionExport, TheQuestionAndTextButtonsEditTheExportSheet)
{
    ExportBank b;
    BankFixture f;
    epDlgQuesExport dialog(nullptr, (int)b.stems.size(), nullptr);
    dialog.SetQuestions(b.stems);
    bool styleShown = false, textShown = false;
    std::u16string formatLabel;
    b.session.OnModal(IDD_QUES_EXPORT, [&](HWND) {
        b.session.Click(IDC_QUES_EXPORT_QUESTION_STYLE);
        b.session.Click(IDC_QUES_EXPORT_TEXT_FORMAT);
        b.session.Click(IDC_QUES_EXPORT_PICTURE_FORMAT);
        WCHAR label[64] = {};
        ::GetDlgItemTextW(dialog.GetSafeHwnd(), IDC_QUES_EXPORT_FORMAT, label, 64);
        formatLabel = label;
        b.session.Click(IDC_QUES_EXPORT_AUTOSAVE);
        b.session.Click(IDCANCEL);
    });
    b.session.OnModal(IDD_EXAMSTYLE, [&](HWND style) {
        styleShown = true;
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(style, IDC_EXAMSTYLE_APPLY_ALL))) << "no document to apply to";
        b.session.Tab(IDC_EXAMSTYLE_TAB).Select(2);
        HWND page = b.session.Page(IDD_EXAMBLANK);
        ASSERT_NE(page, nullptr);
        ::SetDlgItemTextW(page, IDC_EXAMPAGE_LEFT_BRACKET, u"[[");
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_EXAMPAGE_LEFT_BRACKET, CBN_EDITCHANGE),
                       (LPARAM)::GetDlgItem(page, IDC_EXAMPAGE_LEFT_BRACKET));
        b.session.Click(IDOK);
    });
    b.session.OnModal(IDD_TEXT_FORMAT, [&](HWND) {
        textShown = true;
        b.session.Click(IDCANCEL);
    });
    // The picture format: JPEG chosen; its quality and CMYK come back with it.
    b.session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND options) {
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(options, IDC_IMGOPT_FORMAT))) << "the format is the user's";
        HWND list = ::GetDlgItem(options, IDC_IMGOPT_FORMAT);
        ::SendMessageW(list, CB_SETCURSEL, 5, 0);
        ::SendMessageW(options, WM_COMMAND, MAKEWPARAM(IDC_IMGOPT_FORMAT, CBN_SELCHANGE), (LPARAM)list);
        b.session.PumpUntilIdle();
        ::CheckDlgButton(options, IDC_IMGOPT_CMYK, BST_CHECKED);
        b.session.Click(IDOK);
    });
    dialog.DoModal();
    b.session.ExpectModalsDone();
    EXPECT_TRUE(styleShown);
    EXPECT_TRUE(textShown);
    EXPECT_EQ(std::u16string(dialog.GetExportSheet()->GetExamStyle()->m_strTexts[4].GetString()), u"[[");
    EXPECT_EQ(dialog.GetSetting().nFormat, 5);
    EXPECT_EQ(dialog.GetSetting().bCMYK, 1);
    EXPECT_EQ(dialog.GetSetting().bAlpha, 0) << "no alpha for a JPEG";
    EXPECT_EQ(formatLabel, u"JPG DPI:300");
}

// "段落..." opens the exam paragraph style manager on the export's own sheet: a question head
// made there is written into that sheet by its OK, and the sheet keeps exam styles only.
TEST(QuestionExport, TheParagraphButtonEditsTheExportSheetsExamStyles)
{
    ExportBank b;
    BankFixture f;
    epDlgQuesExport dialog(nullptr, (int)b.stems.size(), nullptr);
    dialog.SetQuestions(b.stems);
    auto count = [&](bool exam) {
        int n = 0;
        for (const esParaTmplItem* i = dialog.GetExportSheet()->m_paraTmpls.GetHead(); i; i = i->Next())
            n += (i->m_pTmpl->m_compos.position() == 2) == exam;
        return n;
    };
    int before = -1, rows = -1;
    bool enabled = false;
    b.session.OnModal(IDD_QUES_EXPORT, [&](HWND d) {
        enabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_QUES_EXPORT_PARAGRAPH_STYLE)) != FALSE;
        before = count(true);
        b.session.Click(IDC_QUES_EXPORT_PARAGRAPH_STYLE);
        b.session.Click(IDC_QUES_EXPORT_AUTOSAVE);
        b.session.Click(IDCANCEL);
    });
    b.session.OnModal(IDD_ESMANAGER, [&](HWND h) {
        auto* manager = dynamic_cast<epDlgEsManager*>(CWnd::FromHandlePermanent(h));
        ASSERT_NE(manager, nullptr);
        b.session.Click(IDC_ESMANAGER_NEW);
        rows = manager->GetList().GetCount();
        b.session.Click(IDOK);
    });
    b.session.OnModal(IDD_NEWSTYLE, [&](HWND) { b.session.Click(IDOK); });
    b.session.OnModal(IDD_PARASTYLE, [&](HWND) { b.session.Click(IDOK); });
    dialog.DoModal();
    b.session.ExpectModalsDone();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(rows, before + 1);
    EXPECT_EQ(count(true), before + 1) << "the new question head reached the export sheet";
    EXPECT_EQ(count(false), 0);
}

// "配色..." edits a copy of the chosen scheme without a page; OK makes the edited scheme, entered
// into the export sheet (an equal one found, else appended), the chosen one.
TEST(QuestionExport, TheSchemeButtonChoosesTheEditedScheme)
{
    ExportBank b;
    BankFixture f;
    epDlgQuesExport dialog(nullptr, (int)b.stems.size(), nullptr);
    dialog.SetQuestions(b.stems);
    const int had = dialog.GetExportSheet()->m_colorSheet.GetCount();
    int tabs = -1;
    b.session.OnModal(IDD_QUES_EXPORT, [&](HWND) {
        b.session.Click(IDC_QUES_EXPORT_COLOR_SCHEME);
        b.session.Click(IDC_QUES_EXPORT_COLOR_SCHEME);
        b.session.Click(IDCANCEL);
    });
    b.session.OnModal(IDD_EPDLGCOLORSCHEME, [&](HWND d) {
        auto* scheme = dynamic_cast<epDlgColorScheme*>(CWnd::FromHandlePermanent(d));
        ASSERT_NE(scheme, nullptr);
        tabs = scheme->m_tab.GetPageCount();
        EXPECT_TRUE(scheme->GetWorkingScheme()->IsEqual(dialog.GetExportSheet()->m_colorSheet[0]));
        scheme->GetEditor()->OnChangeNotify(1, (long)0xFF112233);
        b.session.Click(IDOK);
    });
    // The second time the edited scheme is already listed: chosen again, nothing appended.
    b.session.OnModal(IDD_EPDLGCOLORSCHEME, [&](HWND d) {
        auto* scheme = dynamic_cast<epDlgColorScheme*>(CWnd::FromHandlePermanent(d));
        ASSERT_NE(scheme, nullptr);
        EXPECT_EQ(0xFF112233u, scheme->GetWorkingScheme()->GetSchemeColor(1)) << "opens on the chosen scheme";
        b.session.Click(IDOK);
    });
    dialog.DoModal();
    b.session.ExpectModalsDone();
    EXPECT_EQ(2, tabs) << "favourites and editor only";
    const esColorSheet& sheet = dialog.GetExportSheet()->m_colorSheet;
    EXPECT_EQ(had + 1, sheet.GetCount());
    EXPECT_EQ(had, (int)dialog.GetSetting().wScheme);
    EXPECT_EQ(0xFF112233u, sheet[had]->GetSchemeColor(1));
}
