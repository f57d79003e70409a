// The paragraph style dialog driven through its window over models of a sheet's built-in kinds:
// the toolbar's states by kind and level, the first-line and hanging toggles, the type and
// paragraph lists changing the word, equal styles sharing one index, the font controls, and
// the dialog's picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/para/esparamodel.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"

namespace
{
class ParaStyleDialog : public paratest::DialogTest
{
protected:
    ParaStyleDialog()
        : DialogTest({{2246, u"Regular\tBold\tItalic\tBold Italic\t"},
                      {7201, u"Level %d"},
                      {2480, u"Body text"},
                      {2484, u"Title"},
                      {2481, u"Heading 1"},
                      {7211, u"Question head"},
                      {2488, u"Question text"},
                      {7210, u"Choices"},
                      {5078, u"Body"},
                      {5079, u"Titles"},
                      {5072, u"Question"}})
    {
        sheet.CheckMakeFont0();
        // The toolbar's buttons come from the command descriptions the program registers.
        xBtnInfoList::CleanUp();
        for (int id = EP_PS_ALIGN_FIRST; id <= EP_PS_SPARE2; id++)
            xBtnInfoList::AddInfo(new xBtnInfo((UINT)id, (WORD)(7278 + id - EP_PS_ALIGN_FIRST)));
    }
    ~ParaStyleDialog() override { xBtnInfoList::CleanUp(); }
    // A model of the word whose style is rebuilt from it, with a level and an indent.
    esParaModel Model(int nature, int genre, int belong, int level = 0, short special = 0,
                      bool hanging = false)
    {
        ESCOMPOS w;
        w.set_nature(nature), w.set_genre(genre), w.set_position(belong), w.set_level(level),
            w.set_perfected(1);
        if (genre == 15) w.set_examhead(1);
        if (nature >= 8) w.set_exambit(1);
        auto* style = new esParaStyle();
        style->ResetFromCompos(w);
        auto* indent = new esIndentStyle();
        indent->m_nSpecial = special;
        style->m_wIndent = (WORD)sheet.m_indentSheet.GetIndex(indent);
        if (hanging) style->Set(2);
        esParaModel m;
        m.SetStyleIdx((WORD)sheet.m_paraSheet.GetIndex(style));
        m.m_wFont = 0;
        m.SetCompos(w);
        return m;
    }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    void Choose(int id, int index) { paratest::ChooseEntry(session, Control(id), index); }
    // The toolbar's enabled and checked states of a command.
    std::pair<BOOL, BOOL> State(epDlgParaStyle& d, int command)
    {
        BOOL enabled = FALSE, checked = FALSE;
        d.GetToolbar().StateOf(command, enabled, checked);
        return {enabled, checked};
    }

    esStyleSheet sheet{nullptr};
};

// Raise is disabled at level 7, lower at 0, both for a question head; a choice paragraph
// disables the alignments; the alignment shown is the style's.
TEST_F(ParaStyleDialog, TheToolbarFollowsTheKindAndLevel)
{
    const struct
    {
        int nature, genre, belong, level;
        bool raise, lower, align;
    } cases[] = {
        {0, 0, 0, 0, true, false, true},   {0, 0, 0, 3, true, true, true},    {0, 0, 0, 7, false, true, true},
        {8, 15, 2, 2, false, false, true}, {8, 12, 2, 0, true, false, false}, {1, 2, 1, 6, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.genre << " level " << c.level);
        const esParaModel model = Model(c.nature, c.genre, c.belong, c.level);
        epDlgParaStyle dialog(&sheet, &model, nullptr, nullptr);
        session.OnModal(
            IDD_PARASTYLE,
            [&](HWND)
            {
                EXPECT_EQ(State(dialog, EP_PS_RAISE).first, c.raise);
                EXPECT_EQ(State(dialog, EP_PS_LOWER).first, c.lower);
                for (int a = 0; a < 5; a++)
                    EXPECT_EQ(State(dialog, EP_PS_ALIGN_FIRST + a).first, c.align) << a;
                const int align = dialog.GetStyle()->GetHorzAlign();
                EXPECT_EQ(State(dialog, EP_PS_ALIGN_FIRST + (c.genre == 15 && align > 1 ? 1 : align)).second,
                          c.align);
                EXPECT_TRUE(State(dialog, EP_PS_SPARE1).first);
                EXPECT_FALSE(State(dialog, EP_PS_SPARE1).second);
                session.Click(IDCANCEL);
            });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

// The first-line and hanging buttons toggle: pressing the checked one clears the indent,
// pressing the other sets -200 and switches the hanging flag.
TEST_F(ParaStyleDialog, FirstLineAndHangingToggle)
{
    const struct
    {
        short special;
        bool hanging;
        int press;
        short after;
        bool hangingAfter;
    } cases[] = {
        {0, false, EP_PS_FIRSTLINE, -200, false},   {-200, false, EP_PS_FIRSTLINE, 0, false},
        {-200, false, EP_PS_HANGING, -200, true},   {-200, true, EP_PS_HANGING, 0, false},
        {-200, true, EP_PS_FIRSTLINE, -200, false}, {0, false, EP_PS_HANGING, -200, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.special << " " << c.hanging << " " << c.press);
        const esParaModel model = Model(0, 0, 0, 0, c.special, c.hanging);
        epDlgParaStyle dialog(&sheet, &model, nullptr, nullptr);
        session.OnModal(IDD_PARASTYLE,
                        [&](HWND)
                        {
                            EXPECT_EQ(State(dialog, EP_PS_FIRSTLINE).second, c.special != 0 && !c.hanging);
                            EXPECT_EQ(State(dialog, EP_PS_HANGING).second, c.special != 0 && c.hanging);
                            int index = -1;
                            for (int i = 0; i < dialog.GetToolbar().GetButtonCount(); i++)
                                if (dialog.GetToolbar().GetButton(i)->m_nCommand == c.press) index = i;
                            ASSERT_EQ(index, c.press == EP_PS_FIRSTLINE ? 8 : 9);
                            EXPECT_TRUE(dialog.GetToolbar().OnButtonClick(index));
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        const esParaStyle* style = sheet.m_paraSheet[dialog.GetWorkingModel().GetStyleIdx()];
        EXPECT_EQ(sheet.m_indentSheet[style->m_wIndent]->m_nSpecial, c.after);
        EXPECT_EQ(style->IsHanging() != 0, c.hangingAfter);
    }
}

// A change and its undoing come back to the same registered style: equal styles share one index.
TEST_F(ParaStyleDialog, EqualStylesShareOneIndex)
{
    const esParaModel model = Model(0, 0, 0, 2);
    epDlgParaStyle dialog(&sheet, &model, nullptr, nullptr);
    WORD raised = 0, back = 0;
    session.OnModal(IDD_PARASTYLE,
                    [&](HWND)
                    {
                        dialog.OnChangeNotify(20763, 0);
                        raised = dialog.GetWorkingModel().GetStyleIdx();
                        EXPECT_EQ(dialog.GetStyle()->GetLevel(), 3);
                        EXPECT_EQ((int)SendMessageW(Control(IDC_PS_LEVEL), CB_GETCURSEL, 0, 0), 3);
                        dialog.OnChangeNotify(20764, 0);
                        back = dialog.GetWorkingModel().GetStyleIdx();
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(raised, model.GetStyleIdx());
    EXPECT_EQ(back, model.GetStyleIdx()) << "the same style again";
    // The font follows the same rule.
    const int fonts = sheet.GetCount();
    epDlgParaStyle sized(&sheet, &model, nullptr, nullptr);
    session.OnModal(IDD_PARASTYLE,
                    [&](HWND)
                    {
                        sized.OnChangeNotify(20482, 2000);
                        EXPECT_EQ(sized.GetFont()->m_nHeight, 2000);
                        sized.OnChangeNotify(20482, sheet.GetStyleObj(0)->m_nHeight);
                        EXPECT_EQ(sized.GetWorkingModel().m_wFont, 0);
                        session.Click(IDOK);
                    });
    EXPECT_EQ(sized.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetCount(), fonts + 1);
}

// The type list moves a body style to the exam page as a question head of that page; the
// paragraph list then makes a choice paragraph, whose alignments are disabled.
TEST_F(ParaStyleDialog, TypeAndParagraphListsChangeTheWord)
{
    const esParaModel model = Model(0, 0, 0);
    epDlgParaStyle dialog(&sheet, &model, nullptr, nullptr);
    session.OnModal(IDD_PARASTYLE,
                    [&](HWND)
                    {
                        Choose(IDC_PS_TYPE, 3);
                        const ESCOMPOS& w = dialog.GetWorkingModel().GetCompos();
                        EXPECT_EQ(w.position(), 3);
                        EXPECT_EQ(w.genre(), 15);
                        EXPECT_EQ(w.examhead(), 2);
                        EXPECT_EQ(w.exambit(), 1);
                        EXPECT_EQ((int)SendMessageW(Control(IDC_PS_GENRE), CB_GETCOUNT, 0, 0), 6);
                        Choose(IDC_PS_GENRE, 2);
                        EXPECT_EQ(dialog.GetWorkingModel().GetCompos().genre(), 12);
                        EXPECT_FALSE(State(dialog, EP_PS_ALIGN_FIRST).first);
                        EXPECT_FALSE(IsWindowEnabled(Control(IDC_PS_NEXT))) << "only titles have a next type";
                        Choose(IDC_PS_TYPE, 1);
                        EXPECT_EQ(dialog.GetWorkingModel().GetCompos().genre(), 2);
                        EXPECT_TRUE(IsWindowEnabled(Control(IDC_PS_NEXT)));
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetWorkingModel().GetCompos().position(), 1);
    EXPECT_EQ(dialog.GetWorkingModel().GetCompos().columns(), 0);
}

// The dialog on a hanging title; the picture goes to build/test-output/dialogs/para-style.png.
TEST_F(ParaStyleDialog, Picture)
{
    paratest::DocumentColours colours;
    const esParaModel model = Model(2, 2, 1, 0, -200, true);
    epDlgParaStyle dialog(&sheet, &model, nullptr, nullptr);
    session.OnModal(IDD_PARASTYLE,
                    [&](HWND d)
                    {
                        ui::Image shot = paratest::KeptShot(session, d, "para-style.png");
                        ASSERT_TRUE(shot.valid());
                        EXPECT_TRUE(dialog.GetPreview().GetPreview().HasSample());
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace
