// A new user puts a chemical structure in the text with its key (Alt+X): two atoms clicked on
// the dialog's grid, joined by a double bond; the diagram stands at the caret, the user types C and O into
// its atoms, the bond's two strokes ink the page between them, and Ctrl+Z takes it all away.
// Then the formula tab's electron transfer button: a layout with both bridges, whose arrows ink
// the page; and its mapping frame button: three columns, the third added by a click in the
// preview; and its electron formula button: an atom joined to the centre by a dot; each taken
// back with Ctrl+Z.
#include "app/tests/scenarios/scenario.h"

#include <vector>

#include "app/dialogs/function/epdlgdzs.h"
#include "app/dialogs/function/epdlgdzzy.h"
#include "app/dialogs/function/epdlghxx.h"
#include "app/dialogs/function/epdlgmappg.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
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
constexpr UINT kElectronTransfer = epcmd::kChemicalStructure + 2, kElectronFormula = epcmd::kChemicalStructure + 4,
               kMappingFrame = epcmd::kChemicalStructure + 5;
} // namespace

TEST_F(Scenario, ChemicalStructure)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    const RECT area = ViewOnFrame();
    const int before = InkIn(Shot("empty"), area).dark;
    session.OnModal(IDD_CHEMSTRUCTURE,
                    [&](HWND dialog)
                    {
                        // Two atoms on the grid's row 6 and two clicks on the bond between them.
                        auto* d = dynamic_cast<epDlgHxx*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(d, nullptr);
                        const RECT a = d->GetArea();
                        const POINT o = d->Origin();
                        const int s = d->CellSize();
                        for (int col : {6, 8, 7, 7})
                        {
                            session.Click(dialog, POINT{a.left + o.x + col * s + s / 2, a.top + o.y + 6 * s + s / 2});
                            session.Advance(600);
                        }
                        EXPECT_EQ(d->Cell(6, 7), 2) << "not a double bond";
                        session.Click(IDOK);
                    });
    // The command's shown key.
    Key('X', ui::kAlt);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    esTmplChem* chem = scenario::FirstInText<esTmplChem>(doc);
    ASSERT_NE(chem, nullptr) << "no chemical structure at the caret";
    EXPECT_EQ(chem->GetCells(), (std::vector<WORD>{0x0001, 0x0102, 0x0201}));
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
    EXPECT_EQ(scenario::FirstInText<esTmplChem>(doc), nullptr) << "undo left the structure";

    // The formula tab's Chemistry button opens its row of buttons in place; the command's
    // own button is clicked there.
    auto chooseFromChemistry = [&](UINT command)
    {
        ShowMainToolPage(eptabs::kTabFormula);
        if (!ReachableMainToolButton(command)) ClickMainToolButton(epcmd::kChemistry);
        session.PumpUntilIdle();
        ASSERT_NE(ReachableMainToolButton(command), nullptr) << "the chemistry row shows " << command;
        ASSERT_TRUE(ClickMainToolButton(command));
        session.PumpUntilIdle();
    };
    // The electron transfer from the formula tab's chemistry row: style 4 (bridges above
    // and below), OK.
    session.OnModal(IDD_ELECTRONTRANSFER,
                    [&](HWND dialog)
                    {
                        // The style grid's fifth picture.
                        HWND grid = ::GetDlgItem(dialog, IDC_DZZY_STYLE);
                        auto* styles = dynamic_cast<epWndButtons*>(CWnd::FromHandlePermanent(grid));
                        ASSERT_NE(styles, nullptr);
                        session.Click(grid, scenario::Centre(styles->GetButtonRect(4)));
                        session.Advance(1000);
                        EXPECT_EQ(styles->GetCurSel(), 4);
                        session.Click(IDOK);
                    });
    chooseFromChemistry(kElectronTransfer);
    session.ExpectModalsDone();
    esTmplChem* transfer = scenario::FirstInText<esTmplChem>(doc);
    ASSERT_NE(transfer, nullptr) << "no electron transfer at the caret";
    EXPECT_EQ(transfer->GetStyle(), 0x3210);
    ASSERT_EQ(transfer->GetRecords().size(), 8u) << "both bridges are laid out";
    EXPECT_GT(InkIn(Shot("electron-transfer"), area).dark, before) << "the bridges are not on the page";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(scenario::FirstInText<esTmplChem>(doc), nullptr) << "undo left the electron transfer";

    // The mapping frame: a click on the third column's slot in the preview, OK.
    session.OnModal(IDD_MAPPINGFRAME,
                    [&](HWND dialog)
                    {
                        RECT preview{};
                        ::GetWindowRect(::GetDlgItem(dialog, IDC_MAPPG_AREA), &preview);
                        ::MapWindowPoints(nullptr, dialog, (POINT*)&preview, 2);
                        const int w = preview.right - preview.left, h = preview.bottom - preview.top;
                        const int g = (w - 5 * 20) / 6;
                        session.Click(dialog, POINT{preview.left + g + 4 * (20 + g) + 10, preview.top + h / 3 + 2});
                        session.Click(IDOK);
                    });
    chooseFromChemistry(kMappingFrame);
    session.ExpectModalsDone();
    esTmplChem* mapping = scenario::FirstInText<esTmplChem>(doc);
    ASSERT_NE(mapping, nullptr) << "no mapping frame at the caret";
    EXPECT_EQ(mapping->GetBoxCount(), 3) << "three columns";
    EXPECT_GT(InkIn(Shot("mapping-frame"), area).dark, before) << "the frames are not on the page";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(scenario::FirstInText<esTmplChem>(doc), nullptr) << "undo left the mapping frame";

    // The electron formula from the same row: an atom right of the centre and a dot in the gap
    // between them, OK.
    session.OnModal(IDD_ELECTRONFORMULA,
                    [&](HWND dialog)
                    {
                        auto* d = dynamic_cast<epDlgDzs*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(d, nullptr);
                        const RECT a = d->GetArea();
                        const int u = d->Unit(), w = a.right - a.left, h = a.bottom - a.top;
                        const POINT atom{a.left + (w - 13 * u) / 2 + 2 * u * 4 + u / 2, a.top + (h - 9 * u) / 2 + 2 * u * 2 + u / 2};
                        session.Click(dialog, atom);
                        session.Advance(600);
                        session.Click(dialog, POINT{atom.x - u, atom.y});
                        session.Advance(600);
                        EXPECT_EQ(d->Cell(2, 4), epDlgDzs::kAtom | 0x10) << "the atom and its mark";
                        session.Click(IDOK);
                    });
    chooseFromChemistry(kElectronFormula);
    session.ExpectModalsDone();
    esTmplChem* dots = scenario::FirstInText<esTmplChem>(doc);
    ASSERT_NE(dots, nullptr) << "no electron formula at the caret";
    EXPECT_EQ(dots->GetStyle(), 0x5012);
    EXPECT_EQ(dots->GetBoxCount(), 2) << "two atoms to type into";
    EXPECT_GT(InkIn(Shot("electron-formula"), area).dark, before) << "the electron formula is not on the page";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(scenario::FirstInText<esTmplChem>(doc), nullptr) << "undo left the electron formula";
}
