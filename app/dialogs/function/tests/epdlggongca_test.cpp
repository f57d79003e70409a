// The geometric tolerance dialog scripted through its window: the row commands and what they
// enable, edits going straight into the shared frame context (Cancel keeps them), the frame's
// own controls emptied by ">>", the codes OK gives, and the preview's pixels.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/dialogs/function/epdlggongca.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/segments/esdiffer.h"
#include "document/segments/esdimseg_tolerance.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class ToleranceDialog : public ::testing::Test
{
protected:
    ToleranceDialog() : saved(esSegTolerance::m_createinfo), guide(epDlgGongCa::m_bGuideLine)
    {
        esSegTolerance::m_createinfo.Clear();
    }
    ~ToleranceDialog() override
    {
        esSegTolerance::m_createinfo = saved;
        epDlgGongCa::m_bGuideLine = guide;
    }
    static esDifferContext& Context() { return esSegTolerance::m_createinfo; }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
    static std::u16string Text(HWND dialog, int id) { return paratest::Text(::GetDlgItem(dialog, id)); }
    static int Selected(HWND dialog, int id) { return (int)::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0); }
    // A choice from a drop-down list, as the list tells its dialog.
    void Choose(HWND dialog, int id, int index) { paratest::ChooseEntry(session, ::GetDlgItem(dialog, id), index); }
    void Press(int id)
    {
        session.Click(id);
        session.Advance(1000);
    }
    void PickSign(HWND dialog, const epDlgGongCa& d, int cell)
    {
        const RECT r = d.Grid().GetButtonRect(cell);
        session.Click(::GetDlgItem(dialog, IDC_TOL_GRID), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        session.Advance(1000);
    }
    void Type(int id, const std::u16string& text)
    {
        session.Edit(id).Type(text);
        session.PumpUntilIdle();
    }

    esDifferContext saved;
    BOOL guide;
    funtest::TableHelper strings;
    funtest::DocumentScheme scheme;
    funtest::ProgramPictures pictures;
    ui::Session session;
    funtest::OwnerWindow owner;
};

const int kRowControls[] = {IDC_TOL1_PREFIX, IDC_TOL1_VALUE, IDC_TOL1_COND, IDC_TOL2_PREFIX, IDC_TOL2_VALUE, IDC_TOL2_COND,
                            IDC_DATUM1,      IDC_DATUM1_COND, IDC_DATUM2,   IDC_DATUM2_COND, IDC_DATUM3,     IDC_DATUM3_COND,
                            IDC_TOL_GRID};
} // namespace

// Rows are added up to three (the command itself refuses a fourth), deleted with the following
// rows moving up, walked with << and >>; the row number and the enabling follow, and with no
// row left every row control is off and empty. Reset always leaves one empty row 1.
TEST_F(ToleranceDialog, RowCommandsKeepTheRowsPackedAndEnableWhatApplies)
{
    epDlgGongCa d(&owner);
    session.OnModal(IDD_TOLERANCE, [&](HWND dialog) {
        struct Step
        {
            int press; // 0: none
            const char16_t* number;
            int rows;
            bool back, next, add, remove;
        };
        const Step steps[] = {
            {0, u"1", 1, false, false, true, true},
            {IDC_TOL_ADD, u"2", 2, true, false, true, true},
            {IDC_TOL_ADD, u"3", 3, true, false, false, true},
            {IDC_TOL_BACK, u"2", 3, true, true, false, true},
            {IDC_TOL_BACK, u"1", 3, false, true, false, true},
            {IDC_TOL_NEXT, u"2", 3, true, true, false, true},
            // Deleting row 2 moves row 3 up into its place.
            {IDC_TOL_DELETE, u"2", 2, true, false, true, true},
            // Nothing left at index 1: the active row drops to 1.
            {IDC_TOL_DELETE, u"1", 1, false, false, true, true},
            {IDC_TOL_DELETE, u"0", 0, false, false, true, false},
            {IDC_TOL_RESET, u"1", 1, false, false, true, true},
        };
        for (const Step& s : steps)
        {
            if (s.press) Press(s.press);
            EXPECT_EQ(s.number, Text(dialog, IDC_TOL_ROWNUM)) << s.press;
            EXPECT_EQ(s.rows, Context().GetCount()) << s.press;
            EXPECT_EQ(s.back, Enabled(dialog, IDC_TOL_BACK)) << s.press;
            EXPECT_EQ(s.next, Enabled(dialog, IDC_TOL_NEXT)) << s.press;
            EXPECT_EQ(s.add, Enabled(dialog, IDC_TOL_ADD)) << s.press;
            EXPECT_EQ(s.remove, Enabled(dialog, IDC_TOL_DELETE)) << s.press;
            for (int id : kRowControls) EXPECT_EQ(s.rows > 0, Enabled(dialog, id)) << s.press << " control " << id;
            // The frame's own controls never go off.
            EXPECT_TRUE(Enabled(dialog, IDC_TOL_HEIGHT) && Enabled(dialog, IDC_TOL_ZONE) && Enabled(dialog, IDC_TOL_IDENT));
        }
        // With three rows the add command itself refuses a fourth.
        Press(IDC_TOL_ADD);
        Press(IDC_TOL_ADD);
        ASSERT_EQ(3, Context().GetCount());
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_TOL_ADD, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, IDC_TOL_ADD));
        session.PumpUntilIdle();
        EXPECT_EQ(3, Context().GetCount());
        EXPECT_EQ(2, Context().GetActiveIndex());
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, d.DoModal());
    session.ExpectModalsDone();
}

// Every edit of a row control goes into the active row, the frame controls into the context,
// and the grid's cell into the sign (cell 14: none); the preview frame is rebuilt from it. Cancel
// undoes nothing: the next opening shows the same values.
TEST_F(ToleranceDialog, EditsGoStraightIntoTheSharedContextAndCancelKeepsThem)
{
    epDlgGongCa d(&owner);
    session.OnModal(IDD_TOLERANCE, [&](HWND dialog) {
        EXPECT_EQ(epDlgGongCa::kNoSign, d.Grid().GetCurSel()) << "an empty row has no sign";
        Type(IDC_TOL1_VALUE, u"0.02");
        Choose(dialog, IDC_TOL1_PREFIX, 1);
        Choose(dialog, IDC_TOL1_COND, 1);
        Type(IDC_DATUM1, u"A");
        Choose(dialog, IDC_DATUM3_COND, 2);
        PickSign(dialog, d, 0);
        Type(IDC_TOL_HEIGHT, u"10");
        Type(IDC_TOL_IDENT, u"B");
        Choose(dialog, IDC_TOL_ZONE, 1);
        const esDiffer* row = Context().GetActiveGc();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(u"0.02", std::u16string(row->m_strTol1.GetString()));
        EXPECT_EQ(1, row->m_nDia1);
        EXPECT_EQ(1, row->m_nMod1);
        EXPECT_EQ(u"A", std::u16string(row->m_strDatum[0].GetString()));
        EXPECT_EQ(2, row->m_nDatumMod[2]);
        EXPECT_EQ(1, row->m_nType);
        EXPECT_EQ(u"10", std::u16string(Context().m_strOther.GetString()));
        EXPECT_EQ(u"B", std::u16string(Context().m_strIdent.GetString()));
        EXPECT_EQ(1, Context().m_bProjected);
        // The preview: one row with the position sign, then the height and the identifier.
        ASSERT_NE(d.GetPreview(), nullptr);
        EXPECT_EQ(1, d.GetPreview()->GetFlags() & 0xF);
        EXPECT_EQ(3, d.GetPreview()->GetLableCount());
        // The last cell stores no sign.
        PickSign(dialog, d, epDlgGongCa::kNoSign);
        EXPECT_EQ(0, Context().GetActiveGc()->m_nType);
        EXPECT_EQ(0, d.GetPreview()->GetFlags() & 0xF);
        PickSign(dialog, d, 4);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, d.DoModal());
    session.ExpectModalsDone();
    EXPECT_EQ(5, Context().GetActiveGc()->m_nType);

    epDlgGongCa again(&owner);
    session.OnModal(IDD_TOLERANCE, [&](HWND dialog) {
        EXPECT_EQ(4, again.Grid().GetCurSel());
        EXPECT_EQ(u"0.02", Text(dialog, IDC_TOL1_VALUE));
        EXPECT_EQ(1, Selected(dialog, IDC_TOL1_PREFIX));
        EXPECT_EQ(1, Selected(dialog, IDC_TOL1_COND));
        EXPECT_EQ(u"A", Text(dialog, IDC_DATUM1));
        EXPECT_EQ(2, Selected(dialog, IDC_DATUM3_COND));
        EXPECT_EQ(u"10", Text(dialog, IDC_TOL_HEIGHT));
        EXPECT_EQ(u"B", Text(dialog, IDC_TOL_IDENT));
        EXPECT_EQ(1, Selected(dialog, IDC_TOL_ZONE));
        session.Click(IDCANCEL);
    });
    again.DoModal();
    session.ExpectModalsDone();
}

// Each row shows its own fields when walked to; ">>" also empties the height and identifier and
// resets the zone, while the context keeps the frame's values until those controls change.
TEST_F(ToleranceDialog, WalkingTheRowsLoadsEachAndNextEmptiesTheFrameControls)
{
    epDlgGongCa d(&owner);
    session.OnModal(IDD_TOLERANCE, [&](HWND dialog) {
        Type(IDC_TOL1_VALUE, u"0.02");
        Type(IDC_TOL_HEIGHT, u"10");
        Choose(dialog, IDC_TOL_ZONE, 1);
        Press(IDC_TOL_ADD);
        EXPECT_EQ(u"", Text(dialog, IDC_TOL1_VALUE)) << "a new row starts empty";
        Type(IDC_TOL1_VALUE, u"0.05");
        PickSign(dialog, d, 9);
        Press(IDC_TOL_BACK);
        EXPECT_EQ(u"0.02", Text(dialog, IDC_TOL1_VALUE));
        EXPECT_EQ(epDlgGongCa::kNoSign, d.Grid().GetCurSel());
        EXPECT_EQ(u"10", Text(dialog, IDC_TOL_HEIGHT)) << "<< keeps the frame controls";
        Press(IDC_TOL_NEXT);
        EXPECT_EQ(u"0.05", Text(dialog, IDC_TOL1_VALUE));
        EXPECT_EQ(9, d.Grid().GetCurSel());
        EXPECT_EQ(u"", Text(dialog, IDC_TOL_HEIGHT));
        EXPECT_EQ(0, Selected(dialog, IDC_TOL_ZONE));
        EXPECT_EQ(u"10", std::u16string(Context().m_strOther.GetString()));
        EXPECT_EQ(1, Context().m_bProjected);
        // The rows kept their own values through the walk.
        EXPECT_EQ(u"0.02", std::u16string(Context().GetRow(0)->m_strTol1.GetString()));
        EXPECT_EQ(u"0.05", std::u16string(Context().GetRow(1)->m_strTol1.GetString()));
        EXPECT_EQ(0, Context().GetRow(0)->m_nType);
        EXPECT_EQ(10, Context().GetRow(1)->m_nType);
        // Reset empties the frame too, and the controls show it.
        Press(IDC_TOL_RESET);
        EXPECT_EQ(1, Context().GetCount());
        EXPECT_EQ(u"", Text(dialog, IDC_TOL1_VALUE));
        EXPECT_TRUE(Context().m_strOther.IsEmpty());
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}

// OK gives 0x8901 with "Guide line" checked, 0x8900 without; the choice opens again next time,
// and Cancel leaves it as it was.
TEST_F(ToleranceDialog, OkGivesTheCodeAndTheGuideLineChoiceLasts)
{
    epDlgGongCa::m_bGuideLine = TRUE;
    const struct
    {
        int button;
        UINT check;
        WORD code;
        BOOL after;
    } cases[] = {
        {IDOK, BST_CHECKED, 0x8901, TRUE},
        {IDOK, BST_UNCHECKED, 0x8900, FALSE},
        {IDCANCEL, BST_CHECKED, 0, FALSE},
        {IDOK, BST_CHECKED, 0x8901, TRUE},
    };
    BOOL shown = TRUE;
    for (const auto& c : cases)
    {
        epDlgGongCa d(&owner);
        session.OnModal(IDD_TOLERANCE, [&](HWND dialog) {
            EXPECT_EQ(shown ? (UINT)BST_CHECKED : (UINT)BST_UNCHECKED, ::IsDlgButtonChecked(dialog, IDC_TOL_GUIDE));
            ::CheckDlgButton(dialog, IDC_TOL_GUIDE, c.check);
            session.Click(c.button);
        });
        EXPECT_EQ(c.button, d.DoModal());
        session.ExpectModalsDone();
        EXPECT_EQ(c.code, d.GetCode());
        EXPECT_EQ(c.after, epDlgGongCa::m_bGuideLine);
        shown = c.after;
    }
}

// The preview draws the frame 15 pixels from the area's left edge, centred in height, at a scale
// of at least 60 units a pixel: the frame's left edge and the sign cell's edge show in ink.
// The picture goes to build/test-output/dialogs/tolerance.png.
TEST_F(ToleranceDialog, ThePreviewDrawsTheFrameFromTheLeftOfItsArea)
{
    Context().GetActiveGc()->m_nType = 1;
    Context().GetActiveGc()->m_strTol1 = zwstr(u"0.02");
    Context().GetActiveGc()->m_strDatum[0] = zwstr(u"A");
    epDlgGongCa d(&owner);
    session.OnModal(IDD_TOLERANCE, [&](HWND dialog) {
        const funtest::DialogShot snap = funtest::SnapDialog(session, dialog, "tolerance.png");
        const ui::Image& shot = snap.shot;
        ASSERT_TRUE(shot.valid());
        const POINT frame = snap.client;
        const esSegTolerance* p = d.GetPreview();
        ASSERT_NE(p, nullptr);
        const int s = d.PreviewScale();
        EXPECT_GE(s, 60);
        const RECT area = d.PreviewArea();
        const POINT o = d.PreviewOrigin();
        EXPECT_EQ(15, o.x);
        auto dark = [&](int x, int y) {
            const int sx = frame.x + area.left + x, sy = frame.y + area.top + y;
            int n = 0;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                {
                    const DWORD px = shot.Pixel(sx + dx, sy + dy);
                    n += ((px >> 16) & 0xFF) < 170 && ((px >> 8) & 0xFF) < 170 && (px & 0xFF) < 170;
                }
            return n;
        };
        const int midY = o.y + (p->GetTop() + p->GetRowBottom(0)) / 2 / s;
        EXPECT_GT(dark(o.x + p->GetLeft() / s, midY), 0) << "the frame's left edge";
        EXPECT_GT(dark(o.x + p->GetSymRight() / s, midY), 0) << "the sign cell's edge";
        // Nothing between the area's border and the frame.
        EXPECT_EQ(0, dark(o.x - 8, midY));
        // Centred in height: as much room above the frame as below it.
        const int top = o.y + p->GetTop() / s, bottom = o.y + p->GetRowBottom(0) / s;
        const int H = area.bottom - area.top;
        EXPECT_LE(std::abs(top - (H - bottom)), 3) << top << " " << bottom << " of " << H;
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}
