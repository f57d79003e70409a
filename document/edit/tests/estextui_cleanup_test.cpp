// The Tools tab's empty-line clean-up on the controller: only the selected empty lines go, in
// the mode's sense, as one undo step that restores the stored text.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

TEST(EmptyLineCleanup, SelectedEmptyLinesGoByModeAsOneStep)
{
    const struct
    {
        int mode;
        std::vector<std::u16string> after;
        UINT removed;
    } cases[] = {
        {0, {u"a", u"b", u"", u"c"}, 2},
        // Only a line behind another empty line.
        {1, {u"a", u"", u"b", u"", u"c"}, 1},
    };
    for (const auto& c : cases)
    {
        edittest::WritingDoc doc;
        edittest::TextTable body(ES_TYPE_TOP_TABLE, {u"a", u"", u"", u"b", u"", u"c"});
        doc.GetStyleSheet()->CheckMakeFont0();
        body.SetParent(doc.get_ppl());
        for (int i = 0; i < body.Count(); i++) body.Para(i)->SetCompos(0x80);
        esTextUI ui(doc.GetStyleSheet());
        ui.SetTextUI(&body);
        const std::vector<std::u16string> before = body.Lines();

        // Without a selection nothing is looked at.
        ui.CancelSel(ePos(body.Para(1), 0, ES_TRIM_NORMAL));
        EXPECT_EQ(ui.DeleteEmptyLines(c.mode), 0u);
        // The selection ends in the fifth line: the last empty line stays.
        ui.GetSelector()->Select(ePos(body.Para(0), 0, ES_TRIM_NORMAL), ePos(body.Para(3), 1, ES_TRIM_NORMAL), 0);
        ASSERT_NE(doc.OnBeginModify(4), nullptr);
        EXPECT_EQ(ui.DeleteEmptyLines(c.mode), c.removed) << c.mode;
        doc.OnEndModify(0, 0);
        EXPECT_EQ(body.Lines(), c.after) << c.mode;
        EXPECT_NE(ui.caret().Owner(), nullptr);
        EXPECT_EQ(ui.GetSelState(), 0);

        ASSERT_EQ(doc.OnUnset(1), 1) << c.mode;
        EXPECT_EQ(body.Lines(), before) << c.mode;
        ui.SetTextUI(nullptr);
    }
}
