// The object property dialog through the UI driver: which pages a bag gives and which is shown
// first, what the graphic page shows of the items and writes back when the user edits, the
// defaults its boxes store, the wrapping and container pages of a canvas in text, the group
// type dialog, the text box page and the text content dialog, and pictures of the pages.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/dialogs/function/epdlglabel.h"
#include "app/dialogs/function/eplabelscheme.h"
#include "app/dialogs/shape/epdlgbanshi.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/dialogs/shape/eptabprops.h"
#include "app/dialogs/shape/eptabtextbox.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/tests/appfixture.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/segments/esseglable.h"
#include "document/segments/essegtext.h"
#include "document/tables/esintext.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
using paratest::Text;

// An object whose bag is whatever the test puts in it; it remembers the mask it saved with.
class BagObject : public esObject
{
public:
    // The function fills the bag in place of real properties. It may be empty, as in the test of
    // an empty bag, which is why LoadProp checks it before the call.
    explicit BagObject(std::function<void(esPropManager*)> fill) : m_fill(std::move(fill)) {}
    void LoadProp(esPropManager* bag, DWORD flags) override
    {
        // Kept so that a test can check which groups the dialog asked for.
        loadMask = flags;
        if (m_fill) m_fill(bag);
    }
    // What the items held when the object was asked to save (the bag goes with the dialog).
    struct Snap
    {
        // The accessors below carry the names of an item's own, so that expectations read the same
        // on a snapshot as on a live item.
        int modified;
        int intValue;
        DWORD dwordValue;
        int IsModified() const { return modified; }
        int GetIntValue() const { return intValue; }
        DWORD GetDWordValue() const { return dwordValue; }
    };
    void SaveProp(esPropManager* bag, DWORD flags) override
    {
        saveMask = flags;
        saved = true;
        // The graphic, text box, wrapping and container groups. A group that the bag does not hold
        // is skipped, and one outside this list leaves no snapshot.
        for (WORD group : {0x0500, 0x0B00, 0x0100, 0x0200})
            if (esPropGroup* g = bag->FindGroup(group))
                g->EnumItem(
                    [&](esPropItem* item)
                    {
                        // Group and item number share one key: item 0x0506 of group 0x0500 is
                        // filed under 0x05000506.
                        items[((DWORD)group << 16) | item->GetID()] =
                            Snap{item->IsModified(), item->GetIntValue(), item->GetDWordValue()};
                        // Zero lets the enumeration go on; the tests look up several items of one
                        // group.
                        return 0;
                    });
    }
    // Gives null for an item that was not in the bag at saving time or whose group SaveProp does
    // not read. The pointer leads into the map and is good as long as the object is.
    const Snap* Saved(WORD group, WORD id) const
    {
        auto it = items.find(((DWORD)group << 16) | id);
        return it == items.end() ? nullptr : &it->second;
    }
    DWORD loadMask = 0, saveMask = 0;
    // Tells a save that found no items from no save at all.
    bool saved = false;
    std::map<DWORD, Snap> items;

private:
    std::function<void(esPropManager*)> m_fill;
};

// A canvas whose layout and frame groups are the test's, standing in text or not.
class BagCanvas : public esCanvas
{
public:
    // Takes the canvas's own properties out of play: the bag gets what the function puts in and
    // nothing of the canvas itself.
    explicit BagCanvas(std::function<void(esPropManager*)> fill) : m_fill(std::move(fill)) {}
    void LoadProp(esPropManager* bag, DWORD) override
    {
        if (m_fill) m_fill(bag);
    }
    // Nothing is taken back. Tests with this canvas read the results from the dialog's own bag,
    // which they reach through GetPropManager.
    void SaveProp(esPropManager*, DWORD) override {}

private:
    std::function<void(esPropManager*)> m_fill;
};

esPropItem* Item(esPropManager* bag, WORD group, WORD id)
{
    // A null bag, an absent group and an absent item all end as null, so one check by the caller
    // covers the three.
    esPropGroup* g = bag ? bag->FindGroup(group) : nullptr;
    return g ? g->Find(id) : nullptr;
}

// Two objects' values of one item: equal values leave it agreed (state 1), different ones not.
template <class T> void AddTwice(esPropGroup* g, WORD id, T a, T b)
{
    // The second call with the same number does not make a second item but joins its value to the
    // first, as loading a second selected object would.
    g->AddItem(id, a);
    g->AddItem(id, b);
}

void AddPen(esPropManager* bag, bool arrows)
{
    // A pen as a line would load it: colour, opacity 255, width 40 (shown as 0.10) and both caps
    // flat.
    esPropGroup* g = bag->GetPropGroup(0x0500, nullptr);
    g->AddItem(0x0503, (DWORD)0xFF336699);
    g->AddItem(0x0504, (DWORD)255);
    g->AddItem(0x0506, 40);
    g->AddItem(0x0507, 0);
    g->AddItem(0x0511, 0);
    g->AddItem(0x0512, 0);
    // A closed shape gives no arrow items, and their absence is what turns the arrow controls off.
    // The values are start style 2, end style 0, start size 1 and end size 3, all different so
    // that a mix-up shows.
    if (arrows)
    {
        g->AddItem(0x0508, (DWORD)2);
        g->AddItem(0x0509, (DWORD)0);
        g->AddItem(0x050A, (DWORD)1);
        g->AddItem(0x050B, (DWORD)3);
    }
}

HWND Ctl(HWND page, int id)
{
    return ::GetDlgItem(page, id);
}
bool Enabled(HWND page, int id)
{
    return ::IsWindowEnabled(Ctl(page, id)) != FALSE;
}
// The chosen entry counted from 0, or CB_ERR, which is -1, when none is chosen. That is how a list
// shows values that differ.
int Sel(HWND page, int id)
{
    return (int)::SendMessageW(Ctl(page, id), CB_GETCURSEL, 0, 0);
}
int Check(HWND page, int id)
{
    return (int)::SendMessageW(Ctl(page, id), BM_GETCHECK, 0, 0);
}

// Gives the dialog its strings, a settings folder of its own and a recorder for its messages, and
// guards the static pen and arrow defaults that some tests overwrite.
class ObjPropertyTest : public paratest::DialogTest
{
protected:
    // A string that names the entries of a list holds them all, each closed by a tab: Left, Centre
    // and Right make three entries. The captions of the tabs come from here too, and Tabs compares
    // them.
    ObjPropertyTest()
        : DialogTest({{2259, u"Graphic"}, {2319, u"Text Box"}, {2320, u"Group"}, {2065, u"Private"}, {2204, u"Text Wrapping"},
                      {2362, u"Container"}, {2335, u"Touch"}, {2336, u"Media"}, {2307, u"Flat\tSquare\tRound\tTriangle\t"},
                      {2363, u"Baseline\tTop\tCentre\tBottom\tLine centre\tCustom\t"}, {2331, u"Standard\tCorners\tNone\t"},
                      {2247, u"None"}, {2421, u"Arrow %d"},
                      {2422, u"XS\tS\tMS\tM\tML\tL\tXL\tXXL\t"}, {2246, u"Regular\tBold\tItalic\tBold Italic\t"},
                      {2321, u"Left\tCentre\tRight\t"}, {2322, u"Top\tMiddle\tBottom\t"},
                      {2526, u"Enter a number from %s to %s."}, {2525, u"None"}, {2507, u"Automatic"},
                      {2171, u"Label"}, {3829, u"Save Scheme"}, {2175, u"Superscript"}, {2079, u"Subscript"}})
    {
    }

    void SetUp() override
    {
        DialogTest::SetUp();
        // The default pen and arrows are static, so what a test stores would carry over into the
        // next one. They are saved after the base has set up and put back before it tears down.
        savedPen = esSetting::m_def_pen;
        savedArrow = esSetting::m_dwDefArrow;
    }
    void TearDown() override
    {
        esSetting::m_def_pen = savedPen;
        esSetting::m_dwDefArrow = savedArrow;
        DialogTest::TearDown();
    }

    // Runs the dialog on the object inside fn and ends it with the button (none: fn ends it).
    INT_PTR Run(esObject* object, BOOL canvasMode, std::function<void(HWND, epDlgObjProperty&)> fn, int button,
                epDlgObjProperty** keep = nullptr)
    {
        // The dialog lives for this call. A test that needs its bag or its flags afterwards builds
        // a dialog itself or reads lastFlags.
        epDlgObjProperty dialog(nullptr, nullptr);
        dialog.SetObject(object);
        dialog.SetCanvasMode(canvasMode);
        const INT_PTR result = paratest::RunModal(session, dialog, IDD_EPDLGOBJPROPERTY, fn, button);
        // Copied out because the dialog is gone when Run returns.
        lastFlags = dialog.GetDefaultFlags();
        // Closing with OK does not by itself hand the values to the object; the dialog's caller
        // does that, and this is where SaveProp gets called. After Cancel the object is left
        // alone.
        if (result == IDOK) dialog.SaveProperties();
        (void)keep;
        return result;
    }

    // The user picks an entry of a list: the selection moves and the list tells its dialog.
    void Pick(HWND page, int id, int index) { paratest::ChooseEntry(session, Ctl(page, id), index); }

    void ClickCtl(HWND page, int id)
    {
        // Close to the top left corner, a point that also lies on the box of a check box or radio
        // button.
        session.Click(Ctl(page, id), POINT{4, 5});
    }

    // Reads the captions from the live tab control in their order on screen. Blanks at the end are
    // cut, so that they compare equal to the plain strings.
    std::vector<std::u16string> Tabs(HWND dialog)
    {
        std::vector<std::u16string> out;
        HWND tab = Ctl(dialog, IDC_OBJPROP_TAB);
        const int n = (int)::SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < n; i++)
        {
            // Zeroed and given to the control with its size of 64, so a caption that cannot be
            // read comes out empty.
            WCHAR buffer[64] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = buffer;
            item.cchTextMax = 64;
            ::SendMessageW(tab, TCM_GETITEMW, (WPARAM)i, (LPARAM)&item);
            std::u16string caption = buffer;
            while (!caption.empty() && caption.back() == u' ') caption.pop_back();
            out.push_back(caption);
        }
        return out;
    }

    // The label page reads and writes the label schemes in the data folder: a private one.
    uitest::UserFolders folders;
    // Has to stand before env, whose initializer takes the path from it. Members are destroyed in
    // reverse, so the variable is put back before the folder goes.
    testsupport::TempDir dir;
    testsupport::ScopedEnv env{"XDG_CONFIG_HOME", dir.path().c_str()};
    // Keeps a list of the messages that the dialogs show, which the tests compare by number or
    // count.
    apptest::RecordingDialogs messages;
    esPenInfo savedPen;
    DWORD savedArrow = 0;
    WORD lastFlags = 0;
};
} // namespace

// ================================================================ page table

TEST_F(ObjPropertyTest, PagesFollowTheGroupsInTheTablesOrder)
{
    // Every group added in reverse order: the tabs still come in the table's order, and without
    // a private group the first page is shown.
    BagObject object(
        [](esPropManager* bag)
        {
            // Private-looking numbers are avoided here: with no group for the private page,
            // nothing competes for the first place. One item is enough to make a group bring its
            // page.
            bag->GetPropGroup(0x0F00, nullptr)->AddItem(0x0F01, 1);
            bag->GetPropGroup(0x0B00, nullptr)->AddItem(0x0B0A, zwstr(u"box"));
            bag->GetPropGroup(0x0A00, nullptr)->AddItem(0x0A01, 1);
            AddPen(bag, true);
            bag->GetPropGroup(0x0500, nullptr)->AddNew(new esPropBrushItem((esBrush*)nullptr));
        });
    Run(&object, FALSE,
        [&](HWND hwnd, epDlgObjProperty& d)
        {
            EXPECT_EQ(Tabs(hwnd), (std::vector<std::u16string>{u"Graphic", u"Label", u"Text Box", u"Group"}));
            EXPECT_EQ(d.GetTab().GetActivePage(), d.GetGraphicPage());
        },
        IDCANCEL);
    // All bits but 9 and 27. With pages for four groups in the bag the mask is the same as in the
    // other runs, since it is set before the bag is filled.
    EXPECT_EQ(object.loadMask, 0xF7FFFDFFu);
    // The label items hold only a face, which the page cannot match to a scheme: it says so.
    EXPECT_EQ(messages.Numbers(), std::vector<WORD>{epDlgLabel::kAskSettings});
}

TEST_F(ObjPropertyTest, APrivateGroupSelectsItsPage)
{
    BagObject object(
        [](esPropManager* bag)
        {
            AddPen(bag, false);
            esPropGroup* own = bag->GetPropGroup(0x2100, nullptr);
            // One item in a group of its own is enough for the Private page.
            own->AddItem(0x2103, 500);
        });
    Run(&object, FALSE,
        [&](HWND hwnd, epDlgObjProperty& d)
        {
            ASSERT_EQ(Tabs(hwnd), (std::vector<std::u16string>{u"Graphic", u"Private"}));
            // The page is known by its class, since the tab control hands out the base type. It is
            // in front although Graphic stands before it.
            EXPECT_NE(dynamic_cast<epTabProps*>(d.GetTab().GetActivePage()), nullptr);
        },
        IDCANCEL);
}

TEST_F(ObjPropertyTest, CanvasModeOffersWrappingOnlyToACanvasInText)
{
    // The same two groups serve both cases, so a difference in the tabs can come from the hosting
    // alone.
    const auto fill = [](esPropManager* bag)
    {
        bag->GetPropGroup(0x0100, nullptr)->AddItem(0x0101, 2);
        bag->GetPropGroup(0x0200, nullptr)->AddItem(0x0212, (DWORD)0);
    };
    struct Case
    {
        bool hosted;
        std::vector<std::u16string> tabs;
    } cases[] = {{true, {u"Text Wrapping", u"Container"}}, {false, {u"Container"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hosted);
        esEmbedder host;
        auto* canvas = new BagCanvas(fill);
        // Holds the canvas that no host takes, so it is freed at the end of the round. The hosted
        // one is handed to the embedder instead.
        std::unique_ptr<BagCanvas> loose;
        if (c.hosted)
            host.SetCanvas(canvas);
        else
            loose.reset(canvas);
        // Checks the premise first: SetCanvas is what makes the canvas count as standing in text.
        EXPECT_EQ(canvas->IsHostedBox(), c.hosted ? 1 : 0);
        Run(canvas, TRUE, [&](HWND hwnd, epDlgObjProperty&) { EXPECT_EQ(Tabs(hwnd), c.tabs); }, IDCANCEL);
    }
}

TEST_F(ObjPropertyTest, AnEmptyBagGivesNoPageAndOkWritesNothing)
{
    BagObject object(nullptr);
    epDlgObjProperty dialog(nullptr, nullptr);
    dialog.SetObject(&object);
    // Starts as TRUE so that a handler that did not run would fail the check below. Inside the
    // handler it takes whether a page is active.
    BOOL init = TRUE;
    session.OnModal(IDD_EPDLGOBJPROPERTY,
                    [&](HWND hwnd)
                    {
                        EXPECT_TRUE(Tabs(hwnd).empty());
                        init = dialog.GetTab().GetActivePage() != nullptr;
                        // OK has to work with no page at all, and it leaves no default flags
                        // behind.
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(init);
    EXPECT_EQ(dialog.GetDefaultFlags(), 0);
}

// ================================================================ label page

// Two labels as a canvas hands its selected labels to the bag: each loads its items, and each
// saves them as a shape saves its segment (mode 0: the texts stay each label's own).
class TwoLabels : public esObject
{
public:
    // Both labels sit on the same point with the same flags, the dot's flag shifted into the top
    // byte. They differ in text and, if the test wants it, in font.
    TwoLabels(esStyleSheet& sheet, WORD fontA, WORD fontB)
        : a(zPoint(0, 0), u"A", 1u | (DWORD)ES_LABLE_DOT << 24, fontA, 0),
          b(zPoint(0, 0), u"B", 1u | (DWORD)ES_LABLE_DOT << 24, fontB, 0)
    {
        // The labels need the sheet before the dialog loads them, since their fonts are entries in
        // it.
        a.Initialize(&sheet);
        b.Initialize(&sheet);
    }
    void LoadProp(esPropManager* bag, DWORD) override
    {
        for (esSegLable* label : {&a, &b})
        {
            // Counted before its items are added, so that the bag takes them as a second object's
            // values and can tell shared ones from differing ones.
            bag->CountObject();
            label->LoadProp(bag, 0);
        }
    }
    void SaveProp(esPropManager* bag, DWORD) override
    {
        for (esSegLable* label : {&a, &b}) label->SaveProp(bag, 0);
    }
    static std::u16string TextOf(const esSegLable& label)
    {
        // The text is taken by its length and not up to a closing zero; a label without text gives
        // an empty string.
        return label.GetText() ? std::u16string(label.GetText(), (size_t)label.GetTextLength()) : u"";
    }
    // Public so that the tests can look at both labels after the dialog has closed.
    esSegLable a, b;
};

// For tests that need real fonts. The dialog gets a style sheet, where the plain fixture passes
// null, and fn has to end the dialog itself.
class LabelTab : public ObjPropertyTest
{
protected:
    // Runs the dialog over the labels (its bag on the sheet, as the program's) with the label tab
    // chosen; fn gets the dialog and the page.
    INT_PTR RunOnLabels(TwoLabels& labels, const std::function<void(HWND, HWND)>& fn)
    {
        epDlgObjProperty dialog(&sheet, nullptr);
        dialog.SetObject(&labels);
        session.OnModal(IDD_EPDLGOBJPROPERTY,
                        [&](HWND hwnd)
                        {
                            const std::vector<std::u16string> tabs = Tabs(hwnd);
                            // Found by caption, because its place depends on which other groups
                            // the labels bring.
                            const auto at = std::find(tabs.begin(), tabs.end(), u"Label");
                            HWND page = nullptr;
                            if (at != tabs.end())
                            {
                                session.Tab(IDC_OBJPROP_TAB).Select((int)(at - tabs.begin()));
                                page = session.Page(IDD_LABELPAGE);
                            }
                            // Without the tab fn is not run, and the Cancel below it ends the
                            // modal loop, which would otherwise wait for ever.
                            EXPECT_NE(page, nullptr) << "no label tab";
                            if (page) fn(hwnd, page);
                            else session.Click(IDCANCEL);
                        });
        const INT_PTR result = dialog.DoModal();
        session.ExpectModalsDone();
        // As in Run, the labels change here and not when the dialog closes.
        if (result == IDOK) dialog.SaveProperties();
        return result;
    }
    WORD Face(const WCHAR* name) { return paratest::NamedFaces::Font(sheet, faces.Id(name)); }

    // Faces known by name, so that the tests do not depend on the fonts installed. The tests
    // assert that they are ready before using them.
    paratest::NamedFaces faces;
    esStyleSheet sheet{nullptr};
};

// Labels of two faces leave the face open, which matches no scheme: the page says which settings
// to choose. The settings they share show; only the border clicked on is written, to both, and
// the faces and texts stay each label's own.
TEST_F(LabelTab, LabelsOfTwoFacesShowWhatTheyShareAndTakeOnlyTheChangedBorder)
{
    ASSERT_TRUE(faces.ready);
    const WORD alpha = Face(u"Alpha Face"), beta = Face(u"Beta Face");
    // The premise of the test: with one font number for both names, the labels would agree and the
    // rest would prove nothing.
    ASSERT_NE(alpha, beta);
    TwoLabels labels(sheet, alpha, beta);
    // The starting values are ones that the checks below refuse, so a handler that did not run
    // cannot pass.
    int face = 0, point = -1;
    bool textsShown = true;
    std::u16string saveCaption;
    const INT_PTR result = RunOnLabels(labels,
                                       [&](HWND, HWND page)
                                       {
                                           // All is read while the dialog is open, since its
                                           // controls are gone once DoModal returns.
                                           face = Sel(page, IDC_LABEL_FONT);
                                           point = Check(page, IDC_LABEL_POINT);
                                           textsShown = ::IsWindowVisible(Ctl(page, IDC_LABEL_BODY)) ||
                                                        ::IsWindowVisible(Ctl(page, IDC_LABEL_FRACTION));
                                           saveCaption = Text(Ctl(page, IDC_LABEL_EXPAND));
                                           // The single change made on the page; what is written
                                           // to the labels has to come from this click.
                                           ClickCtl(page, IDC_LABEL_BORDER);
                                           session.Click(IDOK);
                                       });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(face, -1) << "two faces show as one";
    // Both labels have the dot, so the box is fully checked and not undecided.
    EXPECT_EQ(point, (int)BST_CHECKED);
    EXPECT_FALSE(textsShown) << "the tab offers the texts, which stay each label's own";
    EXPECT_EQ(saveCaption, u"Save Scheme");
    EXPECT_EQ(messages.Numbers(), std::vector<WORD>{epDlgLabel::kAskSettings});
    // The frame was added by the click, and the dot from the constructor has to survive: the
    // change touches one bit and does not replace the flags.
    for (const esSegLable* label : {&labels.a, &labels.b})
        EXPECT_EQ(label->GetFlags() & (ES_LABLE_FRAME | ES_LABLE_DOT), ES_LABLE_FRAME | ES_LABLE_DOT);
    EXPECT_EQ(labels.a.GetFont(), alpha);
    EXPECT_EQ(labels.b.GetFont(), beta);
    EXPECT_EQ(TwoLabels::TextOf(labels.a), u"A");
    EXPECT_EQ(TwoLabels::TextOf(labels.b), u"B");
}

// The margin typed on the tab reaches the labels four times over: one beyond what their 16-bit
// margin holds is refused with the range and keeps the dialog open; 81.91 gives 32764. Labels of
// one face match a scheme quietly; Cancel writes nothing.
TEST_F(LabelTab, TheTabsMarginFitsTheLabelsMargin)
{
    ASSERT_TRUE(faces.ready);
    const WORD alpha = Face(u"Alpha Face");
    TwoLabels labels(sheet, alpha, alpha);
    bool stayed = false;
    ASSERT_EQ(RunOnLabels(labels,
                          [&](HWND dialog, HWND page)
                          {
                              EXPECT_EQ(Sel(page, IDC_LABEL_FONT) >= 0, true) << "one face shows";
                              ui::EditControl margin(session, Ctl(page, IDC_LABEL_MARGIN));
                              // 81.92 is 8192 hundredths, and four times that is 32768, one more
                              // than a signed 16-bit value holds. 81.91 gives 8191 * 4 = 32764.
                              margin.Type(u"81.92");
                              session.Click(IDOK);
                              // Looked at between the two clicks on OK. The first has to leave the
                              // dialog open, or the second margin would have nowhere to go.
                              stayed = ::IsWindowVisible(dialog) != FALSE;
                              margin.Type(u"81.91");
                              session.Click(IDOK);
                          }),
              IDOK);
    EXPECT_TRUE(stayed);
    // One message also means that the scheme question did not come up, as it does for labels of
    // two faces.
    ASSERT_EQ(messages.shown.size(), 1u) << "only the range is told";
    EXPECT_EQ(messages.shown[0].number, 0) << "the range message is a text";
    EXPECT_EQ(labels.a.GetMargin(), 32764);
    EXPECT_EQ(labels.b.GetMargin(), 32764);

    ASSERT_EQ(RunOnLabels(labels,
                          [&](HWND, HWND page)
                          {
                              // A valid margin of 1 and a border, both then dropped by Cancel, so
                              // the labels keep the 32764 of the first run.
                              ui::EditControl(session, Ctl(page, IDC_LABEL_MARGIN)).Type(u"1");
                              ClickCtl(page, IDC_LABEL_BORDER);
                              session.Click(IDCANCEL);
                          }),
              IDCANCEL);
    EXPECT_EQ(labels.a.GetMargin(), 32764);
    // The first run did not touch the border, so a frame could come from the cancelled run alone.
    EXPECT_EQ(labels.a.GetFlags() & ES_LABLE_FRAME, 0);
}

// A scheme chosen on the tab gives both labels its look: its face, size, style, border and
// margin; the texts stay. The run's list is given back after.
TEST_F(LabelTab, ASchemeChosenOnTheTabGivesBothLabelsItsLook)
{
    ASSERT_TRUE(faces.ready);
    const WORD alpha = Face(u"Alpha Face");
    TwoLabels labels(sheet, alpha, alpha);
    // One list for the whole process, so it is emptied before the test and put back to an empty,
    // not loaded state at the end.
    epLabelSchemeList& list = epLabelSchemeList::Get();
    list.RemoveAll();
    list.SetLoaded(TRUE); // the run's schemes: no file is read over them
    auto framed = std::make_unique<epLabelScheme>();
    framed->m_strName = zwstr(u"Framed");
    framed->m_strFontName = zwstr(u"Beta Face");
    framed->m_nSize = 1400;
    // The low bits hold the style of the face, where 1 is bold; border and point are flags of
    // their own.
    framed->m_dwFlags = epLabelScheme::kShowBorder | epLabelScheme::kShowPoint | 1; // bold
    framed->m_nMargin = 350;
    list.Append(std::move(framed));
    ASSERT_EQ(RunOnLabels(labels,
                          [&](HWND, HWND page)
                          {
                              // The list holds the one scheme added above, so it is entry 0.
                              Pick(page, IDC_LABEL_SCHEME, 0);
                              session.Click(IDOK);
                          }),
              IDOK);
    for (const esSegLable* label : {&labels.a, &labels.b})
    {
        // At a scale of 1 the font has the size that is stored, which can be compared directly.
        const esFont* font = sheet.GetFont(label->GetFont(), 1.0f);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->m_wFontID, faces.Id(u"Beta Face"));
        // The size goes over as it is, while the margin of 350 is multiplied by four; that both
        // come to 1400 is chance.
        EXPECT_EQ(font->m_nHeight, 1400);
        // Of the two style bits just the bold one may be set; italic would make it 2 or 3.
        EXPECT_EQ(font->m_dwFlags & 3, 1u) << "bold";
        EXPECT_EQ(label->GetFlags() & ES_LABLE_FRAME, ES_LABLE_FRAME);
        EXPECT_EQ(label->GetMargin(), 350 * 4);
    }
    EXPECT_EQ(TwoLabels::TextOf(labels.a), u"A");
    // Choosing a scheme also makes it the active one of the list, known by its name.
    EXPECT_EQ(std::u16string(list.GetActiveName().GetString()), u"Framed");
    list.RemoveAll();
    list.SetActiveName(zwstr());
    // Not loaded again, so that the list does not pass for one that has been read.
    list.SetLoaded(FALSE);
}

// ================================================================ graphic page

TEST_F(ObjPropertyTest, TheWidthShowsInHundredthsAndTypingStoresModelUnits)
{
    BagObject object([](esPropManager* bag) { AddPen(bag, true); });
    ASSERT_EQ(IDOK, Run(&object, FALSE,
                        [&](HWND, epDlgObjProperty&)
                        {
                            HWND page = session.Page(IDD_EPTABGRAPPROP);
                            ASSERT_NE(page, nullptr);
                            // A width of 40 is shown as 0.10, so the page divides by 400. Four
                            // characters are compared, which leaves out whatever follows the
                            // number.
                            EXPECT_EQ(Text(Ctl(page, IDC_GRAP_WIDTH)).substr(0, 4), u"0.10");
                            ui::EditControl(session, Ctl(page, IDC_GRAP_WIDTH)).Type(u"0.25");
                        },
                        IDOK));
    const auto* width = object.Saved(0x0500, 0x0506);
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(width->IsModified());
    // 0.25 * 400 = 100.
    EXPECT_EQ(width->GetIntValue(), 100);
    // The mask of loading, 0xF7FFFDFF, with bit 6 cleared as well.
    EXPECT_EQ(object.saveMask, 0xF7FFFDBFu);
    EXPECT_FALSE(object.Saved(0x0500, 0x0503)->IsModified()) << "untouched items stay as loaded";
}

TEST_F(ObjPropertyTest, DifferingTransparenciesShowTheColourOpaqueAndTouchingItWritesOnlyTheColour)
{
    BagObject object(
        [](esPropManager* bag)
        {
            esPropGroup* g = bag->GetPropGroup(0x0500, nullptr);
            // Added twice with the same value, so the colour is agreed while the transparency
            // below it is not.
            AddTwice(g, 0x0503, (DWORD)0xFF336699, (DWORD)0xFF336699);
            AddTwice(g, 0x0504, (DWORD)128, (DWORD)200);
        });
    epDlgObjProperty* seen = nullptr;
    ASSERT_EQ(IDOK, Run(&object, FALSE,
                        [&](HWND, epDlgObjProperty& d)
                        {
                            seen = &d;
                            HWND page = session.Page(IDD_EPTABGRAPPROP);
                            // FromHandlePermanent gives the object that the page made for this
                            // button. A temporary wrapper would be a plain CWnd, and the cast
                            // would fail.
                            auto* colour = dynamic_cast<xColorButton*>(CWnd::FromHandlePermanent(Ctl(page, IDC_GRAP_PENCOLOR)));
                            ASSERT_NE(colour, nullptr);
                            // The alpha is masked off, since the two objects do not share one.
                            EXPECT_EQ(colour->GetColor() & 0x00FFFFFF, 0x336699u);
                            EXPECT_EQ(Text(Ctl(page, IDC_GRAP_PENTRANS)), u"") << "indeterminate";
                            colour->UpdateColor(0xFF00FF00);
                        },
                        IDOK));
    EXPECT_TRUE(object.Saved(0x0500, 0x0503)->IsModified());
    EXPECT_EQ(object.Saved(0x0500, 0x0503)->GetDWordValue(), 0xFF00FF00u);
    // Left unmodified, so the two objects keep their 128 and 200. Writing one value for both would
    // level a difference that the user did not touch.
    EXPECT_FALSE(object.Saved(0x0500, 0x0504)->IsModified());
    (void)seen;
}

TEST_F(ObjPropertyTest, ArrowSizesAreStoredOneAboveTheirEntry)
{
    BagObject object([](esPropManager* bag) { AddPen(bag, true); });
    ASSERT_EQ(IDOK, Run(&object, FALSE,
                        [&](HWND, epDlgObjProperty&)
                        {
                            HWND page = session.Page(IDD_EPTABGRAPPROP);
                            // The size list has no entry for 0, so stored sizes count from 1: size
                            // 1 is entry 0 and size 3 is entry 2. Arrow styles and caps are stored
                            // as their entry number.
                            EXPECT_EQ(Sel(page, IDC_GRAP_STARTSIZE), 0) << "a loaded size 1";
                            EXPECT_EQ(Sel(page, IDC_GRAP_ENDSIZE), 2);
                            EXPECT_EQ(Sel(page, IDC_GRAP_STARTARROW), 2);
                            // Entry 0 is stored as size 1, the same shift on the way back.
                            Pick(page, IDC_GRAP_ENDSIZE, 0);
                            Pick(page, IDC_GRAP_ENDARROW, 5);
                            Pick(page, IDC_GRAP_ENDCAP, 2);
                        },
                        IDOK));
    EXPECT_EQ(object.Saved(0x0500, 0x050B)->GetDWordValue(), 1u);
    EXPECT_EQ(object.Saved(0x0500, 0x0509)->GetDWordValue(), 5u);
    EXPECT_EQ(object.Saved(0x0500, 0x0512)->GetIntValue(), 2);
    // Showing a loaded size moves the selection of its list, and that must not count as an edit.
    EXPECT_FALSE(object.Saved(0x0500, 0x050A)->IsModified());
}

TEST_F(ObjPropertyTest, AClosedShapeHasNoArrowControls)
{
    // With false the four arrow items are left out of the bag. The brush item is left out as well,
    // which is why the fill button is off.
    BagObject object([](esPropManager* bag) { AddPen(bag, false); });
    Run(&object, FALSE,
        [&](HWND, epDlgObjProperty&)
        {
            HWND page = session.Page(IDD_EPTABGRAPPROP);
            for (int id : {IDC_GRAP_STARTARROW, IDC_GRAP_ENDARROW, IDC_GRAP_STARTSIZE, IDC_GRAP_ENDSIZE, IDC_GRAP_ARROWDEFAULT,
                           IDC_GRAP_STARTARROW_LABEL, IDC_GRAP_ENDARROW_LABEL, IDC_GRAP_STARTSIZE_LABEL, IDC_GRAP_ENDSIZE_LABEL})
                EXPECT_FALSE(Enabled(page, id)) << id;
            EXPECT_TRUE(Enabled(page, IDC_GRAP_STARTCAP)) << "the caps show";
            EXPECT_FALSE(Enabled(page, IDC_GRAP_BRUSH)) << "no fill item";
        },
        IDCANCEL);
}

TEST_F(ObjPropertyTest, SaveAsDefaultStoresThePenAndArrowsAndTheirFlags)
{
    // Defaults unlike the object's pen in colour, width and arrows, so that a value that was not
    // written stands out.
    esSetting::m_def_pen.m_crColor = 0x80112233;
    esSetting::m_def_pen.m_nWidth = 80;
    esSetting::m_def_pen.m_dwStyle = 0;
    esSetting::m_dwDefArrow = 0x04030201;
    BagObject object([](esPropManager* bag) { AddPen(bag, true); });
    epDlgObjProperty* dialogSeen = nullptr;
    ASSERT_EQ(IDOK, Run(&object, FALSE,
                        [&](HWND, epDlgObjProperty& d)
                        {
                            dialogSeen = &d;
                            // The flags are still 0 while the dialog is open; the clicks below are
                            // acted on at OK.
                            EXPECT_EQ(d.GetDefaultFlags(), 0) << "before OK";
                            HWND page = session.Page(IDD_EPTABGRAPPROP);
                            ClickCtl(page, IDC_GRAP_PENDEFAULT);
                            ClickCtl(page, IDC_GRAP_ARROWDEFAULT);
                            // Picked after the click on the default box, and still part of the
                            // stored default: the box only marks the wish, and the values are
                            // gathered at OK.
                            Pick(page, IDC_GRAP_STARTCAP, 3);
                        },
                        IDOK));
    // All eight bits, since colour, opacity, width, caps and the arrow items are each agreed on by
    // the one object.
    EXPECT_EQ(lastFlags, 0xFF);
    EXPECT_EQ(esSetting::m_def_pen.m_crColor, 0xFF336699u);
    EXPECT_EQ(esSetting::m_def_pen.m_nWidth, 40);
    // Start cap 3 shifted up by eight bits.
    EXPECT_EQ(esSetting::m_def_pen.m_dwStyle, 0x300u) << "the start cap in bits 8 to 11";
    // End style 0, end size 3, start style 2, start size 1.
    EXPECT_EQ(esSetting::m_dwDefArrow, 0x01020300u);
    // A new profile reads what was stored, in this test's own folder. The fallback of 0 differs
    // from all four expected values, so an unwritten key would show.
    xProfile profile;
    EXPECT_EQ(profile.GetInt(u"DefPen", u"Color", 0), 0xFF336699u);
    EXPECT_EQ(profile.GetInt(u"DefPen", u"Width", 0), 40u);
    EXPECT_EQ(profile.GetInt(u"DefPen", u"StartCap", 0), 3u);
    EXPECT_EQ(profile.GetInt(u"DefPen", u"Arrow", 0), 0x01020300u);
}

TEST_F(ObjPropertyTest, DifferingColoursKeepTheDefaultColourButStillWriteIt)
{
    // A colour that neither object has, so it can be recognised as the old default.
    esSetting::m_def_pen.m_crColor = 0xFF010203;
    BagObject object(
        [](esPropManager* bag)
        {
            esPropGroup* g = bag->GetPropGroup(0x0500, nullptr);
            AddTwice(g, 0x0503, (DWORD)0xFF336699, (DWORD)0xFF996633);
            AddTwice(g, 0x0504, (DWORD)255, (DWORD)255);
        });
    ASSERT_EQ(IDOK, Run(&object, FALSE,
                        [&](HWND, epDlgObjProperty&) { ClickCtl(session.Page(IDD_EPTABGRAPPROP), IDC_GRAP_PENDEFAULT); }, IDOK));
    // The opacity is the one value that both objects share here, so its flag stands alone.
    EXPECT_EQ(lastFlags, EP_DEF_PEN_ALPHA);
    EXPECT_EQ(esSetting::m_def_pen.m_crColor, 0xFF010203u);
    // The default was not changed but is stored with the rest; a key that was not written would
    // read as 0.
    EXPECT_EQ(xProfile().GetInt(u"DefPen", u"Color", 0), 0xFF010203u);
}

TEST_F(ObjPropertyTest, CancelAndEscapeWriteNothing)
{
    // Round 0 cancels directly; round 1 presses Escape first.
    for (int way = 0; way < 2; way++)
    {
        SCOPED_TRACE(way);
        BagObject object([](esPropManager* bag) { AddPen(bag, true); });
        epDlgObjProperty dialog(nullptr, nullptr);
        dialog.SetObject(&object);
        session.OnModal(IDD_EPDLGOBJPROPERTY,
                        [&](HWND)
                        {
                            HWND page = session.Page(IDD_EPTABGRAPPROP);
                            // Asks for new defaults before leaving, so that Cancel has something
                            // to drop.
                            ClickCtl(page, IDC_GRAP_PENDEFAULT);
                            if (way == 1)
                            {
                                // Escape does nothing in the program's dialogs; Cancel ends it.
                                session.Key(VK_ESCAPE);
                                // The page can still be found, so Escape did not close the dialog.
                                EXPECT_NE(session.Page(IDD_EPTABGRAPPROP), nullptr);
                            }
                            session.Click(IDCANCEL);
                        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.GetDefaultFlags(), 0);
        // Cancel does not reach the object, and the default flags stay 0 although the box was
        // checked.
        EXPECT_FALSE(object.saved);
    }
}

// ================================================================ wrapping and container

TEST_F(ObjPropertyTest, WrappingModeZeroDisablesTheOptionsAndLeavingItFollowsTheText)
{
    esEmbedder host;
    auto* canvas = new BagCanvas(
        [](esPropManager* bag)
        {
            // Mode 0 and the options all stored as 0, so a value of 1 or 2 found later comes from
            // the page.
            esPropGroup* g = bag->GetPropGroup(0x0100, nullptr);
            g->AddItem(0x0101, 0);
            g->AddItem(0x0102, 0);
            g->AddItem(0x0103, 0);
            g->AddItem(0x0104, 0);
            g->AddItem(0x0105, 0);
        });
    host.SetCanvas(canvas);
    // Points to the dialog's own bag. The dialog is a local of the test and outlives DoModal, so
    // the items can still be read afterwards.
    esPropManager* kept = nullptr;
    epDlgObjProperty dialog(nullptr, nullptr);
    dialog.SetObject(canvas);
    dialog.SetCanvasMode(TRUE);
    session.OnModal(IDD_EPDLGOBJPROPERTY,
                    [&](HWND)
                    {
                        HWND page = session.Page(IDD_EPDLGBANSHI);
                        ASSERT_NE(page, nullptr);
                        // The three check boxes and the four side buttons, which have consecutive
                        // numbers from IDC_BANSHI_NONE.
                        for (int id : {IDC_BANSHI_FOLLOW, IDC_BANSHI_OVERLAP, IDC_BANSHI_LOCK, IDC_BANSHI_NONE, IDC_BANSHI_NONE + 1,
                                       IDC_BANSHI_NONE + 2, IDC_BANSHI_NONE + 3})
                            EXPECT_FALSE(Enabled(page, id)) << id;
                        EXPECT_EQ(Check(page, IDC_BANSHI_FOLLOW), 1) << "in line follows its text";
                        auto* banshi = dynamic_cast<epDlgBanShi*>(CWnd::FromHandlePermanent(page));
                        ASSERT_NE(banshi, nullptr);
                        RECT cell{};
                        // The modes are drawn by the page as cells and are not controls of their
                        // own, so the test asks for the cell's place and clicks its middle.
                        ASSERT_TRUE(banshi->GetCell(4, &cell));
                        EXPECT_EQ(cell.right - cell.left, 56);
                        EXPECT_EQ(cell.bottom - cell.top, 52);
                        session.Click(page, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
                        // Leaving mode 0 turns the options on at once, before OK.
                        EXPECT_EQ(banshi->GetMode(), 4);
                        EXPECT_TRUE(Enabled(page, IDC_BANSHI_LOCK));
                        // The third of the side buttons, stored as 2 in item 0x0103.
                        ClickCtl(page, IDC_BANSHI_NONE + 2);
                        uitest::SavePicture(session, page, "wrapping.png");
                        kept = dialog.GetPropManager();
                        session.Click(IDOK);
                    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Item(kept, 0x0100, 0x0101)->GetIntValue(), 4);
    // The box was shown checked in mode 0 although 0 was stored. Once another mode makes the
    // option count, what the box shows is written.
    EXPECT_TRUE(Item(kept, 0x0100, 0x0102)->IsModified());
    EXPECT_EQ(Item(kept, 0x0100, 0x0102)->GetIntValue(), 1) << "follow was stored off";
    EXPECT_EQ(Item(kept, 0x0100, 0x0103)->GetIntValue(), 2);
    // An option that was neither clicked nor shown otherwise than stored stays unmodified.
    EXPECT_FALSE(Item(kept, 0x0100, 0x0104)->IsModified());
}

TEST_F(ObjPropertyTest, ContainerTypeBaselineAndBackground)
{
    struct Case
    {
        bool children;
        int baseline;
        int align;
        std::u16string descent;
    } cases[] = {{false, -401, 5, u"1.00"}, {true, 7, 4, u"0.00"}, {true, -601, 5, u"1.50"}};
    // A negative baseline is a custom descent, one unit past zero and in quarters of a hundredth:
    // -401 gives (401 - 1) / 4 = 100, shown as 1.00, and -601 gives 1.50. The value 7 is a fixed
    // choice with no descent.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.baseline);
        BagCanvas canvas(
            [&](esPropManager* bag)
            {
                esPropGroup* g = bag->GetPropGroup(0x0200, nullptr);
                if (c.children)
                {
                    // The type and the four margins go together. Without them the page shows the
                    // canvas type and lets neither be edited.
                    g->AddItem(0x0201, 0);
                    for (WORD id = 0x0204; id <= 0x0207; id++) g->AddItem(id, 100);
                }
                g->AddItem(0x0202, c.baseline);
                g->AddItem(0x0212, (DWORD)0x80FF0000);
            });
        epDlgObjProperty dialog(nullptr, nullptr);
        dialog.SetObject(&canvas);
        dialog.SetCanvasMode(TRUE);
        // Fetched before the dialog runs and read after it; the bag belongs to the dialog, which
        // lives until the end of the round.
        esPropManager* bag = dialog.GetPropManager();
        session.OnModal(IDD_EPDLGOBJPROPERTY,
                        [&](HWND)
                        {
                            HWND page = session.Page(IDD_EPDLGBOXBORDER);
                            ASSERT_NE(page, nullptr);
                            EXPECT_EQ(Sel(page, IDC_BORDER_ALIGN), c.align);
                            EXPECT_EQ(Text(Ctl(page, IDC_BORDER_DESCENT)).substr(0, 4), c.descent);
                            // Entry 5 is the custom one, and it alone takes a typed descent.
                            EXPECT_EQ(Enabled(page, IDC_BORDER_DESCENT), c.align == 5);
                            if (!c.children)
                            {
                                // The three type buttons have consecutive numbers; the middle one
                                // is the canvas.
                                for (int i = 0; i < 3; i++) EXPECT_FALSE(Enabled(page, IDC_BORDER_TYPE + i));
                                EXPECT_EQ(Check(page, IDC_BORDER_TYPE + 1), 1) << "Canvas";
                                EXPECT_FALSE(Enabled(page, IDC_BORDER_LEFT));
                                uitest::SavePicture(session, page, "box-border.png");
                                // Only the transparency: the colour stays.
                                ui::EditControl(session, Ctl(page, IDC_BORDER_TRANS)).Type(u"0");
                            }
                            else
                            {
                                EXPECT_TRUE(Enabled(page, IDC_BORDER_LEFT)) << "type 0 edits its margins";
                                if (c.align == 5)
                                {
                                    // Away from the custom entry and back: the shown descent counts.
                                    Pick(page, IDC_BORDER_ALIGN, 2);
                                    EXPECT_FALSE(Enabled(page, IDC_BORDER_DESCENT));
                                    Pick(page, IDC_BORDER_ALIGN, 5);
                                    EXPECT_TRUE(Enabled(page, IDC_BORDER_DESCENT));
                                }
                            }
                            session.Click(IDOK);
                        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        if (!c.children)
        {
            // Transparency 0 turns the alpha from 80 to FF, and the red below it is not touched.
            EXPECT_EQ(Item(bag, 0x0200, 0x0212)->GetDWordValue(), 0xFFFF0000u) << "opaque, same colour";
            EXPECT_FALSE(Item(bag, 0x0200, 0x0202)->IsModified());
        }
        else if (c.align == 5)
        {
            EXPECT_TRUE(Item(bag, 0x0200, 0x0202)->IsModified());
            // The way back from the shown text: 1.50 * 400 + 1 = 601, made negative. It equals the
            // loaded value but counts as modified, because the user chose from the list.
            EXPECT_EQ(Item(bag, 0x0200, 0x0202)->GetIntValue(), -601);
        }
        else
            EXPECT_FALSE(Item(bag, 0x0200, 0x0202)->IsModified()) << "a loaded 7 shows entry 4 and stays";
    }
}

TEST_F(ObjPropertyTest, GroupTypeFlagsAndSpacings)
{
    // The radio, the flags it gives, and whether the spacings count.
    struct Case
    {
        int radio;
        int flags;
        short h, v;
    } cases[] = {{3, 0x3000, 100, 200}, {4, 0x7000, 100, 200}, {0, 0x8000, 0, 0}, {1, 0x1000, 100, 0}};
    // 0.25 is stored as 100 and 0.5 as 200, at 400 to the unit. Radio 1 offers a horizontal
    // spacing alone and radio 0 neither, and a spacing that is not offered comes back as 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.radio);
        epDlgGroupType dialog(nullptr);
        session.OnModal(IDD_EPDLGGROUPTYPE,
                        [&](HWND hwnd)
                        {
                            EXPECT_TRUE(Enabled(hwnd, IDC_GROUPTYPE_HANDLE)) << "controllable first";
                            // Off at the start because the dialog opens on radio 0, the
                            // controllable group, which has no spacing.
                            EXPECT_FALSE(Enabled(hwnd, IDC_GROUPTYPE_HSPACE));
                            session.Click(IDC_GROUPTYPE_FIRST + c.radio);
                            // The handle option belongs to radio 0 and goes off with any other
                            // choice.
                            EXPECT_EQ(Enabled(hwnd, IDC_GROUPTYPE_HANDLE), c.radio == 0);
                            // Typed only where the edit is on, so the same steps serve all four
                            // cases.
                            if (Enabled(hwnd, IDC_GROUPTYPE_HSPACE)) session.Edit(IDC_GROUPTYPE_HSPACE).Type(u"0.25");
                            if (Enabled(hwnd, IDC_GROUPTYPE_VSPACE)) session.Edit(IDC_GROUPTYPE_VSPACE).Type(u"0.5");
                            session.Click(IDC_GROUPTYPE_OK);
                        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetType(), c.flags);
        EXPECT_EQ(dialog.GetHSpacing(), c.h);
        EXPECT_EQ(dialog.GetVSpacing(), c.v);
    }
}

// ================================================================ text box

TEST_F(ObjPropertyTest, TextBoxPageShowsWhatTheBoxesShare)
{
    BagObject object(
        [](esPropManager* bag)
        {
            esPropGroup* g = bag->GetPropGroup(0x0B00, nullptr);
            // Style and independence agree between the two boxes; text and horizontal place differ
            // and have to show as undecided.
            AddTwice(g, 0x0B03, 5, 5);
            AddTwice(g, 0x0B0A, zwstr(u"one"), zwstr(u"two"));
            AddTwice(g, 0x0B08, 1, 2);
            AddTwice(g, 0x0B07, 1, 1);
        });
    ASSERT_EQ(IDOK, Run(&object, FALSE,
                        [&](HWND, epDlgObjProperty&)
                        {
                            HWND page = session.Page(IDD_EPTABTEXTBOX);
                            ASSERT_NE(page, nullptr);
                            EXPECT_EQ(Sel(page, IDC_TEXTBOX_STYLE), 1) << "style 5 is entry 1";
                            EXPECT_EQ(Text(Ctl(page, IDC_TEXTBOX_TEXT)), u"");
                            // No entry is chosen, since either one would claim a place that one of
                            // the boxes does not have.
                            EXPECT_EQ(Sel(page, IDC_TEXTBOX_HORZ), -1);
                            EXPECT_EQ(Check(page, IDC_TEXTBOX_INDEPENDENT), 1);
                            uitest::SavePicture(session, page, "object-textbox.png");
                            // An edit of another control, so that OK has something to save while
                            // the text and the style are checked for staying untouched.
                            Pick(page, IDC_TEXTBOX_VERT, 2);
                        },
                        IDOK));
    // The two texts differ and show as an empty edit. If filling that edit counted as a change, OK
    // would clear both boxes' texts.
    EXPECT_FALSE(object.Saved(0x0B00, 0x0B0A)->IsModified()) << "loading is no change";
    EXPECT_FALSE(object.Saved(0x0B00, 0x0B03)->IsModified());
}

TEST_F(ObjPropertyTest, TextBoxDefaultsKeepWhatDiffersAndWriteEveryKey)
{
    // A reference to the static default font, so the old values are copied out field by field here
    // and put back at the end for the tests that follow.
    esFont& font = esSegText::m_def_font;
    const DWORD colour = font.m_crColor, back = font.m_crBack, flags = font.m_dwFlags;
    const int height = font.m_nHeight;
    const BYTE beforeStyle = esSegText::m_btDefStyle;
    // A colour that neither box has, to tell a kept default from a copied one.
    esSegText::m_def_font.m_crColor = 0xFF000001;
    esSegText::m_btDefStyle = 0;
    BagObject object(
        [](esPropManager* bag)
        {
            esPropGroup* g = bag->GetPropGroup(0x0B00, nullptr);
            // The colours differ, while the place and the height below are shared, so two of the
            // three values can become defaults.
            AddTwice(g, 0x0B04, (DWORD)0xFF0000FF, (DWORD)0xFF00FF00);
            AddTwice(g, 0x0B08, 2, 2);
            AddTwice(g, 0x0B02, 1200, 1200);
        });
    ASSERT_EQ(IDOK, Run(&object, FALSE,
                        [&](HWND, epDlgObjProperty&) { ClickCtl(session.Page(IDD_EPTABTEXTBOX), IDC_TEXTBOX_DEFAULT); }, IDOK));
    EXPECT_EQ(esSegText::m_def_font.m_crColor, 0xFF000001u) << "the colours differ";
    EXPECT_EQ(esSegText::m_def_font.m_nHeight, 1200);
    // The shared horizontal value 2 is kept in the upper half of the byte: 2 << 4 = 0x20.
    EXPECT_EQ(esSegText::m_btDefStyle, 0x20);
    xProfile profile;
    // The names depend on the default font, so it is only checked that each key exists: the
    // fallback text would come back if it did not.
    for (const WCHAR* key : {u"TBDef_FontName", u"TBDef_FontNameCn", u"TBDef_FontNameEn"})
        EXPECT_NE(std::u16string(profile.GetString(u"Settings", key, u"?missing")), u"?missing") << testsupport::U8(key);
    // 7 is the fallback and none of the expected values, so an unwritten key cannot pass, not even
    // where the default itself did not change.
    EXPECT_EQ(profile.GetInt(u"Settings", u"TBDef_TextColor", 7), 0xFF000001u);
    EXPECT_EQ(profile.GetInt(u"Settings", u"TBDef_FontHeight", 7), 1200u);
    EXPECT_EQ(profile.GetInt(u"Settings", u"TBDef_Style", 7), 0x20u);
    EXPECT_NE(profile.GetInt(u"Settings", u"TBDef_BackColor", 7), 7u);
    EXPECT_NE(profile.GetInt(u"Settings", u"TBDef_FontStyle", 7), 7u);
    // Later tests use the same static font and style, so each changed field is put back.
    font.m_crColor = colour;
    font.m_nHeight = height;
    font.m_crBack = back;
    font.m_dwFlags = flags;
    esSegText::m_btDefStyle = beforeStyle;
}

TEST_F(ObjPropertyTest, TheTextDialogTakesLinesAndConfirmsWithCtrlEnter)
{
    struct Case
    {
        bool ctrlEnter;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ctrlEnter);
        epDlgTextBox dialog(nullptr);
        // Set before the dialog opens, which shows it in the edit; after OK the same member holds
        // the result.
        dialog.m_strText = u"old";
        session.OnModal(IDD_EPDLGTEXTBOX,
                        [&](HWND hwnd)
                        {
                            EXPECT_EQ(Text(Ctl(hwnd, IDC_TEXTBOX_TEXT)), u"old");
                            // Typing replaces the old text, as the result without "old" shows.
                            session.Edit(IDC_TEXTBOX_TEXT).Type(u"a");
                            // A plain Return makes a new line and does not press the default
                            // button, which leaves Ctrl+Return as the key that confirms.
                            session.Key(VK_RETURN);
                            session.Type(u"b");
                            if (c.ctrlEnter)
                                session.Key(VK_RETURN, ui::kCtrl);
                            else
                                session.Click(IDOK);
                        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The line break is stored as a carriage return and a line feed.
        EXPECT_EQ(std::u16string(dialog.m_strText.GetString()), u"a\r\nb");
    }
}

// ================================================================ pictures

TEST_F(ObjPropertyTest, PictureOfTheGraphicPage)
{
    esBrushInfo brush;
    brush.Clear();
    brush.SetAsSolidBrush(0xFFFFCC00);
    brush.NormalMasks(1);
    BagObject object(
        [&](esPropManager* bag)
        {
            AddPen(bag, true);
            // The item gets a heap copy of its own and does not point to the brush on the test's
            // stack. With a brush item in the bag the fill controls take part in the picture.
            bag->GetPropGroup(0x0500, nullptr)->AddNew(new esPropBrushItem(new esBrushInfo(brush)));
        });
    Run(
        &object, FALSE,
        [&](HWND hwnd, epDlgObjProperty&) { uitest::SavePicture(session, hwnd, "object-graphic.png"); },
        IDCANCEL);
}

// The label tab as the user sees it: the settings drawn, the texts, their captions and the
// symbol palette left out.
TEST_F(LabelTab, PictureOfTheLabelPage)
{
    ASSERT_TRUE(faces.ready);
    const WORD alpha = Face(u"Alpha Face");
    TwoLabels labels(sheet, alpha, alpha);
    RunOnLabels(labels,
                [&](HWND dialog, HWND page)
                {
                    uitest::SavePicture(session, dialog, "object-label.png");
                    const ui::Image image = session.Snapshot(dialog);
                    RECT window{}, settings{}, palette{}, tab{};
                    ::GetWindowRect(dialog, &window);
                    POINT origin{window.left, window.top};
                    // The picture can cover the whole window or its client area alone. Its width
                    // tells which, and the origin is taken from the matching corner.
                    if (image.width() != window.right - window.left)
                    {
                        origin = POINT{0, 0};
                        ::ClientToScreen(dialog, &origin);
                    }
                    // Turns screen rectangles into picture coordinates: with the origin at (100,
                    // 80), a left edge at 130 becomes 30.
                    auto onImage = [&](RECT r) {
                        return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
                    };
                    ::GetWindowRect(Ctl(page, IDC_LABEL_SETTINGS_GROUP), &settings);
                    ::GetWindowRect(Ctl(page, IDC_LABEL_PALETTE), &palette);
                    ::GetWindowRect(Ctl(dialog, IDC_OBJPROP_TAB), &tab);
                    EXPECT_GT(image.InkApart(onImage(settings), 60), 200) << "the settings are not drawn";
                    // Hidden controls keep their rectangles, so their place can be looked at to
                    // see that nothing is drawn there.
                    EXPECT_EQ(image.InkApart(onImage(palette), 60), 0) << "the symbol palette is drawn";
                    // The space below the settings down to the end of the tab. The 4 and 6 pixels
                    // keep the group's frame and the tab's border out of it.
                    const RECT contents{settings.left, settings.bottom + 4, settings.right, tab.bottom - 6};
                    // An empty area would have no ink either, so it must have some height before
                    // the next check means anything.
                    ASSERT_GT(contents.bottom, contents.top + 20);
                    EXPECT_EQ(image.InkApart(onImage(contents), 60), 0) << "the texts are drawn" << image.width() << "x" << image.height() << " win " << window.left << "," << window.top << "," << window.right << "," << window.bottom << " contents " << contents.left << "," << contents.top << "," << contents.right << "," << contents.bottom << " tab " << tab.bottom;
                    session.Click(IDCANCEL);
                });
}
