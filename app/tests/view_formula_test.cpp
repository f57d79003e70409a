// The document view's formula-template commands: the code table, and a command reaching the
// text at the caret as one undo step through the agent.
#include <gtest/gtest.h>

#include "app/dialogs/function/epdlgmatrixex.h"

#include <vector>

#include "app/tests/bodyview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/formula/estemplates.h"
#include "document/text/esequbox.h"
#include "platform/testing/uidriver.h"

namespace
{
class FormulaView : public viewtest::BodyView
{
};
} // namespace

// Each row is a command and the code its template is made from: the object's type code in the
// high byte, its template word below. Ids of the ranges without a template give 0.
TEST(FormulaTemplateTable, CommandsGiveTheirFormulaCodes)
{
    struct Case
    {
        UINT id;
        DWORD code;
    } cases[] = {
        {34251, 0x10000000}, {33683, 0x11000000}, {33682, 0x11000003}, {33680, 0x12000301}, {33681, 0x12000302},
        {33689, 0x13000000}, {33625, 0x13001191}, {33647, 0x13B02BAA}, {33841, 0x14001001}, {33868, 0x14007001},
        {33790, 0x15000100}, {33699, 0x16000041}, {34198, 0x160002D3}, {33877, 0x17001122}, {33722, 0x19000383},
        {33776, 0x190088C2}, {33671, 0x1A000001}, {33692, 0x1B000012}, {33696, 0x1B000072}, {33697, 0x1B000053},
        {34255, 0x1C001011}, {34276, 0x1D004001}, {34280, 0x21000102}, {34297, 0x21000109}, {34230, 0x22000000},
        {33832, 0x2500F09E}, {34250, 0x26000000}, {34252, 0x26003000}, {33665, 0x3000003A}, {33674, 0x300080FE},
        // Without a template.
        {33675, 0}, {33679, 0}, {33698, 0}, {33717, 0}, {33745, 0}, {33789, 0}, {33869, 0}, {34248, 0},
        {34249, 0}, {34253, 0}, {34279, 0}, {34289, 0}, {33624, 0}, {34299, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(epDocView::GetTemplateCode(c.id), c.code) << c.id;
    int codes = 0;
    for (UINT id = 33600; id < 34400; id++) codes += epDocView::GetTemplateCode(id) != 0;
    EXPECT_EQ(codes, 286);
    // The dialog commands insert nothing themselves.
    for (UINT id : {33884u, 33885u, 33886u, 34273u, 34274u, 34275u, 34277u, 34278u})
    {
        EXPECT_TRUE(epDocView::IsTemplateDialog(id)) << id;
        EXPECT_EQ(epDocView::GetTemplateCode(id), 0u) << id;
    }
}

// The palette's command goes through the view's map to the agent: the template stands at the
// caret, the caret in its first box, and the insertion is one undo step.
TEST_F(FormulaView, ATemplateCommandInsertsItsObjectAtTheCaret)
{
    esTextUI* ui = EditBody();
    esUndo* history = doc->get_ppl()->GetUndoObj();
    const int stepsBefore = history ? history->GetCount() : 0;
    view->SendMessage(WM_COMMAND, 33692, 0);
    esPara* para = body.First();
    ASSERT_EQ(para->length(), 4);
    esChrObj* obj = para->GetChrObj(3);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->isKindOf(esTmplArith::ID()));
    EXPECT_EQ(static_cast<esTmplArith*>(obj)->GetArithKind(), ES_ARITH_ADD);
    EXPECT_EQ(ui->caret().Owner(), static_cast<esTextItem*>(obj)->box(0)->GetFirst());
    if (history)
    {
        EXPECT_EQ(history->GetCount(), stepsBefore + 1);
    }

    // An id of the range without a template, and a dialog id whose dialog is cancelled, change
    // nothing.
    view->SendMessage(WM_COMMAND, 33675, 0);
    session.OnModal(IDD_MATRIXEX, [&](HWND) { session.Click(IDCANCEL); });
    view->SendMessage(WM_COMMAND, 33884, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(para->length(), 4);
    EXPECT_EQ(view->InsertTemplateCode(33675, -1), 0);
}

// Without a text being edited there is nowhere to insert: nothing happens.
TEST_F(FormulaView, WithoutATextNothingIsInserted)
{
    EXPECT_EQ(view->InsertTemplateCode(33683, -1), 0);
    EXPECT_EQ(body.First()->length(), 3);
}
