// A new user puts a chemical structure in the text with its key (Alt+X): the dialog asks for two
// atoms joined by a double bond; the diagram stands at the caret, the user types C and O into
// its atoms, the bond's two strokes ink the page between them, and Ctrl+Z takes it all away.
#include "app/tests/scenarios/scenario.h"

#include <vector>

#include "app/dialogs/function/epdlghxx.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/text/esequbox.h"

using scenario::Scenario;

namespace
{
esTmplChem* FirstChem(epDoc* doc)
{
    esTmplChem* found = nullptr;
    if (!doc || !doc->GetDocument()) return nullptr;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* p)
        {
            for (int i = 0; p && i < p->length() && !found; i++)
                if (esChrObj* obj = p->GetChrObj(i); obj && obj->isKindOf(esTmplChem::ID()))
                    found = static_cast<esTmplChem*>(obj);
            return 1;
        },
        0);
    return found;
}
} // namespace

TEST_F(Scenario, ChemicalStructure)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const RECT area = ViewOnFrame();
    const int before = InkIn(Shot("empty"), area).dark;
    session.OnModal(IDD_CHEMSTRUCTURE,
                    [&](HWND)
                    {
                        session.Edit(IDC_CHEM_ATOMS).Type(u"2");
                        session.Click(IDC_CHEM_BOND + 1);
                        session.Click(IDOK);
                    });
    // The command's shown key.
    Key('X', ui::kAlt);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    esTmplChem* chem = FirstChem(doc);
    ASSERT_NE(chem, nullptr) << "no chemical structure at the caret";
    EXPECT_EQ(chem->GetCells(), (std::vector<WORD>{0x0000, 0x0102, 0x0200}));
    Type(u"C");
    Key(VK_RIGHT);
    Type(u"O");
    session.PumpUntilIdle();
    ASSERT_EQ(chem->GetRecords().size(), 4u) << "the double bond has two strokes";
    const int drawn = InkIn(Shot("chemistry"), area).dark;
    EXPECT_GT(drawn, before) << "the structure is not on the page";
    Key('Z', ui::kCtrl);
    Key('Z', ui::kCtrl);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(FirstChem(doc), nullptr) << "undo left the structure";
}
