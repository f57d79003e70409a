// The default animation item dialog: the type word decoded into the kind and sub-kind combos
// and encoded back, the new mode's level, what OK writes into the first film (the timing
// shifts of later films, the trigger words), the delay's limit, and the loading settings'
// kinds and masks. The item dialog is kept as test-output/slideshow/def-role.png.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <filesystem>

#include "app/slideshow/epanimatmanager.h"
#include "app/slideshow/epdlganimatsetting.h"
#include "app/slideshow/epdlgdefrole.h"
#include "app/slideshow/epdlgparaanisetting.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/core/esprop.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// A role of films at the given starts, each 20 frames long with one effect show at 0 for 10.
esRole* FilmRole(std::initializer_list<int> starts)
{
    // Returns an owning raw pointer: the caller either wraps it in a unique_ptr or gives it to an
    // esRoleItem. The films are added in the order of the starts, so GetFirstFilm() is the first
    // number in the list.
    esRole* role = esRole::Create(0x8000);
    for (int start : starts)
    {
        anFilm* film = new anFilm(start, 20);
        anEffect* effect = new anEffect;
        effect->ResetLength(10);
        film->Add(effect);
        role->AddFilm(film);
    }
    return role;
}

// A manager entry holding an item of the type over a role of films.
struct Entry
{
    explicit Entry(WORD type, std::initializer_list<int> starts = {5})
    {
        // Only editItem is filled. The entry belongs to no sheet or manager, and the dialog is
        // given it directly.
        entry.editItem = new esRoleItem(FilmRole(starts), u"comment", type, 0);
    }
    epAniItem entry;
};

int Selection(HWND dialog, int id)
{
    // CB_GETCURSEL gives CB_ERR, which is -1, when no row is selected; the tests use that to
    // recognise a type without an offered sub-kind.
    return (int)::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
}
} // namespace

TEST(DefRoleType, EveryKindAndSubKindEncodesAndDecodesBack)
{
    const int counts[6] = {7, 2, 5, 5, 5, 5};
    for (int kind = 0; kind < 6; kind++)
    {
        const WORD* strings = nullptr;
        EXPECT_EQ(epDlgDefRole::SubKindStrings(kind, &strings), counts[kind]);
        for (int sub = 0; sub < counts[kind]; sub++)
            for (int level : {-1, 0, 3})
            {
                // Kind 5 holds the object types, which carry no level, so it is encoded with -1
                // and left out of the level check below.
                const WORD type = epDlgDefRole::EncodeType(kind, sub, kind == 5 ? -1 : level);
                // -2 is neither a valid index nor the -1 that stands for none, so an output
                // DecodeType failed to set would be noticed.
                int k = -2, s = -2;
                epDlgDefRole::DecodeType(type, k, s);
                EXPECT_EQ(k, kind) << std::hex << type;
                EXPECT_EQ(s, sub) << std::hex << type;
                if (kind < 5 && level > 0)
                {
                    // The level sits in bits 8 to 11, the second hex digit: 0x2308 carries level
                    // field 3.
                    EXPECT_EQ((type >> 8) & 0xF, level);
                }
            }
    }
    // Sub-kinds the lists do not offer, and no kind at all.
    EXPECT_EQ(epDlgDefRole::EncodeType(1, -1, -1), 0x0000);
    // With sub-kind -1 the owner digit still follows the kind, and the low byte falls back to a
    // value of that kind: 0 for kind 1, 8 for kind 3 and 7 for kind 0.
    EXPECT_EQ(epDlgDefRole::EncodeType(3, -1, -1), 0x3008);
    EXPECT_EQ(epDlgDefRole::EncodeType(0, -1, -1), 0x1007);
    EXPECT_EQ(epDlgDefRole::EncodeType(-1, 0, -1), 0x0000);
    int k = 0, s = 0;
    // Owner 6 belongs to kind 1, whose list has rows 0 and 1, so sub-kind 2 is one past the end.
    // Likewise 0x300B decodes to 5 where kind 3 offers 0 to 4. Callers must expect a sub-kind the
    // combo cannot select.
    epDlgDefRole::DecodeType(0x600E, k, s);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(s, 2);
    epDlgDefRole::DecodeType(0x300B, k, s);
    EXPECT_EQ(k, 3);
    EXPECT_EQ(s, 5);
    epDlgDefRole::DecodeType(0x8011, k, s);
    EXPECT_EQ(k, -1) << "an object kind without a name";
}

TEST(DefRoleType, ANewDefaultOfLevelLIsStoredAsLevelFieldLPlusOne)
{
    // Only the level digit moves: 2 becomes 3 in 0x2208. Level 0 is left alone, since raising it
    // would turn a default for any level into one for a particular level, and the object type
    // 0x8080 is left alone too.
    EXPECT_EQ(epDlgDefRole::NewModeType(0x2208), 0x2308);
    EXPECT_EQ(epDlgDefRole::NewModeType(0x2008), 0x2008) << "no level stays any level";
    EXPECT_EQ(epDlgDefRole::NewModeType(0x8080), 0x8080);
    esRoleItem item(FilmRole({5}), u"", 0x2308, 0);
    const std::u16string text((const WCHAR*)epAnimatManager::Describe(&item));
    zwstr name;
    ESCOMPOS::GetParaTypeName(0x2308, name);
    EXPECT_EQ(text.substr(0, name.GetLength()), std::u16string((const WCHAR*)name));
    // The stored field is one above the level shown, so field 3 has to read as level 2 in the
    // description.
    EXPECT_NE(text.find(u"2"), std::u16string::npos) << testsupport::U8(text);
}

TEST(DefRoleValues, ALongerShowLengthensTheFirstFilmAndShiftsTheLaterOnes)
{
    std::unique_ptr<esRole> role(FilmRole({5, 40, 70}));
    epDefRoleValues v;
    ASSERT_EQ(v.Read(role.get()), 1);
    EXPECT_EQ(v.start, 5);
    EXPECT_EQ(v.length, 10);
    // The show grows from 10 to 15, so the first film grows by the same 5, from 20 to 25. Its
    // start moves by 3, from 5 to 8. The later films move by the sum of both, 40 to 48 and 70 to
    // 78, which keeps their gaps to the end of the first film.
    v.length += 5;
    v.start = 8;
    v.Apply(role.get());
    anFilm* first = role->GetFirstFilm();
    EXPECT_EQ(first->length(), 25);
    EXPECT_EQ(first->pos(), 8);
    EXPECT_EQ(first->GetFirstShow()->length(), 15);
    EXPECT_EQ(first->GetNextFilm()->pos(), 40 + 5 + 3);
    EXPECT_EQ(first->GetNextFilm()->GetNextFilm()->pos(), 70 + 5 + 3);
}

TEST(DefRoleValues, TheTriggerWordsFollowTheTriggerKind)
{
    std::unique_ptr<esRole> role(FilmRole({5, 30}));
    anFilm* first = role->GetFirstFilm();
    // A nonzero high word is planted in the later film so that its clearing by Apply can be seen.
    first->GetNextFilm()->m_stop.dwParam = 0x00770000;
    epDefRoleValues v;
    ASSERT_EQ(v.Read(role.get()), 1);
    v.triggerKind = 3;
    v.triggerParam = 42;
    v.delay = 7;
    v.runOutside = 1;
    v.batch = 1;
    v.start = 6; // only the start moves: the later film's parameter goes too
    v.Apply(role.get());
    EXPECT_EQ(first->m_stop.dwStop & 7, 3u);
    EXPECT_EQ(first->m_stop.dwParam >> 16, 0u) << "the first film stands in the shifted walk";
    // The delay takes bits 22 to 29 of the stop word, above the trigger kind in bits 0 to 2. Eight
    // bits could hold up to 255, so the limit of 200 is a rule of Apply and not of the field.
    EXPECT_EQ((first->m_stop.dwStop >> 22) & 0xFF, 7u);
    EXPECT_NE(first->m_stop.dwStop & (1u << 16), 0u);
    EXPECT_EQ((first->m_dwRepeat >> 19) & 3, 1u);
    EXPECT_EQ(first->GetNextFilm()->m_stop.dwParam >> 16, 0u);
    EXPECT_EQ(first->GetNextFilm()->pos(), 31);
    // The start still equals the film's position, so this second Apply shifts nothing. The refused
    // delay leaves the earlier 7 in place; it is not cut down to 200.
    v.delay = 201;
    v.Apply(role.get());
    EXPECT_EQ((first->m_stop.dwStop >> 22) & 0xFF, 7u) << "a delay above 200 is never stored";
}

TEST(DefRoleDialog, KindOneByteFourteenOpensWithoutASubKindAndOkWritesByteZero)
{
    ui::Session session;
    Entry e(0x600E);
    epDlgDefRole dialog(&e.entry, FALSE, nullptr);
    session.OnModal(IDD_DEF_ROLE, [&](HWND hwnd) {
        EXPECT_EQ(Selection(hwnd, IDC_DEFROLE_KIND), 1);
        EXPECT_EQ(Selection(hwnd, IDC_DEFROLE_SUBKIND), -1);
        std::filesystem::create_directories(testsupport::OutputDir() + "/slideshow");
        session.SurfaceSnapshot(hwnd).SavePng(testsupport::OutputDir() + "/slideshow/def-role.png");
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The mask leaves out the level digit. Owner 6 and byte 0x0E both come back as 0, so OK
    // without any edit still rewrites such a type to the plain form of kind 1.
    EXPECT_EQ(dialog.GetRoleType() & 0xF0FF, 0x0000);
    EXPECT_EQ(dialog.GetFlags(), 0);
    EXPECT_EQ(std::u16string((const WCHAR*)dialog.GetComment()), u"comment");
    // TakeRole passes ownership to the caller and leaves the dialog without a role, as the null
    // GetRole() shows, so the role is not deleted twice.
    std::unique_ptr<esRole> role(dialog.TakeRole());
    EXPECT_NE(role, nullptr);
    EXPECT_EQ(dialog.GetRole(), nullptr);
}

TEST(DefRoleDialog, ADelayAboveTwoHundredKeepsTheDialogOpen)
{
    ui::Session session;
    Entry e(0x2108);
    epDlgDefRole dialog(&e.entry, FALSE, nullptr);
    int stayed = 0;
    session.OnModal(IDD_DEF_ROLE, [&](HWND hwnd) {
        EXPECT_EQ(Selection(hwnd, IDC_DEFROLE_KIND), 2);
        EXPECT_EQ(Selection(hwnd, IDC_DEFROLE_SUBKIND), 1);
        EXPECT_EQ(Selection(hwnd, IDC_DEFROLE_LEVEL), 1) << "level field 1";
        ::SetDlgItemTextW(hwnd, IDC_DEFROLE_DELAY, u"201");
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
        // Must be read straight after the refused OK, since the next one, with the highest
        // accepted delay, closes the window. The result is kept in a variable and checked after
        // DoModal.
        stayed = ::IsWindow(hwnd) && ::IsWindowVisible(hwnd);
        ::SetDlgItemTextW(hwnd, IDC_DEFROLE_DELAY, u"200");
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    std::unique_ptr<esRole> role(dialog.TakeRole());
    EXPECT_EQ((role->GetFirstFilm()->m_stop.dwStop >> 22) & 0xFF, 200u);
    EXPECT_EQ(dialog.GetRoleType(), 0x2108);
}

TEST(DefRoleDialog, SwitchingBetweenKindsTwoAndThreeKeepsTheSubKindList)
{
    ui::Session session;
    Entry e(0x2108);
    epDlgDefRole dialog(&e.entry, TRUE, nullptr);
    session.OnModal(IDD_DEF_ROLE, [&](HWND hwnd) {
        ::SendDlgItemMessageW(hwnd, IDC_DEFROLE_SUBKIND, CB_SETCURSEL, 4, 0);
        dialog.SetKind(3, 4);
        EXPECT_EQ(Selection(hwnd, IDC_DEFROLE_SUBKIND), 4);
        dialog.SetKind(0, -1);
        EXPECT_EQ(Selection(hwnd, IDC_DEFROLE_SUBKIND), 4) << "kind 0's default";
        // The selected row was already 4 before the switch, so the row alone would not show that
        // the list was refilled. The count going from 5 to 7 does.
        EXPECT_EQ((int)::SendDlgItemMessageW(hwnd, IDC_DEFROLE_SUBKIND, CB_GETCOUNT, 0, 0), 7);
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(AnimatSetting, LevelsOfOneKindShareANodeAndUntouchedKindsAreDenied)
{
    ui::Session session;
    esStyleSheet sheet(nullptr);
    esRoleList* list = sheet.GetRoleList();
    // This and the next type differ only in the level digit, so they share one node. With 0x1002
    // that makes two nodes from four items.
    list->Append(new esRoleItem(FilmRole({5}), u"", 0x1001, 0x8000));
    list->Append(new esRoleItem(FilmRole({5}), u"", 0x1201, 0x8000));
    list->Append(new esRoleItem(FilmRole({5}), u"", 0x1002, 0x8000));
    list->Append(new esRoleItem(FilmRole({5}), u"", 0x1003, 0)); // disabled: no node
    const DWORD one = (DWORD)ESCOMPOS::get_ani_mask(0x1001), two = (DWORD)ESCOMPOS::get_ani_mask(0x1002);
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);
    // The boxes allow the first kind, differ on the second.
    epDlgAnimatSetting dialog(&sheet, one | two, two, nullptr);
    session.OnModal(IDD_ANIMAT_SETTING, [&](HWND hwnd) {
        EXPECT_EQ(dialog.GetKindCount(), 2u);
        HTREEITEM a = dialog.FindKind(one), b = dialog.FindKind(two);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(dialog.GetTree().GetCheckState(a), 1);
        EXPECT_EQ(dialog.GetTree().GetCheckState(b), 2);
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_ANIMSET_ALLOW_ALL), (UINT)BST_UNCHECKED);
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetAllowMask(), one);
    EXPECT_EQ(dialog.GetDenyMask(), ~(one | two)) << "the mixed kind in neither, every unlisted one denied";
}

TEST(AnimatSetting, AllowAllTicksEveryNodeAndAClickOnANodeClearsBothBoxes)
{
    ui::Session session;
    esStyleSheet sheet(nullptr);
    sheet.GetRoleList()->Append(new esRoleItem(FilmRole({5}), u"", 0x1001, 0x8000));
    sheet.GetRoleList()->Append(new esRoleItem(FilmRole({5}), u"", 0x2108, 0x8000));
    epDlgAnimatSetting dialog(&sheet, 0, 0xFFFFFFFFu, nullptr);
    session.OnModal(IDD_ANIMAT_SETTING, [&](HWND hwnd) {
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_ANIMSET_DENY_ALL), (UINT)BST_CHECKED);
        ::CheckDlgButton(hwnd, IDC_ANIMSET_ALLOW_ALL, BST_CHECKED);
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_ANIMSET_ALLOW_ALL, BN_CLICKED), 0);
        // The two boxes exclude each other. CheckDlgButton sends no notification, so the click was
        // reported by hand above to make the dialog clear the other box and tick the nodes.
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_ANIMSET_DENY_ALL), (UINT)BST_UNCHECKED);
        HTREEITEM node = dialog.FindKind((DWORD)ESCOMPOS::get_ani_mask(0x1001));
        EXPECT_EQ(dialog.GetTree().GetCheckState(node), 1);
        // State image 1 is the empty box. As in the manager, the change arrives through the tree's
        // report, so the repaint and the pumping must come before the box is read.
        dialog.GetTree().SetItemState(node, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
        dialog.GetTree().Invalidate();
        session.PumpUntilIdle();
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_ANIMSET_ALLOW_ALL), (UINT)BST_UNCHECKED);
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const DWORD question = (DWORD)ESCOMPOS::get_ani_mask(0x2108);
    EXPECT_EQ(dialog.GetAllowMask(), question);
    EXPECT_EQ(dialog.GetDenyMask() & (DWORD)ESCOMPOS::get_ani_mask(0x1001), (DWORD)ESCOMPOS::get_ani_mask(0x1001));
}

TEST(ParaAniSetting, OkWithoutAChangeReportsNothingToApply)
{
    ui::Session session;
    esStyleSheet sheet(nullptr);
    esPropManager bag(&sheet);
    epDlgParaAniSetting dialog(&bag, nullptr);
    session.OnModal(IDD_PARAANISETTING, [&](HWND hwnd) { ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0); });
    // The unchanged result is separate from IDOK, so a caller can skip applying anything after an
    // OK that edited nothing.
    EXPECT_EQ(dialog.DoModal(), kParaAniUnchanged);
}
