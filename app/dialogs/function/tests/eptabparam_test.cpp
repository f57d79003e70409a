// The curve parameter page in its dialog: presets, the kinds' ranges, domains read as numbers
// and pairs, every error with its text and focus, and the point sequence's step.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/function/epdlgfitting.h"
#include "app/dialogs/function/epstks.h"
#include "app/dialogs/function/eptabparam.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/shell/ephelper.h"
#include "base/zobject.h"
#include "document/core/ephost.h"
#include "document/plots/esaxismetric.h"
#include "platform/testing/uidriver.h"
#include "testsupport/listitems.h"
#include "testsupport/testsupport.h"

namespace
{
using funtest::IsCurvesDialog;

// The angle of the line y = x, in radians.
constexpr double kPiQuarter = 0.78539816339744830962;

// Reads at most 255 characters; a longer text is cut. The buffer starts zeroed, so a failed read
// gives an empty string.
std::u16string WindowText(const CWnd& w)
{
    WCHAR buffer[256] = {};
    ::GetWindowTextW(w.GetSafeHwnd(), buffer, 256);
    return buffer;
}

// The distances of the current set's raw points from the origin.
struct Reach
{
    // Starts so high that the first point replaces it. With no points, least stays above most, and
    // points stays 0.
    double least = 1e300, most = 0;
    int points = 0;
};
// Walks the linked list of raw curves, the chain of point blocks in each and the points in each
// block. A set without raw curves gives the initial Reach. The distances are in the preview's
// output coordinates, so they are compared with what Pixels returns and not with numbers from the
// formulas.
Reach RawReach(epStksSet* set)
{
    Reach r;
    for (epStksCurve* c = set->GetRaw(); c; c = c->next)
        for (epStks* p = c->first; p; p = p->next)
            for (int i = 0; i < p->GetCount(); ++i)
            {
                const double d = std::hypot(p->GetPoints()[i].x, p->GetPoints()[i].y);
                r.least = std::min(r.least, d);
                r.most = std::max(r.most, d);
                ++r.points;
            }
    return r;
}

class CurveParams : public funtest::CurvesDialogTest
{
protected:
    // Opens the dialog for new curves, runs fn on its parameter page, then cancels.
    void Run(const std::function<void(epDlgFitting&, epTabParam&, HWND)>& fn)
    {
        epDlgFitting dialog(nullptr, &owner);
        // The handler has to be registered before DoModal, which does not return until the dialog
        // is closed. It captures the local dialog and fn by reference, which holds because it runs
        // inside DoModal.
        session.OnModal(IsCurvesDialog,
                        [&](HWND dlg)
                        {
                            epTabParam* page = dialog.GetParamPage();
                            ASSERT_NE(page, nullptr);
                            // A failed ASSERT inside fn leaves fn alone, so the cancel below is
                            // still sent and DoModal can return.
                            fn(dialog, *page, dlg);
                            HWND cancel = ::GetDlgItem(dlg, IDCANCEL);
                            ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
                        });
        dialog.DoModal();
    }
    // The kind as the user chooses it in the combo.
    void ChooseKind(epTabParam& page, int kind)
    {
        // SetCurSel does not notify the parent, so the CBN_SELCHANGE a user's choice would cause
        // is sent by hand. Without it the page would keep its old kind.
        page.m_kinds.SetCurSel(kind);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CURVE_KIND, CBN_SELCHANGE),
                         (LPARAM)page.m_kinds.GetSafeHwnd());
    }
    void SetText(epTabParam& page, int id, const char16_t* text)
    {
        ::SetDlgItemTextW(page.GetSafeHwnd(), id, text);
    }
    void CustomDomain(epTabParam& page, const char16_t* start, const char16_t* end)
    {
        page.SendDlgItemMessage(IDC_CURVE_CUSTOM, BM_SETCHECK, BST_CHECKED, 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CURVE_CUSTOM, BN_CLICKED), 0);
        SetText(page, IDC_CURVE_START, start);
        SetText(page, IDC_CURVE_END, end);
    }
    // Generate as the dialog's button runs it.
    void Generate(HWND dlg)
    {
        ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_FITTING_GENERATE, BN_CLICKED),
                       (LPARAM)::GetDlgItem(dlg, IDC_FITTING_GENERATE));
    }
    // The text is null when there is no message; it becomes an empty string so that tests can
    // compare it directly.
    std::u16string Message(epDlgFitting& dialog)
    {
        const zwstr& m = dialog.GetPreview().GetMessage();
        return m.GetString() ? m.GetString() : u"";
    }
    std::u16string String(WORD id) { return strings.OnLoadString(id) ? strings.OnLoadString(id) : u""; }
    // Gives 0 when nothing has the focus or when the window with the focus is not a direct child
    // of the page, so the edit inside a combo box counts as 0 too.
    int FocusId(epTabParam& page)
    {
        HWND focus = ::GetFocus();
        return focus && ::GetParent(focus) == page.GetSafeHwnd() ? ::GetDlgCtrlID(focus) : 0;
    }
    // The metric the page samples with, for the expected pixel distances.
    double Pixels(epDlgFitting& dialog, double r, double angle)
    {
        esAxisMetric metric;
        dialog.GetPreview().FillMetric(metric);
        const tag_POINTD p = metric.GetOutPointPE(r, angle);
        return std::hypot(p.x, p.y);
    }

    epDialogManager messages;
};
} // namespace

TEST_F(CurveParams, TheCirclePresetGivesACircleOfRadiusTwo)
{
    Run(
        [&](epDlgFitting& dialog, epTabParam& page, HWND dlg)
        {
            page.ApplyPreset(6);
            EXPECT_EQ(page.GetKind(), 6);
            EXPECT_EQ(WindowText(page.m_expr1), u"x^2 + y^2");
            EXPECT_EQ(WindowText(page.m_expr2), u"R^2");
            EXPECT_EQ(WindowText(page.m_constants), u"R=2");
            // Kind 6 is an equation with two sides, so the two expression edits take the place of
            // the list used by kinds 0 to 3.
            EXPECT_TRUE(::IsWindowVisible(page.m_expr1.GetSafeHwnd()));
            EXPECT_FALSE(::IsWindowVisible(page.m_list.GetSafeHwnd()));
            Generate(dlg);
            // An empty message means that Generate succeeded; the tests below use it in the same
            // way.
            EXPECT_EQ(Message(dialog), u"");
            const Reach r = RawReach(dialog.GetPreview().GetCurrent());
            // Guards the two checks below, which would say little about the shape if a handful of
            // points had been sampled.
            ASSERT_GT(r.points, 20);
            const double radius = Pixels(dialog, 2, 0);
            // With both the nearest and the farthest point within one percent of the radius, the
            // points between them are on the circle as well.
            EXPECT_NEAR(r.least, radius, radius * 0.01);
            EXPECT_NEAR(r.most, radius, radius * 0.01);
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK)));
        });
}

TEST_F(CurveParams, PolarKindsSampleTheirOwnDefaultRanges)
{
    // A ray along the diagonal of the default area: T(p) stops at |p| = 13, the equation's polar
    // form goes on to the area's corner, sqrt(177.8125) = 13.3346 steps out.
    const double angle = std::atan2(6.75, 11.5);
    Run(
        [&](epDlgFitting& dialog, epTabParam& page, HWND dlg)
        {
            // T(p) is given a constant, so the curve is a straight ray and its farthest point
            // tells where the range of p ends.
            ChooseKind(page, 3);
            SetText(page, IDC_CURVE_LIST, u"atan(6.75/11.5)");
            Generate(dlg);
            ASSERT_EQ(Message(dialog), u"");
            const Reach rounded = RawReach(dialog.GetPreview().GetCurrent());
            EXPECT_NEAR(rounded.most, Pixels(dialog, 13, angle), 0.5);

            // The equation t = atan(6.75/11.5) describes the same ray, so a difference in length
            // comes from the range and not from the curve.
            ChooseKind(page, 7);
            SetText(page, IDC_CURVE_EXPR1, u"t");
            SetText(page, IDC_CURVE_EXPR2, u"atan(6.75/11.5)");
            Generate(dlg);
            ASSERT_EQ(Message(dialog), u"");
            const Reach whole = RawReach(dialog.GetPreview().GetCurrent());
            // The limits enclose the corner at 13.3346 and leave out 13, so using the range of
            // T(p) here would fail.
            EXPECT_GT(whole.most, Pixels(dialog, 13.2, angle));
            EXPECT_LT(whole.most, Pixels(dialog, 13.34, angle));
        });
}

TEST_F(CurveParams, DomainsReadAsNumbersAndAsPairs)
{
    Run(
        [&](epDlgFitting& dialog, epTabParam& page, HWND dlg)
        {
            // Kind 6 starts with the pairs "-pi,-pi" and "pi, pi".
            page.ApplyPreset(6);
            EXPECT_EQ(WindowText(page.m_start), u"-pi,-pi");
            EXPECT_EQ(WindowText(page.m_end), u"pi, pi");
            // BM_SETCHECK changes the box without telling the page, so the click notice is sent
            // after it; that notice is what enables the domain edits.
            page.SendDlgItemMessage(IDC_CURVE_CUSTOM, BM_SETCHECK, BST_CHECKED, 0);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CURVE_CUSTOM, BN_CLICKED), 0);
            EXPECT_TRUE(::IsWindowEnabled(page.m_start.GetSafeHwnd()));
            Generate(dlg);
            EXPECT_EQ(Message(dialog), u"");
            EXPECT_GT(RawReach(dialog.GetPreview().GetCurrent()).points, 20);

            // A narrower domain shortens Y(x) = x: it ends at |x| = 1.
            ChooseKind(page, 0);
            EXPECT_EQ(WindowText(page.m_start), u"-pi");
            SetText(page, IDC_CURVE_LIST, u"x");
            SetText(page, IDC_CURVE_START, u"-1");
            SetText(page, IDC_CURVE_END, u"1");
            Generate(dlg);
            EXPECT_EQ(Message(dialog), u"");
            // The line ends at (1, 1), which is sqrt(2) from the origin at an angle of a quarter
            // pi. One pixel of difference is allowed.
            EXPECT_NEAR(RawReach(dialog.GetPreview().GetCurrent()).most,
                        Pixels(dialog, std::sqrt(2.0), kPiQuarter), 1);
        });
}

TEST_F(CurveParams, EveryFailureShowsItsTextAndPutsTheFocusOnTheEditAtFault)
{
    // Each case has one fault and otherwise valid input. A message number asks for the whole text
    // of that string. With 0, the shown text must begin with the prefix and go on after it; an
    // empty prefix therefore asks just for some text. For pairs one bad half is enough: from "1,
    // 1" to "2, 0" the first numbers are in order and the second are not.
    const struct Case
    {
        const char* what;
        int kind;
        const char16_t* list;   // kinds 0-3
        const char16_t* first;  // kinds 4-7
        const char16_t* second; // kinds 4-7
        const char16_t* constants;
        const char16_t* start; // null: no custom domain
        const char16_t* end;
        WORD message; // a string of the table, or 0 for the prefix below
        const char16_t* prefix;
        int focus; // 0: not checked
    } cases[] = {
        {"start beyond end", 0, u"sin(x)", nullptr, nullptr, u"", u"2", u"1", 2760, nullptr, 0},
        {"pair start beyond end", 6, nullptr, u"x^2+y^2", u"4", u"", u"1, 1", u"2, 0", 2760, nullptr, 0},
        {"domain outside the visible range", 0, u"sin(x)", nullptr, nullptr, u"", u"100", u"200", 2749,
         nullptr, 0},
        {"two and one parametric expressions", 4, nullptr, u"cos(t), 2cos(t)", u"sin(t)", u"", nullptr,
         nullptr, 2761, nullptr, 0},
        {"polar parametric lists differ", 5, nullptr, u"1", u"t, 2t", u"", nullptr, nullptr, 2761, nullptr,
         0},
        {"constants", 0, u"k*x", nullptr, nullptr, u"k=", nullptr, nullptr, 0, u"Read constant-box Error: ",
         IDC_CURVE_CONSTANTS},
        {"expression list", 0, u"sin(x", nullptr, nullptr, u"", nullptr, nullptr, 0, u"", IDC_CURVE_LIST},
        {"parametric x(t)", 4, nullptr, u"cos(", u"sin(t)", u"", nullptr, nullptr, 0, u"Read x(t) Error: ",
         IDC_CURVE_EXPR1},
        {"parametric y(t)", 4, nullptr, u"cos(t)", u"sin(", u"", nullptr, nullptr, 0, u"Read y(t) Error: ",
         IDC_CURVE_EXPR2},
        {"polar parametric e(t)", 5, nullptr, u"1", u"*", u"", nullptr, nullptr, 0, u"Read e(t) Error: ",
         IDC_CURVE_EXPR2},
        {"equation f", 6, nullptr, u"x^", u"0", u"", nullptr, nullptr, 0, u"Read f(x,y) Error: ",
         IDC_CURVE_EXPR1},
        {"equation g", 7, nullptr, u"p", u"(t", u"", nullptr, nullptr, 0, u"Read g(p,t) Error: ",
         IDC_CURVE_EXPR2},
        {"start", 0, u"x", nullptr, nullptr, u"", u"pi+", u"pi", 0, u"", IDC_CURVE_START},
        {"end", 0, u"x", nullptr, nullptr, u"", u"-pi", u"(", 0, u"", IDC_CURVE_END},
    };
    Run(
        [&](epDlgFitting& dialog, epTabParam& page, HWND dlg)
        {
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.what);
                // Comes before the texts, because choosing a kind resets them and the domain. It
                // also clears what the previous case typed.
                ChooseKind(page, c.kind);
                if (c.list) SetText(page, IDC_CURVE_LIST, c.list);
                if (c.first) SetText(page, IDC_CURVE_EXPR1, c.first);
                if (c.second) SetText(page, IDC_CURVE_EXPR2, c.second);
                SetText(page, IDC_CURVE_CONSTANTS, c.constants);
                // Set in both directions, since the box may still be ticked from the case before.
                page.SendDlgItemMessage(IDC_CURVE_CUSTOM, BM_SETCHECK, c.start ? BST_CHECKED : BST_UNCHECKED,
                                        0);
                page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CURVE_CUSTOM, BN_CLICKED), 0);
                if (c.start) SetText(page, IDC_CURVE_START, c.start);
                if (c.end) SetText(page, IDC_CURVE_END, c.end);
                ::SetFocus(page.m_kinds.GetSafeHwnd());
                // The focus was just put on the kind list, so an edit found with the focus
                // afterwards was given it by the failed Generate.
                Generate(dlg);
                const std::u16string shown = Message(dialog);
                if (c.message)
                {
                    EXPECT_EQ(shown, String(c.message));
                }
                else
                {
                    EXPECT_EQ(shown.substr(0, std::char_traits<char16_t>::length(c.prefix)), c.prefix)
                        << testsupport::U8(shown);
                    // The evaluator's own explanation has to follow the prefix.
                    EXPECT_GT(shown.size(), std::char_traits<char16_t>::length(c.prefix))
                        << "no evaluator error";
                }
                if (c.focus)
                {
                    EXPECT_EQ(FocusId(page), c.focus);
                }
                EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK)))
                    << "OK stays enabled under a message";
                // A failed Generate leaves no raw curves behind, so a stale curve cannot stand
                // beside the message.
                EXPECT_EQ(dialog.GetPreview().GetCurrent()->GetRaw(), nullptr);
                // The page must take input again, or the user could not correct the text.
                EXPECT_TRUE(page.IsWindowEnabled());
            }
        });
}

TEST_F(CurveParams, AnEmptyConstantsEditReadsAsSuccess)
{
    Run(
        [&](epDlgFitting& dialog, epTabParam& page, HWND dlg)
        {
            // A null second text marks a kind that reads the list; the others use the two
            // expression edits.
            const struct
            {
                int kind;
                const char16_t* first;
                const char16_t* second;
            } kinds[] = {{0, u"sin(x)", nullptr},   {1, u"y^2", nullptr}, {2, u"1", nullptr},
                         {4, u"cos(t)", u"sin(t)"}, {5, u"1", u"t"},      {6, u"x*y", u"1"}};
            for (const auto& k : kinds)
            {
                // Choosing the kind empties the constants, and the test types none, so Generate
                // meets an edit that is really empty.
                ChooseKind(page, k.kind);
                SetText(page, k.second ? IDC_CURVE_EXPR1 : IDC_CURVE_LIST, k.first);
                if (k.second) SetText(page, IDC_CURVE_EXPR2, k.second);
                EXPECT_EQ(WindowText(page.m_constants), u"");
                Generate(dlg);
                EXPECT_EQ(Message(dialog), u"") << k.kind;
                // An empty message alone could hide a Generate that did nothing, so a curve is
                // asked for as well.
                EXPECT_NE(dialog.GetPreview().GetCurrent()->GetRaw(), nullptr) << k.kind;
            }
        });
}

TEST_F(CurveParams, TheKindChangeResetsTheTextsAndLabels)
{
    Run(
        [&](epDlgFitting&, epTabParam& page, HWND)
        {
            // A null label2 marks the kinds with a single list, whose second label is not looked
            // at. Kinds 6 and 7 begin with pairs for the domain and with "0" as the second side,
            // so a single expression typed as the first side already makes an equation.
            const struct
            {
                int kind;
                const char16_t* label1;
                const char16_t* label2;
                const char16_t* second;
                const char16_t* start;
            } kinds[] = {{0, u"Y(x) =", nullptr, u"", u"-pi"},
                         {1, u"X(y) =", nullptr, u"", u"-pi"},
                         {3, u"T(p) =", nullptr, u"", u"-pi"},
                         {4, u"X(t) =", u"Y(t) =", u"", u"-pi"},
                         {5, u"P(t) =", u"T(t) =", u"", u"-pi"},
                         {6, u"F(x, y) =", u"G(x, y) =", u"0", u"-pi,-pi"},
                         {7, u"F(p, t) =", u"G(p, t) =", u"0", u"-pi,-pi"}};
            for (const auto& k : kinds)
            {
                // Texts are put in first so that a reset can be seen; edits that were empty before
                // would prove nothing.
                SetText(page, IDC_CURVE_CONSTANTS, u"a=1");
                SetText(page, IDC_CURVE_LIST, u"x");
                ChooseKind(page, k.kind);
                WCHAR label[32] = {};
                ::GetDlgItemTextW(page.GetSafeHwnd(), IDC_CURVE_LABEL1, label, 32);
                EXPECT_EQ(std::u16string(label), k.label1) << k.kind;
                if (k.label2)
                {
                    ::GetDlgItemTextW(page.GetSafeHwnd(), IDC_CURVE_LABEL2, label, 32);
                    EXPECT_EQ(std::u16string(label), k.label2) << k.kind;
                }
                EXPECT_EQ(WindowText(page.m_constants), u"") << k.kind;
                EXPECT_EQ(WindowText(page.m_list), u"") << k.kind;
                EXPECT_EQ(WindowText(page.m_expr2), k.second) << k.kind;
                EXPECT_EQ(WindowText(page.m_start), k.start) << k.kind;
                // IsWindowVisible promises nonzero and not 1, so it is turned into a bool before
                // the comparison.
                EXPECT_EQ(::IsWindowVisible(page.m_list.GetSafeHwnd()) != FALSE, k.kind < 4) << k.kind;
                // The focus goes to the first edit of the kind, ready for typing: the list below
                // kind 4, the first expression from there on.
                EXPECT_EQ(FocusId(page), k.kind < 4 ? IDC_CURVE_LIST : IDC_CURVE_EXPR1) << k.kind;
            }
        });
}

// The point sequence: only in the Chinese interface; a step of 0 is refused and nothing sampled.
TEST_F(CurveParams, APointSequenceStepOfZeroIsRefused)
{
    // The language is shared by the whole program and not held by the dialog, so it is kept here
    // and put back at the end; otherwise later tests would run in Chinese.
    const enmLG language = zAppLange::GetLanguage();
    for (enmLG other : {enmLG_English, enmLG_Korean})
    {
        zAppLange::SetLanguage(other);
        Run(
            [&](epDlgFitting&, epTabParam& page, HWND)
            {
                EXPECT_FALSE(page.HasPointSequence()) << other;
                EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page.GetSafeHwnd(), IDC_CURVE_POINTS))) << other;
            });
    }
    // Set before Run, which makes the dialog, so the page is built under this language.
    zAppLange::SetLanguage(enmLG_Chinese);
    Run(
        [&](epDlgFitting& dialog, epTabParam& page, HWND dlg)
        {
            ASSERT_TRUE(page.HasPointSequence());
            SetText(page, IDC_CURVE_LIST, u"x");
            page.SendDlgItemMessage(IDC_CURVE_POINTS, BM_SETCHECK, BST_CHECKED, 0);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CURVE_POINTS, BN_CLICKED), 0);
            EXPECT_TRUE(::IsWindowEnabled(page.m_step.GetSafeHwnd()));
            // A valid sequence: isolated points one step apart.
            Generate(dlg);
            EXPECT_EQ(Message(dialog), u"");
            const Reach r = RawReach(dialog.GetPreview().GetCurrent());
            EXPECT_GT(r.points, 5);
            // Counted after the valid Generate, so the difference below belongs to the refused
            // steps.
            const size_t boxes = session.MessageBoxTexts().size();
            for (const char16_t* step : {u"0", u"-1"})
            {
                SetText(page, IDC_CURVE_STEP, step);
                // Clears the curves of the earlier Generate, so that raw curves found afterwards
                // could come only from the refused step.
                dialog.GetPreview().RunCommand(EP_AXCMD_CLEAR);
                Generate(dlg);
                EXPECT_EQ(dialog.GetPreview().GetCurrent()->GetRaw(), nullptr) << "a refused step sampled";
                EXPECT_EQ(FocusId(page), IDC_CURVE_STEP);
            }
            // One box for each of the two refused steps.
            EXPECT_EQ(session.MessageBoxTexts().size(), boxes + 2) << "the step's range message";
        });
    zAppLange::SetLanguage(language);
}

// FirstSequencePoint takes the start of the sequence, the step in hundredths and the start of the
// range. It gives the first point of the sequence that is not before the range.
TEST(CurveSequence, TheFirstPointIsTheFirstGridStepAtOrAfterTheStart)
{
    // With s = -10 and a step of 300 the points are 3 apart: -10, -7 and -4 lie before -3.14, and
    // -1 is the first after it. With s = -5 and a step of 50, four half steps lead to -3. A start
    // that is already inside the range is returned as it is, so 0 stays 0.
    const struct
    {
        double s;
        int step;
        double t0;
        double expected;
    } cases[] = {
        {0, 100, -3.14, 0},    // already past the start
        {-5, 100, -3.14, -3},  // whole steps from -5
        {-5, 50, -3.14, -3},   // half steps
        {0.004, 1, 0.5, 0.5},  // onto the hundredths grid first
        {-10, 300, -3.14, -1}, // -10, -7, -4, -1
        {0, 1, 1e9, 1e9},      // a far start: no walk of 10^11 steps
        {0, 0, 5, 0},          // no step: nothing moves
    };
    // The tolerance grows with the expected value: 1e-9 for the small and negative ones, and 1e-9
    // * 1e9 = 1 for the far start.
    for (const auto& c : cases)
        EXPECT_NEAR(epTabParam::FirstSequencePoint(c.s, c.step, c.t0), c.expected,
                    1e-9 * std::max(1.0, c.expected))
            << c.s << " " << c.step << " " << c.t0;
}

// The pictures: the parameter page after a Generate, and the four axis style pages side by side.
TEST_F(CurveParams, PicturesOfTheParameterPageAndTheAxisPages)
{
    const std::string folder = testsupport::DialogsDir();
    Run(
        [&](epDlgFitting& dialog, epTabParam& page, HWND dlg)
        {
            HWND preview = ::GetDlgItem(dlg, IDC_FITTING_PREVIEW);
            // Taken before the Generate as the background for the comparison, so the axes and the
            // grid do not count as curve ink.
            const ui::Image empty = session.Snapshot(preview);
            SetText(page, IDC_CURVE_LIST, u"sin(x), x^2/4");
            Generate(dlg);
            ASSERT_EQ(Message(dialog), u"");
            const ui::Image plotted = session.Snapshot(preview);
            // The loops below read pixels from both pictures, so they must not run on an invalid
            // one.
            ASSERT_TRUE(empty.valid() && plotted.valid());
            // The curves' ink: pixels the Generate changed in the preview.
            int changed = 0;
            for (int y = 0; y < plotted.height(); ++y)
                for (int x = 0; x < plotted.width(); ++x)
                    changed += empty.Pixel(x, y) != plotted.Pixel(x, y);
            EXPECT_GT(changed, 200) << "the curves did not show in the preview";
            ui::Image shot = session.Snapshot(dlg);
            EXPECT_TRUE(shot.SavePng(folder + "/function-param.png"));

            // The X axis, lines, text and grid pages, two by two.
            xTab& tab = dialog.GetTab();
            // Indexes into the dialog's tab and not positions on the sheet; the order here decides
            // which quarter a page gets.
            const int pages[4] = {1, 3, 4, 5};
            std::vector<ui::Image> shots;
            for (int index : pages)
            {
                // The page is selected first, because the snapshot shows the dialog as it stands
                // at that moment.
                tab.SelFromPWnd(tab.GetPageAt(index));
                shots.push_back(session.Snapshot(dlg));
                ASSERT_TRUE(shots.back().valid());
            }
            // The first picture sets the tile size for the four; they show the same dialog with
            // another page in front.
            const int w = shots[0].width(), h = shots[0].height();
            cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * w, 2 * h);
            // Cairo asks for a flush before its pixels are written directly and for a mark_dirty
            // afterwards; without the second it may go on using what it had cached.
            cairo_surface_flush(sheet);
            unsigned char* data = cairo_image_surface_get_data(sheet);
            // The stride is in bytes and may be larger than four times the width, so rows are
            // reached through it and not through the width.
            const int stride = cairo_image_surface_get_stride(sheet);
            for (int i = 0; i < 4; ++i)
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                    {
                        // Picture i goes to row i / 2 and column i % 2 of the sheet. For i = 3
                        // that is one tile down and one across, the bottom right quarter, so pixel
                        // (x, y) lands at (w + x, h + y).
                        auto* row =
                            reinterpret_cast<uint32_t*>(data + (size_t)((i / 2) * h + y) * (size_t)stride);
                        // The alpha byte is forced to full, so the saved sheet is opaque whatever
                        // the snapshot holds there.
                        row[(i % 2) * w + x] = shots[(size_t)i].Pixel(x, y) | 0xFF000000u;
                    }
            cairo_surface_mark_dirty(sheet);
            ui::Image all(sheet);
            EXPECT_TRUE(all.SavePng(folder + "/function-axis-pages.png"));
            // Each page shows its own controls.
            int differ = 0;
            // Compares the first two pictures, the X axis and the lines page, to show that
            // selecting a page really changed the dialog.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    differ += shots[0].Pixel(x, y) != shots[1].Pixel(x, y);
            EXPECT_GT(differ, 500) << "the X axis and lines pages look the same";
        });
}

// The preview's toolbar stands in the page's top-right corner beside the kind list and the
// presets button, covering neither.
TEST_F(CurveParams, TheToolbarInTheCornerCoversNeitherTheKindListNorThePresetsButton)
{
    Run(
        [&](epDlgFitting&, epTabParam& page, HWND)
        {
            HWND toolbar = ::GetDlgItem(page.GetSafeHwnd(), IDC_CURVE_TOOLBAR + 1000);
            ASSERT_NE(toolbar, nullptr);
            RECT bar{}, pageRect{};
            ::GetWindowRect(toolbar, &bar);
            ::GetWindowRect(page.GetSafeHwnd(), &pageRect);
            // A toolbar of no width would overlap nothing and pass the loop below without proving
            // anything.
            EXPECT_GT(bar.right - bar.left, 0);
            EXPECT_LE(bar.right, pageRect.right);
            EXPECT_LT(bar.top - pageRect.top, 20) << "the toolbar is in the top-right corner";
            for (const int id : {IDC_CURVE_KIND, IDC_CURVE_PRESETS})
            {
                RECT other{};
                ::GetWindowRect(::GetDlgItem(page.GetSafeHwnd(), id), &other);
                // Two rectangles overlap when the larger of the left edges is before the smaller
                // of the right edges, and likewise from top to bottom. The comparison is strict,
                // so touching is allowed: spans 100 to 150 and 150 to 200 give 150 < 150, which is
                // false. Both rectangles are in screen coordinates.
                const bool overlap = std::max(bar.left, other.left) < std::min(bar.right, other.right) &&
                                     std::max(bar.top, other.top) < std::min(bar.bottom, other.bottom);
                EXPECT_FALSE(overlap) << "control " << id;
            }
        });
}

// The presets button opens the function list; its chosen row fills the page, Cancel leaves it.
TEST_F(CurveParams, ThePresetsButtonFillsThePageFromTheChosenRow)
{
    Run(
        [&](epDlgFitting&, epTabParam& page, HWND)
        {
            HWND button = ::GetDlgItem(page.GetSafeHwnd(), IDC_CURVE_PRESETS);
            ASSERT_NE(button, nullptr);
            RECT r{};
            ::GetClientRect(button, &r);
            // Row 1: the slope form, a kind 0 list.
            session.OnModal(funtest::IsFunctionList,
                            [&](HWND list)
                            {
                                testsupport::ListViewSelect(::GetDlgItem(list, 5114), 1);
                                session.Click(IDOK);
                            });
            // The handler is registered before this click, because the click opens the modal list
            // and the handler has to act while it is open.
            session.Click(button, POINT{8, 12});
            EXPECT_EQ(page.GetKind(), 0);
            EXPECT_EQ(WindowText(page.m_list), u"k*x + b");
            EXPECT_EQ(WindowText(page.m_constants), u"k=1, b=0");
            // Cancel changes nothing.
            session.OnModal(funtest::IsFunctionList, [&](HWND) { session.Click(IDCANCEL); });
            session.Click(button, POINT{8, 12});
            // The texts of the first choice are still there, so a Cancel that cleared or refilled
            // the page would be noticed.
            EXPECT_EQ(WindowText(page.m_list), u"k*x + b");
            // Makes sure that both handlers ran. If the second list had never opened, the check
            // above would pass without a Cancel.
            session.ExpectModalsDone();
        });
}

// An equation no variable can be solved for: message box 2882, the current curves cleared.
TEST_F(CurveParams, AnEquationWithoutAPolynomialFormIsReportedInABox)
{
    Run(
        [&](epDlgFitting& dialog, epTabParam& page, HWND dlg)
        {
            // A curve is drawn first, so that the empty set at the end shows a clearing and not a
            // preview that never held anything.
            ChooseKind(page, 0);
            SetText(page, IDC_CURVE_LIST, u"sin(x)");
            Generate(dlg);
            ASSERT_NE(dialog.GetPreview().GetCurrent()->GetRaw(), nullptr);
            ChooseKind(page, 6);
            SetText(page, IDC_CURVE_EXPR1, u"sin(x) + sin(y)");
            SetText(page, IDC_CURVE_EXPR2, u"1");
            const size_t boxes = session.MessageBoxTexts().size();
            Generate(dlg);
            // Stops here when no box came up, because the next check reads the last text.
            ASSERT_EQ(session.MessageBoxTexts().size(), boxes + 1);
            EXPECT_NE(session.MessageBoxTexts().back().find(String(2882)), std::u16string::npos)
                << testsupport::U8(session.MessageBoxTexts().back());
            EXPECT_EQ(dialog.GetPreview().GetCurrent()->GetRaw(), nullptr);
            // This failure is reported in the box alone; the message area of the preview, used by
            // the reading errors, stays empty.
            EXPECT_EQ(Message(dialog), u"");
        });
}
