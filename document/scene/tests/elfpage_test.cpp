/*
 * Drives the scene pages through their public calls and pins down the results: how subjects are
 * made or found again, how colours, sources and media paths resolve, and what a document change
 * does to a loaded page. The subject and media tests hang items under the root of a loaded page,
 * while the path and editor tests build pages over a document saved in a temporary folder. The
 * switch effect tests share state across the whole process, because the cycle sits behind a static
 * call. They draw 174, 58 and 58 effects, so each one leaves the cycle at a boundary for whichever
 * test runs next.
 */
#include <gtest/gtest.h>

#include "base/zstring.h"
#include "document/animation/esrole.h"
#include "document/animation/tkpr.h"
#include "document/core/epcolor.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/scene/elfmedia.h"
#include "document/scene/tests/scene_page.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/elfxpage.h"
#include "document/style/escolorscheme.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/egmd5.h"
#include "testsupport/testsupport.h"

#include <windows.h>
#include <winrand.h>

#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
RECT Rect(LONG l, LONG t, LONG r, LONG b)
{
    return RECT{l, t, r, b};
}

// Compares edge by edge because RECT has no equality operator. The checks are non-fatal, so one
// failure still reports the other edges.
void ExpectRect(const RECT& want, const RECT& got)
{
    EXPECT_EQ(want.left, got.left);
    EXPECT_EQ(want.top, got.top);
    EXPECT_EQ(want.right, got.right);
    EXPECT_EQ(want.bottom, got.bottom);
}

// A loading page with one root subject to hang subjects under.
using LoadingPage = scenetest::RootPage<1000, 1000>;
} // namespace

// Rows of one role join the parent actor of that role; a plain object gets a subject per call.
TEST(ScenePageSubjects, NewSubjJoinsTheParentActorOrMakesANewSubject)
{
    LoadingPage f;
    esRole role, other;
    RECT r = Rect(0, 0, 100, 100);
    elfSubject* actor = f.page.NewSubj(nullptr, f.root, &r, 0, &role);
    ASSERT_NE(nullptr, dynamic_cast<elfActor*>(actor));
    // Counted once the actor exists, so the equality below proves that the joining call added no
    // item.
    const int items = f.page.GetItemCount();

    RECT more = Rect(50, 50, 300, 200);
    EXPECT_EQ(actor, f.page.NewSubj(nullptr, actor, &more, 1, &role)) << "the parent's own role";
    EXPECT_EQ(items, f.page.GetItemCount()) << "nothing new";
    // Joining grows the actor to the union of both rectangles: (0,0,100,100) with (50,50,300,200)
    // gives (0,0,300,200).
    ExpectRect(Rect(0, 0, 300, 200), actor->GetRect());

    elfSubject* inner = f.page.NewSubj(nullptr, actor, &more, 0, &other);
    EXPECT_NE(actor, inner) << "another role makes its own actor";

    // A plain object given the same parent, rectangle and role twice still yields two actors, and
    // neither can be looked up afterwards. The paragraph below is the contrast: it is registered
    // on the first call and found on the second.
    estest::Leaf leaf;
    elfSubject* a = f.page.NewSubj(&leaf, f.root, &r, 0, &role);
    elfSubject* b = f.page.NewSubj(&leaf, f.root, &r, 0, &role);
    EXPECT_NE(a, b) << "only a paragraph is found again";
    EXPECT_EQ(nullptr, f.page.FindSubj(&leaf));
    elfSubject* c = f.page.NewSubj(&leaf, f.root, &r, 0, nullptr);
    EXPECT_NE(b, c);
    EXPECT_EQ(nullptr, dynamic_cast<elfActor*>(c)) << "no role, no actor";

    esPara para;
    elfSubject* p1 = f.page.NewSubj(&para, f.root, &r, 0, &role);
    elfSubject* p2 = f.page.NewSubj(&para, f.root, &more, 0, &role);
    EXPECT_EQ(p1, p2) << "the rows of a paragraph share its actor";
    EXPECT_EQ(p1, f.page.FindSubj(&para));
}

// Flags 0 forget the object's actor and always make a new one; flags 3 find it and keep it.
TEST(ScenePageSubjects, NewSubjExForgetsOrReusesByItsFlags)
{
    LoadingPage f;
    esRole role;
    estest::Leaf leaf;
    RECT r = Rect(0, 0, 100, 100);
    // The flags are two separate bits: 1 looks for an actor the object already has, 2 leaves the
    // returned actor findable. With 2 alone a new actor is made and registered.
    elfActor* first = f.page.NewSubjEx(&leaf, f.root, &r, &role, 2);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, f.page.FindSubj(&leaf));

    RECT more = Rect(0, 0, 400, 50);
    EXPECT_EQ(first, f.page.NewSubjEx(&leaf, f.root, &more, &role, 3));
    EXPECT_EQ(first, f.page.FindSubj(&leaf)) << "flag 2 keeps it findable";
    // The reused actor grows as well: (0,0,100,100) joined with (0,0,400,50) is 400 wide and keeps
    // its height of 100.
    ExpectRect(Rect(0, 0, 400, 100), first->GetRect());

    elfActor* second = f.page.NewSubjEx(&leaf, f.root, &r, &role, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(nullptr, f.page.FindSubj(&leaf)) << "flag 0 forgets";
    elfActor* third = f.page.NewSubjEx(&leaf, f.root, &r, &role, 0);
    EXPECT_NE(second, third);

    // Registers an actor again, since the calls with flags 0 left nothing to find. Without this
    // step the lookup by flag 1 would have no actor to forget.
    f.page.NewSubjEx(&leaf, f.root, &r, &role, 2);
    EXPECT_NE(nullptr, f.page.NewSubjEx(&leaf, f.root, &r, &role, 1));
    EXPECT_EQ(nullptr, f.page.FindSubj(&leaf)) << "found without flag 2: forgotten";
}

// Scheme colours resolve through the page's scheme; alpha below 255 scales the colour's alpha.
TEST(ScenePageColours, ToArgbScalesTheSchemeColoursAlpha)
{
    elfPage page(nullptr);
    // A scheme reference carries the slot in its low byte and its own alpha in the next one, so
    // 0xFF03 is slot 3 at full alpha and 0x8003 below is slot 3 at alpha 0x80.
    const DWORD slot3 = 0x0000FF03;
    EXPECT_EQ(0u, page.toARGB(slot3, 128, 0)) << "no scheme";
    esColorScheme scheme;
    scheme.SetSchemeColor(3, 0xFF112233);
    page.SetColorScheme(&scheme);
    ASSERT_EQ(0xFF112233u, page.toARGB(slot3));
    EXPECT_EQ(0x80112233u, page.toARGB(slot3, 128, 0));
    EXPECT_EQ(0xFF112233u, page.toARGB(slot3, 255, 0));
    // An alpha of 255 or more leaves the colour as it is. Only smaller values scale, and 0 clears
    // the alpha byte but keeps the red, green and blue.
    EXPECT_EQ(0xFF112233u, page.toARGB(slot3, 1000, 0));
    EXPECT_EQ(0x00112233u, page.toARGB(slot3, 0, 0));
    const DWORD halfSlot3 = 0x00008003;
    ASSERT_EQ(0x80112233u, page.toARGB(halfSlot3));
    // Both alphas multiply: 0x80 is 128, and 128 * 128 / 255 is 64 in whole numbers, which is
    // 0x40.
    EXPECT_EQ(0x40112233u, page.toARGB(halfSlot3, 128, 0)) << "the reference's own alpha is scaled";
    EXPECT_EQ(0x40445566u, page.toARGB(0x80445566, 128, 0)) << "direct colours too";
}

// Types -1, 0 and 1 pass the colour through, 2 and 5 ignore it and give a fixed colour, and 3
// brightens it. Types 4 and 6 turn it gray, and so does the out-of-range 99, so an unknown high
// type does not fall back to the plain colour.
TEST(ScenePageColours, CalcColorByStateType)
{
    const DWORD c = 0xFF3070C0;
    const struct
    {
        int type;
        DWORD want;
    } cases[] = {
        {-1, c},
        {0, c},
        {1, c},
        {2, 0x40000000},
        {3, epAdjustBright(c)},
        {4, epAdjustGray(c)},
        {5, 0xFFEEEEEE},
        {6, epAdjustGray(c)},
        {99, epAdjustGray(c)},
    };
    for (const auto& k : cases) EXPECT_EQ(k.want, elfPage::CalcColor(c, k.type)) << k.type;
    EXPECT_NE(c, epAdjustBright(c)) << "the table would not tell types 1 and 3 apart";
}

// Sources are found again by all sixteen bytes.
TEST(ScenePageSources, AddSourceFindsAKnownCode)
{
    elfPage page(nullptr);
    // The codes differ from a in one place each: b in the last word, c only in the top bit of the
    // first. A comparison that skipped a word or dropped the high bit would merge two of them.
    const eg_gi::es_md5_code a{1, 2, 3, 4}, b{1, 2, 3, 5}, c{0x80000000u, 2, 3, 4};
    EXPECT_EQ(0u, page.AddSource(a));
    EXPECT_EQ(1u, page.AddSource(b));
    EXPECT_EQ(0u, page.AddSource(a));
    EXPECT_EQ(2u, page.AddSource(c));
    EXPECT_EQ(1u, page.AddSource(b));
    // Five calls with three distinct codes leave three entries. The value returned is the position
    // at which a code was first added.
    EXPECT_EQ(3, page.GetSourceCount());
    page.ResetPage();
    EXPECT_EQ(0u, page.AddSource(a)) << "sources outlive a reload";
}

// Every run of 58 calls gives each switch effect once.
TEST(ScenePageSwitchEffects, EachRunOf58GivesEveryEffectOnce)
{
    // Three runs in a row also cover the change from one cycle to the next. The test counts on the
    // shared cycle standing at a boundary when it starts, so a new test that draws effects must
    // draw a multiple of 58.
    for (int run = 0; run < 3; run++)
    {
        std::set<int> seen;
        for (int i = 0; i < 58; i++)
        {
            const int e = elfPage::GetRandSwitchEffect();
            ASSERT_GE(e, 0);
            ASSERT_LT(e, 58);
            EXPECT_TRUE(seen.insert(e).second) << "run " << run << " gave " << e << " twice";
        }
        EXPECT_EQ(58u, seen.size());
    }
}

namespace
{
// A document saved in <tmp>/doc, with a media file there, one in a sub-folder and one beside
// the document's folder.
struct MediaFolder
{
    MediaFolder() : doc(nullptr)
    {
        doc.InitFirstPage(ES_KIND_WRITING);
        doc.get_ppl()->RecalcLayoutPages();
        // The outer folder comes first because mkdir makes a single level, and both must exist
        // before Touch, which does not report a file it could not open.
        mkdir(Path("doc").c_str(), 0700);
        mkdir(Path("doc/sub").c_str(), 0700);
        Touch("doc/clip.wav");
        Touch("doc/sub/song.wav");
        // Lies one level above the document's folder, as the target for paths that climb out with
        // "..".
        Touch("secret.wav");
        doc.SetFilePath(testsupport::U16(Path("doc/lesson.qrd")));
    }
    std::string Path(const std::string& name) const { return tmp.Native(name); }
    // The temporary stream is closed at the end of the statement, so the file is on disk when the
    // call returns.
    void Touch(const std::string& name) const { std::ofstream(Path(name)) << "x"; }
    // Declared before the document so that the folder exists when the constructor body builds
    // paths, and so that the document is destroyed before the folder object.
    testsupport::TempDir tmp{"scene-media"};
    esDocument doc;
};

// CheckFilePath rewrites its argument in place, so the input is copied first. An empty result
// means the path was rejected.
std::u16string Checked(const elfPage& page, const std::u16string& in)
{
    zwstr path(in.c_str());
    page.CheckFilePath(path);
    return std::u16string(path.GetString());
}
} // namespace

// Media paths come from the document: a "\"-path stays inside the document's folder, and only
// a regular file counts.
TEST(ScenePageFiles, CheckFilePathKeepsOnlyRegularFilesInsideTheDocument)
{
    MediaFolder f;
    elfXPage page(f.doc.get_ppl());
    zwstr folder;
    ASSERT_EQ(1, page.GetStoragePath(folder));
    const std::u16string doc = testsupport::U16(f.Path("doc"));
    // Accepted "\"-paths come back absolute with forward slashes, and a ".." that stays inside is
    // kept in the text rather than folded away. "\sub\..\..\secret.wav" goes down one level and up
    // two, so it ends beside the folder and is refused although the file exists. The device files
    // and the folders exist too, but are not regular files. An absolute path to a regular file is
    // returned unchanged.
    const struct
    {
        std::u16string in;
        std::u16string want;
    } cases[] = {
        {u"", u""},
        {u"\\missing.wav", u""},
        {u"\\clip.wav", doc + u"/clip.wav"},
        {u"\\sub\\song.wav", doc + u"/sub/song.wav"},
        {u"\\sub\\..\\clip.wav", doc + u"/sub/../clip.wav"},
        {u"\\..\\secret.wav", u""},
        {u"\\sub\\..\\..\\secret.wav", u""},
        {u"\\sub", u""},
        {testsupport::U16(f.Path("doc/clip.wav")), testsupport::U16(f.Path("doc/clip.wav"))},
        {u"/nowhere/at/all.wav", u""},
        {u"/dev/zero", u""},
        {u"/dev/null", u""},
        {testsupport::U16(f.Path("doc")), u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, Checked(page, c.in)) << testsupport::U8(c.in);
}

TEST(ScenePageFiles, WithoutKeeperOrFolderThereIsNoStoragePath)
{
    MediaFolder f;
    zwstr folder;
    elfPPage bare(f.doc.get_ppl());
    EXPECT_EQ(0, bare.GetStoragePath(folder)) << "no keeper";
    EXPECT_EQ(u"", Checked(bare, u"\\clip.wav")) << "a document path without the document's folder";
    // A bare file name has no folder part, so there is nothing to resolve "\"-paths against. The
    // page is built after this call and therefore sees the new path.
    f.doc.SetFilePath(u"lesson.qrd");
    elfXPage page(f.doc.get_ppl());
    EXPECT_EQ(0, page.GetStoragePath(folder)) << "an unsaved document";
    EXPECT_EQ(u"", Checked(page, u"\\clip.wav"));
    elfXPage none(nullptr);
    EXPECT_EQ(0, none.GetStoragePath(folder));
}

// Animation edits keep the editor's page and revive it; any other change unloads it.
TEST(SceneEditorPage, DocumentChangesReviveOrInvalidate)
{
    MediaFolder f;
    const struct
    {
        int code;
        // Serves as the expected IsValid result and also selects the expected page index: 0 when
        // the page stays, -1 when it is unloaded. The codes that keep it run from 350 to 390
        // inclusive, with 349 and 391 testing the two borders.
        int stays;
    } cases[] = {{350, 1}, {390, 1}, {370, 1}, {349, 0}, {391, 0}, {1, 0}, {-5, 0}};
    for (const auto& c : cases)
    {
        // A new page per case, because an unloading code leaves the index at -1 and would spoil
        // the next one.
        elfXPage page(f.doc.get_ppl());
        ASSERT_EQ(1, page.Load());
        ASSERT_EQ(0, page.GetPageIndex());
        page.OnDocumentChange(c.code);
        EXPECT_EQ(c.stays ? 0 : -1, page.GetPageIndex()) << c.code;
        EXPECT_EQ(c.stays, page.GetKpr()->IsValid()) << c.code;
    }
    elfXPage page(f.doc.get_ppl());
    ASSERT_EQ(1, page.Load());
    page.OnDocumentChange(0);
    EXPECT_EQ(0, page.GetPageIndex()) << "code 0 changes nothing";
    page.Reset();
    page.OnDocumentChange(349);
    EXPECT_EQ(-1, page.GetPageIndex());
    // Enable reports whether the state changed: the first call returns 1, the repeat returns 0,
    // and the page stays enabled.
    EXPECT_EQ(1, page.Enable(1));
    EXPECT_EQ(0, page.Enable(1));
    EXPECT_EQ(1, page.IsEnable());
}

// A loaded page hands its root lists to its keeper; a reload empties everything first.
TEST(SceneEditorPage, ReloadLoadsThePaperAndHandsItToTheKeeper)
{
    MediaFolder f;
    elfXPage page(f.doc.get_ppl());
    ASSERT_EQ(1, page.Load());
    EXPECT_EQ(1, page.Reload(1));
    EXPECT_GT(page.GetItemCount(), 0);
    EXPECT_EQ(1, page.GetKpr()->IsValid()) << "revived at the end of the load";
    EXPECT_NE(nullptr, page.GetColorScheme());
    EXPECT_EQ(1, page.CheckValidity());
}

// A play copy joins its source's children and the item table.
TEST(ScenePageSubjects, NewPerfromCopiesUnderTheSource)
{
    LoadingPage f;
    RECT r = Rect(10, 20, 110, 220);
    elfSubject* source = f.page.NewSubj(nullptr, f.root, &r, 0);
    const int items = f.page.GetItemCount();
    elfSubject* copy = f.page.NewPerfrom(source);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(source, copy->GetParent());
    EXPECT_EQ(items + 1, f.page.GetItemCount());
    // The index a subject carries is its place in the page's item table, so looking it up must
    // lead back to the same copy.
    EXPECT_EQ(copy, f.page.GetItem(copy->GetIndex()));
    EXPECT_EQ(nullptr, f.page.NewPerfrom(nullptr));
}

// Two threads drawing switch effects share one cycle: together they still give each effect
// once per run of 58.
TEST(ConcurrencySceneSwitchEffects, TwoThreadsShareTheCycle)
{
    // Each vector is filled by one thread only, and b is read after the join, so the effect cycle
    // is the only thing the threads share. Exactly 29 + 29 = 58 values are drawn, so 58 distinct
    // ones leave no room for a repeat.
    std::vector<int> a, b;
    std::thread other([&b] {
        for (int i = 0; i < 29; i++) b.push_back(elfPage::GetRandSwitchEffect());
    });
    for (int i = 0; i < 29; i++) a.push_back(elfPage::GetRandSwitchEffect());
    other.join();
    std::set<int> seen(a.begin(), a.end());
    seen.insert(b.begin(), b.end());
    EXPECT_EQ(58u, seen.size());
}

// Each page class names itself and answers for its bases; none loads a page embedded in it.
TEST(ScenePageIdentity, PagesNameThemselvesAndTheirBase)
{
    elfPage page(nullptr);
    elfPPage play(nullptr, -1);
    elfXPage editor(nullptr);
    const struct
    {
        elfPage* page;
        std::u16string id;
        std::u16string base;
    } cases[] = {
        {&page, u"elfPage", u"zObject"},
        {&play, u"elfPPage", u"elfPage"},
        {&editor, u"elfXPage", u"elfPage"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(1, c.page->isOf(c.id.c_str())) << testsupport::U8(c.id);
        EXPECT_EQ(1, c.page->isKindOf(c.id.c_str()));
        EXPECT_EQ(1, c.page->isKindOf(u"elfPage"));
        EXPECT_EQ(1, c.page->isKindOf(u"zObject"));
        // className gives the name of the base class here, not the object's own: the play page
        // answers "elfPage" and the plain page "zObject". Use isOf to test for the exact class.
        EXPECT_EQ(c.base, std::u16string(c.page->className()));
        EXPECT_EQ(nullptr, c.page->LoadEmbdedPage());
    }
    EXPECT_EQ(0, play.isOf(u"elfPage")) << "isOf is the exact class";
    EXPECT_EQ(0, page.isKindOf(u"elfPPage"));
    EXPECT_EQ(0, play.isKindOf(u"elfXPage"));
}

// The page starts the first listed media whose automatic play is still on. The list only points
// at items of the table, so it goes when they do (a reload must not hand out deleted media).
TEST(ScenePageMedia, GetAutoMediaGivesTheFirstStillAutomatic)
{
    LoadingPage f;
    const stg_MEDIA_OPTION defaults;
    // 0x32 in bits 8-15 is the volume of 50.
    EXPECT_EQ(0x00013200u, defaults.dwValue) << "volume 50, 1 in bits 16-19";
    stg_MEDIA_OPTION automatic;
    automatic.dwValue |= stg_MEDIA_OPTION::kAutoPlay;
    RECT r = Rect(0, 0, 100, 100);
    elfMedia* manual = new elfAudio(f.root, &r, u"a.wav", defaults);
    elfMedia* first = new elfAudio(f.root, &r, u"b.wav", automatic);
    elfMedia* second = new elfVideo(f.root, &r, u"c.mp4", automatic);
    // Adding the media under the root puts them in the page's item table. The test never deletes
    // them itself, and the automatic list filled below holds only pointers to them.
    for (elfMedia* m : {manual, first, second}) f.root->Add(&f.page, m, 1);

    EXPECT_EQ(nullptr, f.page.GetAutoMedia()) << "none listed";
    f.page.AddAutoMedia(nullptr);
    f.page.AddAutoMedia(manual);
    f.page.AddAutoMedia(first);
    f.page.AddAutoMedia(second);
    EXPECT_EQ(3, f.page.GetAutoMediaList()->GetCount()) << "a null media is not listed";
    EXPECT_EQ(first, f.page.GetAutoMedia()) << "a listed media without automatic play is passed over";
    first->EnableAutoPlay(0);
    EXPECT_EQ(second, f.page.GetAutoMedia());
    second->EnableAutoPlay(0);
    EXPECT_EQ(nullptr, f.page.GetAutoMedia());
    manual->EnableAutoPlay(1);
    // List order decides, not the order of switching on: manual was listed first, so it wins as
    // soon as its flag is set.
    EXPECT_EQ(manual, f.page.GetAutoMedia());
    EXPECT_EQ(50, manual->GetOptions().GetVolume()) << "switching automatic play keeps the volume";
    manual->ResetVolume(200);
    // The volume keeps seven bits, so 200 is stored as 200 - 128 = 72, and the automatic play flag
    // beside it is untouched.
    EXPECT_EQ(200 & 0x7F, manual->GetOptions().GetVolume());
    EXPECT_EQ(1, manual->GetOptions().IsAutoPlay());
    EXPECT_EQ(std::u16string(u"a.wav"), std::u16string(manual->GetMediaFile().GetString()));

    // From here on manual, first and second point at deleted items and must not be used.
    f.page.ResetPage();
    EXPECT_EQ(0, f.page.GetAutoMediaList()->GetCount());
    EXPECT_EQ(nullptr, f.page.GetAutoMedia()) << "the media went with the items";
}

// Each thread that draws switch effects starts its own sequence from the program's clock, not
// from the generator's fixed first seed. A whole run of 58 is drawn, so the cycle stays aligned.
TEST(ConcurrencySceneSwitchEffects, ANewThreadDrawsFromTheClock)
{
    const unsigned kNow = 777777;
    // The clock is fixed before the thread starts, because the thread takes its seed from it while
    // drawing. It goes back to real time only after the join.
    PlatformClockSetManual(kNow);
    int last = -1;
    int after[3] = {-1, -1, -1};
    std::thread([&] {
        for (int i = 0; i < 58; i++) last = elfPage::GetRandSwitchEffect();
        // Three raw values drawn right after the last effect, in the same thread, act as a
        // fingerprint of where its generator stands.
        for (int& a : after) a = PlatformRand();
    }).join();
    PlatformClockSetReal();
    // The clock's sequence, drawn in a thread of its own.
    std::vector<int> sequence;
    // Reseeding in a separate thread leaves the main thread's own generator alone.
    std::thread([&] {
        PlatformSrand(kNow);
        for (int i = 0; i < 100000; i++) sequence.push_back(PlatformRand());
    }).join();
    // How many raw draws the 58 effects used is not assumed, so the whole sequence is searched for
    // four neighbours: one that gives the last effect modulo 58, then the three raw values. The
    // bound k + 3 keeps the furthest access inside the vector.
    bool found = false;
    for (size_t k = 0; k + 3 < sequence.size() && !found; k++)
        found = sequence[k] % 58 == last && sequence[k + 1] == after[0] && sequence[k + 2] == after[1] &&
                sequence[k + 3] == after[2];
    EXPECT_TRUE(found) << "the thread's draws are not the clock's sequence";
}
