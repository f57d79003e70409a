// The start page's template list: entries shared by path, the busy answer, titles from paths,
// the texts before and after a try, the picture of a template's first page, and the worker.
#include "app/tests/docfixture.h"

#include "app/shell/epdoctemplmanager.h"
#include "ui/controls/xformbuttons.h"

#include <gdiplus.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

using doctest::DocFixture;

TEST(DocTemplTitle, TheTitleIsTheNameWithoutFolderAndLastExtension)
{
    const struct
    {
        const char16_t* path;
        const char16_t* title;
    } cases[] = {
        {u"/t/Maths/a.b.qrd", u"a.b"},
        {u"C:\\t\\Maths\\Plan.tpl", u"Plan"},
        {u"NoDot", u"NoDot"},
        {u"/t/v1.2/NoDot", u"NoDot"},
        {u"plain.tpl", u"plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epDocTempl::TitleOf(c.path), zwstr(c.title)) << testsupport::U8(c.path);
}

TEST(DocTemplManager, EntriesAreSharedByExactPathAndTheBusyListSaysAskAgain)
{
    epDocTemplManager list(false);
    EXPECT_EQ(list.FindOrAdd(u"/t/a.tpl", -1), 0);
    // The worker has not taken entry 0: a new path waits; the listed one is found.
    EXPECT_EQ(list.FindOrAdd(u"/t/b.tpl", -1), -2);
    EXPECT_EQ(list.FindOrAdd(u"/t/a.tpl", -1), 0);
    EXPECT_EQ(list.FindOrAdd(u"/t/A.tpl", -1), -2) << "the path is compared exactly";
    EXPECT_EQ(list.GetTitle(0), zwstr(u"装载中..."));
    EXPECT_EQ(list.GetPreview(0), nullptr);

    // The file does not exist: tried, no picture.
    list.SetPanelShown(true);
    EXPECT_TRUE(list.ReadNext());
    EXPECT_EQ(list.GetDone(), 1);
    EXPECT_EQ(list.GetTitle(0), zwstr(u"读取失败"));
    EXPECT_FALSE(list.ReadNext()) << "nothing left to take";

    // Asked again with -2 the list does not search: the same path gets an entry of its own.
    EXPECT_EQ(list.FindOrAdd(u"/t/a.tpl", -2), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPreview(5), nullptr);
    list.Stop();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetDone(), 0);
}

namespace
{
class TemplatePictures : public DocFixture
{
protected:
    // A saved one-page document of the fixture's default page.
    std::u16string SavedTemplate(const std::string& name)
    {
        epDoc* doc = NewDocument();
        if (!doc || !doc->OnSaveDocument(Path(name).c_str())) return u"";
        return Path(name);
    }
};
} // namespace

TEST_F(TemplatePictures, AnA4TemplateGetsAPictureOfItsPageProportions)
{
    const std::u16string path = SavedTemplate("Plan.tpl");
    ASSERT_FALSE(path.empty());
    epDocTemplManager list(false);
    ASSERT_EQ(list.FindOrAdd(path.c_str(), -1), 0);
    list.SetPanelShown(true);
    list.ReadNext();
    Gdiplus::Bitmap* picture = list.GetPreview(0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(list.GetTitle(0), zwstr(u"Plan"));
    EXPECT_TRUE(list.TakePicturesReady());
    EXPECT_FALSE(list.TakePicturesReady());
    // 210 : 297 within a pixel, fitted into the document button's picture area.
    const SIZE fit = xxDocumentButton::calc_button_size(2100, 2970);
    EXPECT_EQ((int)picture->GetWidth(), (int)fit.cx);
    EXPECT_EQ((int)picture->GetHeight(), (int)fit.cy);
    EXPECT_NEAR((double)picture->GetWidth() / picture->GetHeight(), 210.0 / 297.0, 0.01);
    // The page is drawn white at its middle.
    Gdiplus::Color middle;
    picture->GetPixel(picture->GetWidth() / 2, picture->GetHeight() / 2, &middle);
    EXPECT_EQ(middle.GetValue(), 0xFFFFFFFFu);

    // A file that is no document keeps no picture.
    std::ofstream(testsupport::U8(Path("Broken.tpl")), std::ios::binary) << "not a template";
    ASSERT_EQ(list.FindOrAdd(Path("Broken.tpl").c_str(), -1), 1);
    list.ReadNext();
    EXPECT_EQ(list.GetPreview(1), nullptr);
    EXPECT_EQ(list.GetTitle(1), zwstr(u"读取失败"));
}

TEST_F(TemplatePictures, WithoutAPanelTheWorkerStopsAfterOneEntryAndTheNextAppendStartsIt)
{
    const std::u16string path = SavedTemplate("One.tpl");
    ASSERT_FALSE(path.empty());
    epDocTemplManager list;
    list.SetPanelShown(false);
    ASSERT_EQ(list.FindOrAdd(path.c_str(), -1), 0);
    auto waitIdle = [&] {
        for (int i = 0; i < 2000 && (list.IsWorking() || list.GetDone() < list.GetCount()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    waitIdle();
    EXPECT_EQ(list.GetDone(), 1);
    EXPECT_FALSE(list.IsWorking());
    EXPECT_NE(list.GetPreview(0), nullptr);

    ASSERT_EQ(list.FindOrAdd(u"/missing/Two.tpl", -1), 1);
    waitIdle();
    EXPECT_EQ(list.GetDone(), 2);
    EXPECT_EQ(list.GetTitle(1), zwstr(u"读取失败"));
    list.Stop();
    EXPECT_FALSE(list.IsWorking());
}
