// A teacher collects the answers of a paper: two questions typed, each marked up (F9) with its
// answer line marked (F10); in the empty paragraph at the end the Insert tab's answers button,
// with the range dialog's OK, puts the two answers there, each led by its question's number
// drawn in front of it. Ctrl+Z gives the empty paragraph back.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/exam/epdlginseranswer.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"

using scenario::Scenario;

namespace
{
const std::u16string kTexts[] = {u"What is two plus two?", u"Four.", u"What is three plus three?", u"Six."};

std::u16string Shown(const zwstr& text)
{
    return std::u16string(text.GetString(), (size_t)text.GetLength());
}

std::u16string TextOf(const esPara* para)
{
    std::u16string text;
    for (int i = 0; i < para->length(); ++i)
        text += (char16_t)para->GetAt(i);
    return text;
}
} // namespace

TEST_F(Scenario, AnswerSheet)
{
    ASSERT_TRUE(Start());
    FillScreenByCaption();
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    for (const std::u16string& text : kTexts)
    {
        Type(text);
        Key(VK_RETURN);
    }
    session.Advance(1000);
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 5u);

    // Each question with its answer line: F9 over both lines, F10 on the answer.
    for (int q = 0; q < 2; ++q)
    {
        Key(VK_HOME, ui::kCtrl);
        for (int i = 0; i < 2 * q; ++i)
            Key(VK_DOWN);
        Key(VK_DOWN, ui::kShift);
        Key(VK_F9);
        session.Advance(500);
        Key(VK_END);
        session.Advance(500);
        Key(VK_F10);
        session.Advance(500);
    }
    paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 5u);
    std::u16string numbers[2];
    for (int q = 0; q < 2; ++q)
    {
        ASSERT_TRUE(paras[(size_t)(2 * q)]->IsQueHead()) << q;
        ASSERT_EQ(paras[(size_t)(2 * q + 1)]->GetNature(), 9) << q << ": the answer line is marked";
        const esBullet* number = paras[(size_t)(2 * q)]->GetBullet();
        ASSERT_NE(number, nullptr) << q << ": the question shows its number";
        numbers[q] = Shown(number->GetString());
    }
    ASSERT_NE(numbers[0], numbers[1]);

    // The empty paragraph at the end takes the answers.
    Key(VK_END, ui::kCtrl);
    session.Advance(500);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    session.OnModal(IDD_INSERANSWER, [&](HWND) { session.Click(IDOK); });
    SendUnlessClicked(ClickMainToolButton(epcmd::kAnswersAndExplanations), epcmd::kAnswersAndExplanations);
    session.ExpectModalsDone();
    session.Advance(1000);
    paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 6u) << "two answers in place of the empty paragraph";
    const ui::Image shot = Shot("answer-sheet");
    ASSERT_TRUE(shot.valid());
    for (int q = 0; q < 2; ++q)
    {
        esPara* answer = paras[(size_t)(4 + q)];
        EXPECT_EQ(TextOf(answer), kTexts[2 * q + 1]) << q;
        const esLineHead* head = answer->GetLineHead();
        const esBultStyle* tag = head ? head->GetTagStyle() : nullptr;
        ASSERT_NE(tag, nullptr) << q << ": the answer is led by a tag";
        EXPECT_EQ(Shown(tag->m_strPrefix), numbers[q]) << q << ": its question's number";
        // The number is drawn in front of the answer's first character.
        const RECT row = LineOnFrame(answer);
        ASSERT_GT(row.right - row.left, 0) << q;
        const POINT first = ClientAtChar(ActiveDocView(), answer, 0);
        // The tag stands in front of the row's text, within three line heights.
        RECT front = row;
        front.right = ViewOnFrame().left + first.x - 2;
        front.left = std::max<LONG>(ViewOnFrame().left, front.right - 3 * (row.bottom - row.top));
        ASSERT_GT(front.right, front.left) << q << ": room before the text";
        EXPECT_GT(InkIn(shot, front).dark, 0) << q << ": the number shows before the answer";
    }

    // Ctrl+Z: the empty paragraph again.
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 5u);
    EXPECT_EQ(paras.back()->length(), 0);

    for (int i = 0; i < 6; ++i)
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
