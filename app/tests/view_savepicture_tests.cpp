// The page saved as a picture: the names the save dialog proposes after a save, the filter index
// kept in the settings, every raster format decoding back to the page's size through the save
// and picture-options dialogs, a metafile replaying, and the encoder's refusal shown by its own
// text.
#include "app/tests/canvasview.h"
#include "app/tests/appfixture.h"

#include <gdiplus.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "app/view/epdocview.h"
#include "document/doc/espagelist.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

namespace
{
class SavePicture : public viewtest::CanvasView
{
protected:
    SavePicture()
    {
        // Small pictures: the options dialog starts from the settings.
        xProfile().WriteInt(u"Settings", u"ImgDpi", 50);
    }

    // The page's own rendering at the dialog's resolution.
    SIZE PageSize()
    {
        std::unique_ptr<Gdiplus::Bitmap> page(doc->get_ppl()->CreateBitmap(-1, 50, 0));
        return page ? SIZE{(LONG)page->GetWidth(), (LONG)page->GetHeight()} : SIZE{0, 0};
    }
    // The picture file's size as the platform's decoder reads it.
    static SIZE FileSize(const std::u16string& path, Gdiplus::ImageType* type = nullptr)
    {
        std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(path.c_str()));
        if (!image || image->GetLastStatus() != Gdiplus::Ok) return SIZE{0, 0};
        if (type) *type = image->GetType();
        return SIZE{(LONG)image->GetWidth(), (LONG)image->GetHeight()};
    }

    testsupport::TempDir config{"savepic-config"};
    testsupport::ScopedEnv home{"XDG_CONFIG_HOME", config.path().c_str()};
    testsupport::TempDir folder{"savepic"};
    // Each numbered text reads "#<number> %s", so that a message shows the path it was given.
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
};

// The picture's size as Python's imaging library decodes it (python3-pil, scripts/install-deps):
// the whole file is decoded, not only its header; "-1x-1" when it refuses the file.
std::string DecodedByPil(const std::u16string& path)
{
    const std::string file = testsupport::U8(path);
    const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
                                "i.load(); print('%dx%d' % i.size)\" '" +
                                file + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r"))
    {
        char line[64] = {};
        if (std::fgets(line, sizeof line, pipe)) out = line;
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out.empty() ? "-1x-1" : out;
}

std::string SizeText(SIZE s)
{
    return std::to_string(s.cx) + "x" + std::to_string(s.cy);
}
} // namespace

// The name remembered from a saved file is its name without folder and without everything from
// its first dot; the next proposal counts it on, keeping the number's width.
TEST_F(SavePicture, TheNextProposalCountsOnFromTheSavedName)
{
    struct Row
    {
        const WCHAR* saved;
        const WCHAR* next;
    };
    const Row rows[] = {
        {u"/home/u/Photo07.png", u"Photo08"},
        {u"/home/u/my.pics/a.b.png", u"a1"},
        {u"C:\\pictures\\Pic009.jpg", u"Pic010"},
        {u"D:Scan.tif", u"Scan1"},
        {u"plain", u"plain1"},
    };
    for (const Row& row : rows)
    {
        epDocView::RememberPictureName(row.saved);
        EXPECT_EQ(std::u16string(epDocView::NextPictureName().GetString()), std::u16string(row.next))
            << std::string(row.saved, row.saved + std::char_traits<char16_t>::length(row.saved));
    }
}

// The settings' filter index opens the dialog when it names a filter, else 0.
TEST_F(SavePicture, AStoredFilterIndexOutsideTheListOpensWithNone)
{
    for (auto [stored, read] : {std::pair{12, 0}, std::pair{-1, 0}, std::pair{10, 0}, std::pair{8, 8}, std::pair{0, 0},
                                std::pair{9, 9}})
    {
        xProfile().WriteInt(u"Settings", u"ImgFilterIndex", stored);
        EXPECT_EQ(epDocView::SavedPictureFilter(), read) << stored;
    }
}

// The command through both dialogs: the PNG chosen in the save dialog decodes to the page's
// size, the filter index is kept and the next proposal follows the saved name.
TEST_F(SavePicture, ThePageSavedAsPngThroughTheDialogsDecodesToThePageSize)
{
    const SIZE expected = PageSize();
    ASSERT_GT(expected.cx, 0);
    const std::u16string path = folder.Path("Lesson07.png");
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, path); });
    session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND) { session.Click(IDOK); });
    view->SendMessage(WM_COMMAND, EP_ID_SAVE_PICTURE_LAST, 0);
    session.ExpectModalsDone();
    const SIZE got = FileSize(path);
    EXPECT_EQ(got.cx, expected.cx);
    EXPECT_EQ(got.cy, expected.cy);
    EXPECT_EQ(epDocView::SavedPictureFilter(), 8) << "the PNG filter kept";
    EXPECT_EQ(std::u16string(epDocView::NextPictureName().GetString()), u"Lesson08");
}

// Every raster format decodes back to the page's size; cancelling the options saves nothing.
TEST_F(SavePicture, EveryRasterFormatDecodesToThePageSize)
{
    const SIZE expected = PageSize();
    struct Row
    {
        int format;
        const char* name;
    };
    for (Row row : {Row{4, "page.bmp"}, Row{5, "page.jpg"}, Row{6, "page.gif"}, Row{7, "page.png"}, Row{8, "page.tif"}})
    {
        session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND) { session.Click(IDOK); });
        EXPECT_EQ(view->SavePictureAs(folder.Path(row.name).c_str(), row.format, nullptr), 1) << row.name;
        const SIZE got = FileSize(folder.Path(row.name));
        EXPECT_EQ(got.cx, expected.cx) << row.name;
        EXPECT_EQ(got.cy, expected.cy) << row.name;
        if (row.format != 6)
        {
            EXPECT_EQ(DecodedByPil(folder.Path(row.name)), SizeText(got)) << row.name << " read by another decoder";
        }
    }
    session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(view->SavePictureAs(folder.Path("none.png").c_str(), 7, nullptr), -1);
    EXPECT_EQ(FileSize(folder.Path("none.png")).cx, 0) << "no file";
    session.ExpectModalsDone();
}

// A metafile needs no options dialog and replays as a metafile.
TEST_F(SavePicture, AnEnhancedMetafileReplays)
{
    const std::u16string path = folder.Path("page.emf");
    ASSERT_EQ(view->SavePictureAs(path.c_str(), 2, nullptr), 1);
    Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
    const SIZE got = FileSize(path, &type);
    EXPECT_EQ(type, Gdiplus::ImageTypeMetafile);
    EXPECT_GT(got.cx, 0);
}

// The encoder's refusal of a parameter shows the message of its own; the call still answers the
// encoder's status.
TEST_F(SavePicture, ARefusedParameterShowsItsOwnMessage)
{
    Gdiplus::Bitmap bitmap(8, 8, Gdiplus::PixelFormat32bppARGB);
    EXPECT_EQ(epDocView::EncodePicture(&bitmap, folder.Path("bad.jpg").c_str(), 5, 101), (int)Gdiplus::InvalidParameter);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"Save faild. Invalid parameter.");
    EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
    EXPECT_EQ(epDocView::EncodePicture(&bitmap, folder.Path("good.jpg").c_str(), 5, 90), (int)Gdiplus::Ok);
    EXPECT_EQ(dialogs.shown.size(), 1u) << "nothing shown for a good save";
}

// A folder that vanished after the save dialog closed: the page is saved nowhere and the one
// message shown names the file, for a metafile (the command's own failure) and for a picture
// the encoder could not write.
TEST_F(SavePicture, AFileThatCannotBeWrittenIsNamedToTheUser)
{
    struct Row
    {
        const char* name;
        bool options; // the raster formats ask for their options first
    };
    for (Row row : {Row{"Lesson.emf", false}, Row{"Lesson.wmf", false}, Row{"Lesson.png", true}})
    {
        SCOPED_TRACE(row.name);
        const std::string gone = folder.Native("gone");
        ASSERT_TRUE(std::filesystem::create_directories(gone));
        const std::u16string path = testsupport::U16(gone + "/" + row.name);
        session.AnswerFileDialog(
            [&](HWND dialog)
            {
                session.FileDialogChoose(dialog, path);
                std::filesystem::remove_all(gone);
            });
        if (row.options) session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND) { session.Click(IDOK); });
        dialogs.shown.clear();
        view->SendMessage(WM_COMMAND, EP_ID_SAVE_PICTURE_LAST, 0);
        session.ExpectModalsDone();
        EXPECT_EQ(FileSize(path).cx, 0) << "no file";
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].text.find(path), std::u16string::npos)
            << testsupport::U8(dialogs.shown[0].text);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
    }
    // Both texts are in every language table, each with the place of the path.
    for (const char* language : {"cn", "en", "kr"})
    {
        std::ifstream in(std::string(VARNICA_TESTDATA) + "/../app/shell/language/strings_" + language +
                         ".txt");
        std::map<std::string, std::string> texts;
        for (std::string line; std::getline(in, line);)
            if (const size_t tab = line.find('\t'); tab != std::string::npos)
                texts[line.substr(0, tab)] = line.substr(tab + 1);
        for (const char* id : {"2301", "2302"})
            EXPECT_NE(texts[id].find("%s"), std::string::npos) << language << " " << id;
    }
}

// A name typed without an extension takes the chosen type's, whether the type came from the
// settings or was chosen in the dialog, and the picture is of that type.
TEST_F(SavePicture, ANameWithoutExtensionTakesTheChosenType)
{
    struct Row
    {
        int stored; // the settings' filter index the dialog opens with
        int chosen; // the type chosen in the dialog, 0 for none
        const char* name;
        Gdiplus::ImageType type;
    };
    const Row rows[] = {{8, 0, "Bare.png", Gdiplus::ImageTypeBitmap},
                        {1, 9, "Bare.tif", Gdiplus::ImageTypeBitmap},
                        {8, 3, "Bare.emf", Gdiplus::ImageTypeMetafile}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        xProfile().WriteInt(u"Settings", u"ImgFilterIndex", row.stored);
        session.AnswerFileDialog(
            [&](HWND dialog)
            {
                if (row.chosen)
                {
                    ::SendDlgItemMessageW(dialog, cmb1, CB_SETCURSEL, (WPARAM)(row.chosen - 1), 0);
                    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE),
                                   (LPARAM)::GetDlgItem(dialog, cmb1));
                }
                session.FileDialogChoose(dialog, folder.Path("Bare"));
            });
        if (row.type == Gdiplus::ImageTypeBitmap)
            session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND) { session.Click(IDOK); });
        view->SendMessage(WM_COMMAND, EP_ID_SAVE_PICTURE_LAST, 0);
        session.ExpectModalsDone();
        Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
        EXPECT_GT(FileSize(folder.Path(row.name), &type).cx, 0) << "the file has the type's extension";
        EXPECT_EQ(type, row.type);
        std::filesystem::remove(testsupport::U8(folder.Path(row.name)));
    }
}

// A resolution whose picture of the page is too large to make saves nothing: the call fails, so
// that the command says so by the file's name instead of reporting a write that never happened.
TEST_F(SavePicture, APageTooLargeAtTheChosenResolutionIsNotSaved)
{
    xProfile().WriteInt(u"Settings", u"ImgDpi", 2000);
    session.OnModal(IDD_IMAGE_SAVE_OPTION, [&](HWND) { session.Click(IDOK); });
    const std::u16string path = folder.Path("Poster.png");
    EXPECT_EQ(view->SavePictureAs(path.c_str(), 7, nullptr), 0);
    session.ExpectModalsDone();
    EXPECT_EQ(FileSize(path).cx, 0) << "no file";
    EXPECT_TRUE(dialogs.shown.empty()) << "the command says it, once";
    std::unique_ptr<Gdiplus::Bitmap> page(doc->get_ppl()->CreateBitmap(-1, 2000, 0));
    EXPECT_EQ(page, nullptr) << "no picture that cannot hold the page";
}
