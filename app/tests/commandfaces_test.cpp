// What the build ships for the command table: every row's caption in each language of the
// interface text tables beside the program, and a small and a large picture in the icon sets
// beside it, each picture the page of that row's own context id.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/shell/epapp.h"
#include "app/shell/epcommandids.h"
#include "app/tests/appfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epiconmap.h"
#include "base/zobject.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbtninfo.h"

namespace
{
// The commands of the program's rows; the framework's own ids (the caption's window buttons,
// 0xF000 and up) and the ids other tests make lie above.
constexpr UINT kFirstForeignCommand = 61000;
constexpr int kRows = 1563;

class CommandFaces : public ::testing::Test
{
protected:
    CommandFaces() : m_language(zAppLange::GetLanguage()), m_editMode(xWndToolTip::m_bEditMode)
    {
        if (!xBtnInfoList::Find(57600)) app.BuildCommandTable();
        // A missing caption must show as missing, not as the context id.
        xWndToolTip::m_bEditMode = FALSE;
    }
    ~CommandFaces() override
    {
        zAppLange::SetLanguage(m_language);
        xWndToolTip::m_bEditMode = m_editMode;
    }
    template <class F> int EnumRows(F&& visit)
    {
        int rows = 0;
        xBtnInfoList::Enum([&](xBtnInfo* info) {
            if (info->m_nID >= kFirstForeignCommand) return;
            ++rows;
            visit(info);
        });
        return rows;
    }
    apptest::TestApp app;

private:
    enmLG m_language;
    BOOL m_editMode;
};
} // namespace

// Mapped from the table of each language, every row has a caption and a tip (a row without one
// is named by its context id), and a command with a key shows it.
TEST_F(CommandFaces, EveryRowHasACaptionAndATipInEachLanguage)
{
    for (enmLG language : {enmLG_Chinese, enmLG_English, enmLG_Korean})
    {
        zAppLange::SetLanguage(language);
        ASSERT_TRUE(app.LoadUiTextTable()) << "no interface text table beside the program, language " << (int)language;
        EnumRows([](xBtnInfo* info) {
            info->m_tip.Empty();
            info->m_short.Empty();
            info->m_extra.Empty();
        });
        xBtnInfoList::map(app.GetUiTextMap(), app.GetUiTextTable());
        std::string missing;
        std::map<std::u16string, int> english;
        const int rows = EnumRows([&](xBtnInfo* info) {
            if (!(info->m_flags & XBTN_TEXT_CAPTION) || info->m_tip.IsEmpty())
                missing += std::to_string(info->m_context) + " ";
            else if (language == enmLG_English)
                ++english[std::u16string(info->m_tip)];
            if (info->m_short.IsEmpty()) missing += "(tip) " + std::to_string(info->m_context) + " ";
        });
        EXPECT_EQ(rows, kRows);
        EXPECT_EQ(missing, "") << "language " << (int)language << ": these context ids have no caption";
        // The fourth text is the command's key, the same in every language; a command without a
        // key has none.
        const struct
        {
            UINT command;
            const char16_t* key;
        } keys[] = {{57600, u"Ctrl+N"}, {57604, u"Ctrl+Shift+S"}, {32822, u"Ctrl+B"}, {34830, u"F4"}, {9820, u""}};
        for (const auto& k : keys)
            EXPECT_EQ(std::u16string(xBtnInfoList::Find(k.command)->m_extra), k.key) << k.command << " in " << (int)language;
        if (language == enmLG_English)
        {
            // A caption the table gives by row, not one text for all.
            EXPECT_GT(english.size(), 900u);
            EXPECT_EQ(std::u16string(xBtnInfoList::Find(57600)->m_tip), u"New");
        }
    }
    // The captions follow the language: the same row reads differently in each table.
    zAppLange::SetLanguage(enmLG_Chinese);
    ASSERT_TRUE(app.LoadUiTextTable());
    EXPECT_EQ(std::u16string(xBtnInfoList::Find(57600)->m_tip), u"新建");
    zAppLange::SetLanguage(enmLG_Korean);
    ASSERT_TRUE(app.LoadUiTextTable());
    EXPECT_NE(std::u16string(xBtnInfoList::Find(57600)->m_tip), u"新建");
    EXPECT_NE(std::u16string(xBtnInfoList::Find(57600)->m_tip), u"New");
}

// The two dimension marks of a circle: each button is named, in every language, for the mark
// its tool draws, and shows its own key.
TEST_F(CommandFaces, EachCircleMarkButtonIsNamedForTheMarkItsToolDraws)
{
    const struct
    {
        UINT command;
        int kind;
        const char16_t* english;
        const char16_t* chinese;
        const char16_t* key;
    } marks[] = {{1571, 0x8808, u"Radius", u"半径标注", u"Ctrl+5"},
                 {1572, 0x8809, u"Diameter", u"直径标注", u"Ctrl+4"}};
    for (const auto& m : marks)
        EXPECT_EQ(epDocView::ToolKindOf(m.command, nullptr, nullptr), m.kind) << m.command;
    for (enmLG language : {enmLG_English, enmLG_Chinese})
    {
        zAppLange::SetLanguage(language);
        ASSERT_TRUE(app.LoadUiTextTable());
        xBtnInfoList::map(app.GetUiTextMap(), app.GetUiTextTable());
        for (const auto& m : marks)
        {
            xBtnInfo* info = xBtnInfoList::Find(m.command);
            ASSERT_NE(info, nullptr) << m.command;
            EXPECT_EQ(std::u16string(info->m_tip), language == enmLG_English ? m.english : m.chinese)
                << m.command;
            EXPECT_EQ(std::u16string(info->m_extra), m.key) << m.command;
        }
    }
}

// The backstage's password button (the document's password dialog) is named for the password in
// every language, not for the question banks whose face it once borrowed.
TEST_F(CommandFaces, ThePasswordButtonIsNamedForThePassword)
{
    const struct
    {
        enmLG language;
        const char16_t* caption;
        const char16_t* tip;
    } faces[] = {{enmLG_English, u"Password", u"Document password"},
                 {enmLG_Chinese, u"密码", u"文档密码"},
                 {enmLG_Korean, u"암호", u"문서 암호"}};
    for (const auto& f : faces)
    {
        zAppLange::SetLanguage(f.language);
        ASSERT_TRUE(app.LoadUiTextTable());
        xBtnInfoList::map(app.GetUiTextMap(), app.GetUiTextTable());
        xBtnInfo* info = xBtnInfoList::Find(EP_ID_DOC_PASSWORD);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(std::u16string(info->m_tip), f.caption);
        EXPECT_EQ(std::u16string(info->m_short), f.tip);
    }
}

// The Insert tab's section buttons are named for the page each inserts (34866 a writing page,
// 34867 a tabular page, 34868 a drawing page), and the exam marks' fourth button (Ctrl+F10) for
// the answer space it marks and whose schemes its menu lists; the start page's third new-document
// button (9813, document kind 1) for the paged document it makes.
TEST_F(CommandFaces, ButtonsAreNamedForThePageTheyInsertOrThePartTheyMark)
{
    const struct
    {
        UINT command;
        enmLG language;
        const char16_t* caption;
    } faces[] = {{epcmd::kTextSection, enmLG_English, u"Text Section"},
                 {epcmd::kTableSection, enmLG_English, u"Table Section"},
                 {epcmd::kDrawingSection, enmLG_English, u"Drawing Section"},
                 {epcmd::kTextSection, enmLG_Chinese, u"文本节"},
                 {epcmd::kTableSection, enmLG_Chinese, u"表格节"},
                 {epcmd::kDrawingSection, enmLG_Chinese, u"绘图节"},
                 {epcmd::kTableSection, enmLG_Korean, u"표 구역"},
                 {epcmd::kDrawingSection, enmLG_Korean, u"그리기 구역"},
                 {epcmd::kBlankSpace, enmLG_English, u"Blank"},
                 {epcmd::kBlankSpace, enmLG_Chinese, u"留白"},
                 {epcmd::kBlankSpace, enmLG_Korean, u"여백"},
                 {9813, enmLG_English, u"Paged Document"},
                 {9813, enmLG_Chinese, u"分页文档"}};
    EXPECT_EQ(epcmd::kTableSection, 34867u);
    EXPECT_EQ(epcmd::kDrawingSection, 34868u);
    for (const auto& f : faces)
    {
        zAppLange::SetLanguage(f.language);
        ASSERT_TRUE(app.LoadUiTextTable());
        xBtnInfoList::map(app.GetUiTextMap(), app.GetUiTextTable());
        xBtnInfo* info = xBtnInfoList::Find(f.command);
        ASSERT_NE(info, nullptr) << f.command;
        EXPECT_EQ(std::u16string(info->m_tip), f.caption) << f.command;
    }
}

// Once the start's four sets are bound, every row has a large picture from "Icon32.qrd" and a
// small one from a small set, each the set's page named by the row's own context id.
TEST_F(CommandFaces, EveryRowHasASmallAndALargePictureOfItsOwnPage)
{
    app.LoadIconSetsAndUiText();
    std::string missing, strays;
    const int rows = EnumRows([&](xBtnInfo* info) {
        for (BOOL large : {TRUE, FALSE})
        {
            const int id = info->GetImageID(large);
            const std::string what = std::to_string(info->m_context) + (large ? "(large) " : "(small) ");
            auto* set = id >= 0 ? dynamic_cast<epIconMap*>(xBtnInfoList::GetImage(id)) : nullptr;
            if (!set)
            {
                missing += what;
                continue;
            }
            const int index = id & 0xFFFF;
            if ((set->m_bLarge != 0) != (large != 0) || index >= set->GetIconCount() || set->GetIconId(index) != (int)info->m_context)
                strays += what;
        }
    });
    EXPECT_EQ(rows, kRows);
    EXPECT_EQ(missing, "") << "these context ids have no picture";
    EXPECT_EQ(strays, "") << "these context ids show another page's picture";
}

// The extra set is there for the question-bank tree, which draws its images 13 to 25 from it;
// it is read once the start is ready and binds no button.
TEST_F(CommandFaces, TheExtraSetHoldsTheBankTreesPictures)
{
    app.m_bReady = 1;
    epIconMap* extra = app.GetIconSetEx();
    ASSERT_NE(extra, nullptr) << "no Images/IconEx.qrd beside the program";
    EXPECT_GE(extra->GetIconCount(), 26);
    EXPECT_EQ(extra->GetImageIndex(), -1);
}
