// A new user writes a formula line: a square root of 2 (Alt+R), x squared (Alt+U), a fraction
// (Ctrl+-) between typed parentheses, a sum with limits and a 2 × 2 matrix from the palette's
// commands, Tab taking the caret from slot to slot and out; saved with Ctrl+S as "formula.qrd",
// closed and opened again with Ctrl+O. What the screen shows before saving and after reopening:
// the radical sign left of its 2, the superscript above the x-height, the parentheses either
// side of the fraction, the sum sign taller than the text with its limits above and below, four
// cells in two rows; the two pictures agree and the reopened line is the saved one. Then the
// reopened line is selected and its formulas corrected (the menu's command): the typed "(" and
// ")" become one pair standing over 90 % of the fraction's height, which stays so once saved,
// closed and opened again. Last, the benzene ring dialog from the formula tab's chemistry row:
// two corner lines clicked, OK; the ring with its two bonds stands at the end of the line and
// shows so, and stays so once saved with Ctrl+S and opened again. Then the text style button of
// the page tab: another face picked for the variables, OK; the matrix's variable written before
// is drawn in it at once, a variable typed next takes it, and the document keeps the face once saved and opened
// again.
#include "app/tests/scenarios/scenario.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/function/epdlgben.h"
#include "app/dialogs/text/epdlgtextformat.h"
#include "app/dialogs/text/eptabwriteformat.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/formula/estemplates.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/testing/esline_fixture.h"

using scenario::Ink;
using scenario::Scenario;

namespace
{
// The palette's commands: the sum with both limits, the 2 × 2 matrix.
const UINT kCmdSumWithLimits = 33722;
const UINT kCmdMatrix2x2 = 33877;

esPara* FirstPara(epDoc* doc)
{
    esPara* first = nullptr;
    if (doc && doc->GetDocument()) doc->GetDocument()->EnumParagraphs([&](esPara* p) { return first = p, 1; }, 0);
    return first;
}

// The templates standing in the paragraph, in order.
std::vector<esTextItem*> Templates(esPara* para)
{
    std::vector<esTextItem*> found;
    for (int i = 0; para && i < para->length(); i++)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esTextItem::ID()))
            found.push_back(static_cast<esTextItem*>(obj));
    return found;
}

// The insert command of the benzene ring dialog.
const UINT kCmdBenzeneRing = 34274;
// The face slot of the variables.
const int kVariableSlot = 3;

// The last private character of the paragraph, or null.
esPrivateChar* LastPrivateChar(esPara* para)
{
    esPrivateChar* found = nullptr;
    for (int i = 0; para && i < para->length(); i++)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esPrivateChar::ID()))
            found = static_cast<esPrivateChar*>(obj);
    return found;
}

// A box's first line's text.
std::u16string BoxText(esTextItem* item, int box)
{
    esEquBox* b = item ? item->box(box) : nullptr;
    esTextLine* line = b ? b->GetFirst() : nullptr;
    return line ? linetest::Text(*line) : u"?";
}

// The structure as text: characters, and each template as its type code with its boxes' texts.
std::string Describe(esPara* para)
{
    std::string out;
    for (int i = 0; para && i < para->length(); i++)
    {
        const WCHAR c = para->GetAt(i);
        if (c >= 32)
        {
            out += (char)(c < 128 ? c : '?');
            continue;
        }
        esChrObj* obj = para->GetChrObj(i);
        if (!obj || !obj->isKindOf(esTextItem::ID()))
        {
            out += "<obj>";
            continue;
        }
        auto* item = static_cast<esTextItem*>(obj);
        out += "<" + std::to_string(item->type()) + ":";
        for (int b = 0; b < item->GetBoxCount(); b++)
        {
            esEquBox* box = item->box(b);
            out += b ? "|" : "";
            for (esTextLine* l = box ? box->GetFirst() : nullptr; l; l = l->m_pNext)
                for (int k = 0; k < l->length(); k++)
                {
                    const WCHAR d = l->GetAt(k);
                    out += d >= 32 && d < 128 ? std::string(1, (char)d) : std::string("#");
                }
        }
        out += ">";
    }
    return out;
}

// Where a template of the paragraph stands on its page: its rectangle from A on.
zRect TemplateOnPage(const esTextItem* item)
{
    int x = 0, y = 0;
    esColumn* column = item->OffXYEx(x, y);
    if (column) column->OffXY(x, y, 1);
    return zRect(x, y, x + (int)item->m_abc.abcB, y + item->Height());
}

zRect BoxOnPage(const esTextItem* item, int index)
{
    const zRect t = TemplateOnPage(item);
    const esEquBox* b = item->box(index);
    return zRect(t.left + b->m_nX, t.top + b->m_nY, t.left + b->m_nX + b->m_nWidth, t.top + b->m_nY + b->Height());
}

// The box of the template whose first line reads text; -1 when none does.
int BoxWith(esTextItem* item, const std::u16string& text)
{
    for (int b = 0; b < item->GetBoxCount(); b++)
        if (BoxText(item, b) == text) return b;
    return -1;
}

// The marked pixels of the area: any pixel clearly darker than the paper, so that the
// anti-aliased strokes of small glyphs (a superscript, a limit) count as theirs.
Ink MarksIn(const ui::Image& shot, const RECT& area)
{
    return scenario::InkWhere(shot, area, [](DWORD argb) { return scenario::ChannelSum(argb) < 600; });
}
} // namespace

TEST_F(Scenario, FormulaLine)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    // Tab takes the caret to a template's next slot, and out of it after the last.
    Key('R', ui::kAlt);
    Type(u"2");
    Key(VK_TAB);
    Type(u"+x");
    Key('U', ui::kAlt);
    Type(u"2");
    Key(VK_TAB);
    Type(u"+(");
    Key(VK_OEM_MINUS, ui::kCtrl);
    Type(u"1");
    Key(VK_TAB);
    Type(u"2");
    Key(VK_TAB);
    Type(u")+");
    ::SendMessageW(frame, WM_COMMAND, kCmdSumWithLimits, 0);
    session.PumpUntilIdle();
    for (const char16_t* part : {u"n", u"i=1", u"i"})
    {
        Type(part);
        Key(VK_TAB);
    }
    Type(u"+");
    ::SendMessageW(frame, WM_COMMAND, kCmdMatrix2x2, 0);
    session.PumpUntilIdle();
    for (const char16_t* cell : {u"a", u"b", u"c", u"d"})
    {
        Type(cell);
        Key(VK_TAB);
    }

    // What the screen shows of each template, read from the picture at the template's place.
    // Paired: the parentheses are one pair around the fraction, else two typed characters.
    auto checkLook = [&](epDoc* d, const ui::Image& shot, const char* when, bool paired)
    {
        ASSERT_TRUE(shot.valid()) << when;
        epDocView* view = ActiveDocView();
        ASSERT_NE(view, nullptr) << when;
        const RECT client = ViewOnFrame();
        const std::vector<esTextItem*> items = Templates(FirstPara(d));
        ASSERT_EQ(items.size(), 5u) << when;
        auto on = [&](const zRect& r) { return scenario::PageRectOnFrame(view, client, r); };
        auto inkOf = [&](const zRect& r) { return MarksIn(shot, on(r)); };

        // The radical: its sign's ink left of the 2's.
        esTextItem* root = items[0];
        ASSERT_TRUE(root->isKindOf(esTmplRoot::ID())) << when;
        const zRect rootRect = TemplateOnPage(root), radicand = BoxOnPage(root, 0);
        const Ink sign = inkOf(zRect(rootRect.left, rootRect.top, radicand.left, rootRect.bottom));
        const Ink two = inkOf(radicand);
        EXPECT_GT(sign.dark, 0) << when << ": no radical sign";
        EXPECT_GT(two.dark, 0) << when << ": no radicand";
        EXPECT_LE(sign.box.right, two.box.left + 1) << when << ": the sign does not stand left of its 2";

        // The superscript: its ink centred above the top of the x before it.
        esTextItem* script = items[1];
        ASSERT_TRUE(script->isKindOf(esTmplScript::ID())) << when;
        esPara* para = FirstPara(d);
        const int at = script->Pos();
        ASSERT_GT(at, 0);
        ASSERT_EQ(para->GetAt(at - 1), u'x') << when;
        const tag_ZABC* records = para->GetLayoutRecords();
        ASSERT_NE(records, nullptr);
        const zRect scriptRect = TemplateOnPage(script);
        // The x's cell ends where the script's record starts, or sooner where the script pulls
        // itself back over it.
        const int xRight = scriptRect.left - script->m_abc.abcA;
        const int xLeft = xRight - (records[at].x - records[at - 1].x);
        const Ink x = inkOf(zRect(xLeft, scriptRect.top - 2 * script->Height(), std::min(xRight, scriptRect.left),
                                  scriptRect.bottom + script->Height()));
        const Ink sup = inkOf(zRect(std::max(xRight, scriptRect.left), scriptRect.top - 2 * script->Height(),
                                    scriptRect.right, scriptRect.bottom + script->Height()));
        ASSERT_GT(x.dark, 0) << when << ": no x";
        ASSERT_GT(sup.dark, 0) << when << ": no superscript";
        EXPECT_LT(sup.box.top, x.box.top) << when << ": the superscript does not rise above the x-height";
        EXPECT_LT(sup.box.top + sup.box.bottom, x.box.top + x.box.bottom) << when << ": the superscript sits low";

        if (paired)
        {
            // One pair holds the fraction; each of its sides has ink over at least 90 % of the
            // fraction's height, left and right of it.
            esTextItem* pair = items[2];
            ASSERT_TRUE(pair->isKindOf(esTmplBrace::ID())) << when;
            EXPECT_EQ(static_cast<esTmplBrace*>(pair)->GetStyle(), 0x44C4) << when;
            esTextLine* inside = pair->box(0)->GetFirst();
            ASSERT_EQ(inside->length(), 1) << when;
            ASSERT_TRUE(inside->GetChrObj(0)->isKindOf(esTmplFrac::ID())) << when;
            const zRect pairRect = TemplateOnPage(pair), held = BoxOnPage(pair, 0);
            const RECT heldOnFrame = on(held);
            const Ink open = inkOf(zRect(pairRect.left, pairRect.top, held.left, pairRect.bottom));
            const Ink close = inkOf(zRect(held.right, pairRect.top, pairRect.right, pairRect.bottom));
            const Ink fraction = inkOf(held);
            ASSERT_GT(fraction.dark, 0) << when << ": no fraction";
            ASSERT_GT(open.dark, 0) << when << ": no (";
            ASSERT_GT(close.dark, 0) << when << ": no )";
            const long fracHeight = heldOnFrame.bottom - heldOnFrame.top;
            EXPECT_GE(10 * open.height(), 9 * fracHeight)
                << when << ": ( covers " << open.height() << " of the fraction's " << fracHeight << " pixels";
            EXPECT_GE(10 * close.height(), 9 * fracHeight)
                << when << ": ) covers " << close.height() << " of the fraction's " << fracHeight << " pixels";
            EXPECT_LE(open.box.right, fraction.box.left + 1) << when;
            EXPECT_GE(close.box.left + 1, fraction.box.right) << when;
        }
        else
        {
            // The parentheses typed around the fraction: ink on both sides of it, and the fraction's
            // numerator over its denominator between them.
            esTextItem* frac = items[2];
            ASSERT_TRUE(frac->isKindOf(esTmplFrac::ID())) << when;
            const int f = frac->Pos();
            ASSERT_GT(f, 0);
            ASSERT_EQ(para->GetAt(f - 1), u'(') << when;
            ASSERT_EQ(para->GetAt(f + 1), u')') << when;
            const zRect fracRect = TemplateOnPage(frac);
            const int origin = fracRect.left - frac->m_abc.abcA - records[f].x;
            const Ink open = inkOf(zRect(origin + records[f - 1].x, fracRect.top, origin + records[f].x, fracRect.bottom));
            const Ink close =
                inkOf(zRect(origin + records[f + 1].x, fracRect.top, origin + records[f + 2].x, fracRect.bottom));
            const Ink num = inkOf(BoxOnPage(frac, 0)), den = inkOf(BoxOnPage(frac, 1));
            EXPECT_GT(open.dark, 0) << when << ": no (";
            EXPECT_GT(close.dark, 0) << when << ": no )";
            ASSERT_GT(num.dark, 0) << when << ": no numerator";
            ASSERT_GT(den.dark, 0) << when << ": no denominator";
            EXPECT_LE(num.box.bottom, den.box.top) << when << ": the numerator is not over the denominator";
            EXPECT_LE(open.box.right, std::min(num.box.left, den.box.left) + 1) << when;
            EXPECT_GE(close.box.left + 1, std::max(num.box.right, den.box.right)) << when;
        }

        // The sum: its sign taller than the text, n above it and i=1 below.
        auto* sum = items[3];
        ASSERT_TRUE(sum->isKindOf(esTmplGiant::ID())) << when;
        const zRect sumRect = TemplateOnPage(sum);
        const zRect& g = static_cast<esTmplGiant*>(sum)->m_rcGlyph;
        const Ink glyph = inkOf(zRect(sumRect.left + g.left, sumRect.top + g.top, sumRect.left + g.right,
                                      sumRect.top + g.bottom));
        const int upper = BoxWith(sum, u"n"), lower = BoxWith(sum, u"i=1");
        ASSERT_GE(upper, 0) << when;
        ASSERT_GE(lower, 0) << when;
        const Ink n = inkOf(BoxOnPage(sum, upper)), i1 = inkOf(BoxOnPage(sum, lower));
        EXPECT_GT(glyph.height(), two.height()) << when << ": the sum sign is no taller than the text";
        EXPECT_LE(n.box.bottom, glyph.box.top + 1) << when << ": n is not above the sum sign";
        EXPECT_GE(i1.box.top + 1, glyph.box.bottom) << when << ": i=1 is not below the sum sign";

        // The matrix: four cells with ink, two side by side over two.
        esTextItem* matrix = items[4];
        ASSERT_TRUE(matrix->isKindOf(esTmplMatrix::ID())) << when;
        ASSERT_EQ(matrix->GetBoxCount(), 4) << when;
        Ink cells[4];
        for (int c = 0; c < 4; c++)
        {
            cells[c] = inkOf(BoxOnPage(matrix, c));
            EXPECT_GT(cells[c].dark, 0) << when << ": cell " << c << " is blank";
        }
        EXPECT_LE(cells[0].box.right, cells[1].box.left) << when;
        EXPECT_LE(cells[2].box.right, cells[3].box.left) << when;
        EXPECT_LE(std::max(cells[0].box.bottom, cells[1].box.bottom), std::min(cells[2].box.top, cells[3].box.top))
            << when << ": the cells are not in two rows";
    };

    esPara* typed = FirstPara(doc);
    ASSERT_NE(typed, nullptr);
    const std::string shape = Describe(typed);
    EXPECT_EQ(shape, "<18:2>+x<22:2>+(<17:1|2>)+<25:n|i=1|i>+<23:a|b|c|d>");
    const ui::Image before = Shot("before-saving");
    checkLook(doc, before, "typed", false);

    // What was saved, kept apart from the document that is closed: the paragraph's characters
    // and fonts and a copy of each template.
    std::vector<WCHAR> chars;
    std::vector<WORD> fonts;
    for (int i = 0; i < typed->length(); i++)
    {
        chars.push_back(typed->GetAt(i));
        fonts.push_back(typed->GetFontAt(i));
    }
    esEQLine scratch;
    std::vector<std::unique_ptr<esChrObj>> copies;
    for (esTextItem* item : Templates(typed)) copies.emplace_back(item->Clone(&scratch, nullptr));

    const std::string path = UserFile("formula.qrd");
    epDoc* again = SaveNewAndReopen(path);
    ASSERT_NE(again, nullptr);
    esPara* reopened = FirstPara(again);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Describe(reopened), shape);
    ASSERT_EQ(reopened->length(), (int)chars.size());
    for (int i = 0; i < reopened->length(); i++)
    {
        EXPECT_EQ(reopened->GetAt(i), chars[(size_t)i]) << i;
        EXPECT_EQ(reopened->GetFontAt(i), fonts[(size_t)i]) << i;
    }
    const std::vector<esTextItem*> back = Templates(reopened);
    ASSERT_EQ(back.size(), copies.size());
    esStyleSheet* sheet = again->GetDocument()->GetStyleSheet();
    for (size_t k = 0; k < back.size(); k++)
    {
        ASSERT_NE(copies[k], nullptr) << k;
        EXPECT_TRUE(back[k]->IsEqual(copies[k].get(), sheet)) << "template " << k << " came back otherwise";
    }
    EXPECT_FALSE(again->IsModified());
    const ui::Image after = Shot("reopened");
    checkLook(again, after, "reopened", false);

    // The view shows the same before saving and after reopening.
    auto expectSameView = [&](const ui::Image& first, const ui::Image& second, const char* when)
    {
        const RECT client = ViewOnFrame();
        long differing = 0, area = 0;
        for (int y = std::max<int>(client.top, 0); y < client.bottom && y < first.height(); ++y)
            for (int x = std::max<int>(client.left, 0); x < client.right && x < first.width(); ++x)
            {
                ++area;
                const DWORD a = first.Pixel(x, y), b = second.Pixel(x, y);
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 16)
                    {
                        ++differing;
                        break;
                    }
            }
        EXPECT_LE(differing * 200, area) << differing << " of " << area << " pixels of the view differ " << when;
    };
    expectSameView(before, after, "after reopening");

    // The reopened document has nothing to undo: its line, selected from the caret at its start,
    // has its formulas corrected through the menu's command.
    Key(VK_HOME, ui::kCtrl);
    Key(VK_END, ui::kShift);
    ::SendMessageW(frame, WM_COMMAND, epcmd::kCorrectFormulas, 0);
    session.PumpUntilIdle();
    esPara* corrected = FirstPara(again);
    ASSERT_NE(corrected, nullptr);
    const std::string pairedShape = Describe(corrected);
    EXPECT_EQ(pairedShape, "<18:2>+x<22:2>+<19:#>+<25:n|i=1|i>+<23:a|b|c|d>");
    Key(VK_END);
    session.PumpUntilIdle();
    const ui::Image pairedShot = Shot("corrected");
    checkLook(again, pairedShot, "corrected", true);

    // Saved, closed and opened again, the pair stays and looks the same.
    std::vector<std::unique_ptr<esChrObj>> pairedCopies;
    for (esTextItem* item : Templates(corrected)) pairedCopies.emplace_back(item->Clone(&scratch, nullptr));
    Save();
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* third = Open(path);
    ASSERT_NE(third, nullptr);
    esPara* kept = FirstPara(third);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Describe(kept), pairedShape);
    const std::vector<esTextItem*> keptItems = Templates(kept);
    ASSERT_EQ(keptItems.size(), pairedCopies.size());
    esStyleSheet* thirdSheet = third->GetDocument()->GetStyleSheet();
    for (size_t k = 0; k < keptItems.size(); k++)
        EXPECT_TRUE(keptItems[k]->IsEqual(pairedCopies[k].get(), thirdSheet)) << "template " << k << " came back otherwise";
    const ui::Image keptShot = Shot("corrected-reopened");
    checkLook(third, keptShot, "corrected and reopened", true);
    expectSameView(pairedShot, keptShot, "after the corrected line was reopened");

    // The benzene ring at the end of the line: its dialog from the formula tab's chemistry row,
    // the lines of the top and the bottom corner clicked on its drawing, OK.
    Key(VK_END, ui::kCtrl);
    session.PumpUntilIdle();
    session.OnModal(IDD_BENZENE,
                    [&](HWND dialog)
                    {
                        RECT area{};
                        ::GetWindowRect(::GetDlgItem(dialog, IDC_BEN_AREA), &area);
                        ::MapWindowPoints(nullptr, dialog, (POINT*)&area, 2);
                        epDlgBen shape(nullptr);
                        shape.SetAreaSize(area.right - area.left, area.bottom - area.top);
                        shape.SelectType(2);
                        for (int corner : {0, 3})
                        {
                            const POINT a = shape.CornerPoint(corner), b = shape.End(corner);
                            session.Click(dialog, POINT{area.left + (a.x + b.x) / 2, area.top + (a.y + b.y) / 2});
                        }
                        // The ring types show as the grid's glyphs.
                        const ui::Image shown = Shot("benzene-dialog", dialog);
                        RECT win{}, grid{};
                        ::GetWindowRect(dialog, &win);
                        ::GetWindowRect(::GetDlgItem(dialog, IDC_BEN_TYPE), &grid);
                        grid = RECT{grid.left - win.left, grid.top - win.top, grid.right - win.left, grid.bottom - win.top};
                        EXPECT_GT(MarksIn(shown, grid).dark, 200) << "the ring-type grid shows no glyphs";
                        session.Click(IDOK);
                    });
    ShowMainToolPage(eptabs::kTabFormula);
    if (!ReachableMainToolButton(kCmdBenzeneRing)) ClickMainToolButton(epcmd::kChemistry);
    session.PumpUntilIdle();
    ASSERT_NE(ReachableMainToolButton(kCmdBenzeneRing), nullptr) << "the chemistry row shows the benzene ring";
    ASSERT_TRUE(ClickMainToolButton(kCmdBenzeneRing));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    // The ring and its bonds where the line shows it: the glyph inks the ring's middle band, each
    // bond line its own place.
    auto checkRing = [&](epDoc* d, const char* when)
    {
        esPrivateChar* ring = LastPrivateChar(FirstPara(d));
        ASSERT_NE(ring, nullptr) << when << ": no ring in the line";
        EXPECT_EQ(ring->GetChar(), 0xF072) << when;
        EXPECT_EQ(ring->GetStyle(), 0x09) << when << ": bonds at the top and bottom corners";
        ASSERT_EQ(ring->GetPointCount(), 4) << when;
        epDocView* view = ActiveDocView();
        ASSERT_NE(view, nullptr);
        const ui::Image shot = Shot(std::string("benzene-") + when);
        const RECT client = ViewOnFrame();
        int x = 0, y = 0;
        esColumn* column = ring->OffXYEx(x, y);
        if (column) column->OffXY(x, y, 1);
        for (int i = 0; i < 4; i += 2)
        {
            const POINT a = ring->GetPoints()[i], b = ring->GetPoints()[i + 1];
            const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y), mid = (a.x + b.x) / 2;
            const int reach = std::max(ring->Width() / 20, 1);
            const Ink bond = MarksIn(shot, scenario::PageRectOnFrame(view, client, zRect(x + mid - reach, y + top, x + mid + reach, y + bottom)));
            EXPECT_GT(bond.dark, 0) << when << ": bond " << i / 2 << " does not show";
        }
        const Ink glyph = MarksIn(shot, scenario::PageRectOnFrame(view, client, zRect(x, y + ring->m_nAscent - ring->Height() / 2,
                                                                       x + ring->Width(), y + ring->m_nAscent)));
        EXPECT_GT(glyph.dark, 20) << when << ": the ring does not show";
    };
    checkRing(third, "inserted");
    esPrivateChar* inserted = LastPrivateChar(FirstPara(third));
    ASSERT_NE(inserted, nullptr);
    esPrivateChar saved;
    saved.CopyFrom(inserted, nullptr);
    Key('S', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_FALSE(third->IsModified()) << "Ctrl+S saved the ring";
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* fourth = Open(path);
    ASSERT_NE(fourth, nullptr);
    esPrivateChar* ringBack = LastPrivateChar(FirstPara(fourth));
    ASSERT_NE(ringBack, nullptr) << "the ring did not come back";
    EXPECT_TRUE(ringBack->IsEqual(&saved, fourth->GetDocument()->GetStyleSheet()));
    checkRing(fourth, "reopened");

    // The text style button of the page tab's styles: another listed face for the variables, OK.
    // The sheet takes it, and a variable typed next is drawn in it.
    esStyleSheet* fourthSheet = fourth->GetDocument()->GetStyleSheet();
    const WORD oldFace = fourthSheet->GetSlot(kVariableSlot).m_wFontID;
    // The line's x is a variable: its face is the variables' slot's.
    auto faceOf = [&](epDoc* d, WCHAR c, bool last)
    {
        esPara* para = FirstPara(d);
        WORD face = 0xFFFF;
        for (int i = 0; para && i < para->length(); i++)
            if (para->GetAt(i) == c)
            {
                if (const esFont* f = d->GetDocument()->GetStyleSheet()->GetStyleObj(para->GetFontAt(i))) face = f->m_wFontID;
                if (!last) break;
            }
        return face;
    };
    EXPECT_EQ(faceOf(fourth, u'x', false), oldFace) << "the x is not drawn in the variables' face";
    // The matrix's first cell holds a variable written before: its face, and its dark pixels as
    // the screen shows them within the cell.
    auto cellFace = [&](epDoc* d)
    {
        const std::vector<esTextItem*> items = Templates(FirstPara(d));
        esTextLine* line = items.size() == 5 && items[4]->box(0) ? items[4]->box(0)->GetFirst() : nullptr;
        if (!line || line->length() < 1 || line->GetAt(0) != u'a') return (WORD)0xFFFF;
        const esFont* f = d->GetDocument()->GetStyleSheet()->GetStyleObj(line->GetFontAt(0));
        return f ? f->m_wFontID : (WORD)0xFFFF;
    };
    auto cellPixels = [&](epDoc* d, const char* step)
    {
        std::vector<std::pair<int, int>> marks;
        const ui::Image shot = Shot(step);
        epDocView* view = ActiveDocView();
        const std::vector<esTextItem*> items = Templates(FirstPara(d));
        if (!view || items.size() != 5 || !shot.valid()) return marks;
        const RECT cell = scenario::PageRectOnFrame(view, ViewOnFrame(), BoxOnPage(items[4], 0));
        for (int y = std::max<int>(cell.top, 0); y < cell.bottom && y < shot.height(); ++y)
            for (int x = std::max<int>(cell.left, 0); x < cell.right && x < shot.width(); ++x)
            {
                const DWORD argb = shot.Pixel(x, y);
                if (((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF) < 600) marks.emplace_back(x - cell.left, y - cell.top);
            }
        return marks;
    };
    EXPECT_EQ(cellFace(fourth), oldFace) << "the matrix's a is not drawn in the variables' face";
    Key(VK_END, ui::kCtrl);
    session.PumpUntilIdle();
    const std::vector<std::pair<int, int>> variableBefore = cellPixels(fourth, "variable-in-its-face");
    EXPECT_FALSE(variableBefore.empty()) << "the matrix's a does not show";
    WORD picked = 0xFFFF;
    session.OnModal(IDD_TEXT_FORMAT,
                    [&](HWND dialog)
                    {
                        auto* d = dynamic_cast<epDlgTextFormat*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(d, nullptr);
                        epTabWriteFormat* page = d->GetWriteFormatPage();
                        ASSERT_NE(page, nullptr);
                        epFontComboBox& faces = page->m_faces[kVariableSlot];
                        // A listed face, not the variables' own, that draws a y and is found
                        // again by its name: a serif face where one is listed, so that its letters
                        // cannot look like the sans ones the program's math face draws.
                        esFontList* list = esSetting::m_pFontList;
                        ASSERT_NE(list, nullptr);
                        int choice = -1;
                        for (int i = 0; i < faces.GetCount(); i++)
                            if (const WORD id = (WORD)faces.GetItemData(i);
                                id != oldFace && list->IsHasChr(id, u'y') && list->IsHasChr(id, u'a') &&
                                list->GetFontID(list->GetFontName(id, 1).GetString(), nullptr) == id)
                            {
                                const std::u16string name = list->GetFontName(id, 1).GetString();
                                const bool serif = name.find(u"Serif") != std::u16string::npos;
                                if (choice < 0 || serif) choice = i;
                                if (serif) break;
                            }
                        if (choice >= 0)
                        {
                            faces.SetCurSel(choice);
                            page->SendMessage(WM_COMMAND, MAKEWPARAM(faces.GetDlgCtrlID(), CBN_SELCHANGE), (LPARAM)faces.m_hWnd);
                            session.PumpUntilIdle();
                            faces.GetSelFontID(picked);
                        }
                        Shot("text-style-dialog", dialog);
                        session.Click(IDOK);
                    });
    ShowMainToolPage(eptabs::kTabPage);
    ASSERT_TRUE(ClickMainToolButton(epcmd::kTextStyles)) << "the page tab's text style button";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_NE(picked, 0xFFFF) << "no other face is listed";
    EXPECT_EQ(fourthSheet->GetSlot(kVariableSlot).m_wFontID, picked);
    EXPECT_TRUE(fourth->GetDocument()->IsChanged(0)) << "the document asks to be saved";
    // The variable written before takes the new face too, and the screen draws it so.
    EXPECT_EQ(cellFace(fourth), picked) << "the variable written before keeps the old face";
    session.PumpUntilIdle();
    // The X server shows the repainted page a moment later.
    std::vector<std::pair<int, int>> variableAfter;
    WaitUntil([&] { return (variableAfter = cellPixels(fourth, "variable-in-the-new-face")) != variableBefore; }, 3000);
    EXPECT_FALSE(variableAfter.empty()) << "the matrix's a does not show after the change";
    EXPECT_NE(variableAfter, variableBefore) << "the matrix's a is drawn as before";
    Key(VK_END, ui::kCtrl);
    Type(u"+y");
    session.PumpUntilIdle();
    EXPECT_EQ(faceOf(fourth, u'y', true), picked) << "a variable typed after the change";
    Shot("variables-new-face");
    Key('S', ui::kCtrl);
    session.PumpUntilIdle();
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* fifth = Open(path);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->GetDocument()->GetStyleSheet()->GetSlot(kVariableSlot).m_wFontID, picked) << "the face was kept";
}
