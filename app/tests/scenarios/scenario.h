#pragma once
// What a scenario stands on: a new user (empty profile, the shipped data folder), the UI driver
// as that user, and the program's own application object started as `plumera` starts it. The
// steps are the user's: keys at the main frame, the file dialogs, the message boxes.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/tests/scenarios/newuser.h"
#include "app/tests/scenarios/xclipowner.h"
#include "app/tests/scenarios/xserverroad.h"
#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epmainframe.h"
#include "base/zgeometry.h"
#include "platform/testing/uidriver.h"

class epDocView;
class epPlayView;
class epUIViewAgent;
class zRect;
class epDocument;
class epWndFrontPageList;
class epWndPageList;
class esBaseDoc;
class esCanvas;
class esGradientBrush;
class esChrObj;
class esSeg;
class esShapeBase;
class esShapeHolder;
class esShapePath;
class esPara;
class esTextItem;
class esTable;
class esTextUI;
class xToolbarButton;
class xPopupMenu;
class epWndBankView;
class xBasePopupPanel;
class epFindPanel;

#include <sys/types.h>

#include <algorithm>
#include <climits>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class xToolbarContainer;
class xTreeItem;
namespace Gdiplus
{
class Bitmap;
}

namespace scenario
{
// "x11" or "headless": the screen this run shows on (set by main).
extern std::string g_screen;

// What the user types in the first scenario: "Hello " from the keys, 世界 composed.
inline const std::u16string kHelloWorld = u"Hello \u4E16\u754C";

// Rectangle r of window wnd (its client coordinates) on the picture of the top-level window frame.
inline RECT OnFrame(HWND frame, HWND wnd, RECT r)
{
    RECT box{};
    ::GetWindowRect(frame, &box);
    ::MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return RECT{r.left - box.left, r.top - box.top, r.right - box.left, r.bottom - box.top};
}

inline POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The hue of a strong colour such as the test camera's bars (1-7 by its red, green and blue
// parts), or -1 for a grey.
inline int BarHue(DWORD p)
{
    const int r = (int)((p >> 16) & 0xFF), g = (int)((p >> 8) & 0xFF), b = (int)(p & 0xFF);
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi - lo < 90) return -1;
    const auto on = [&](int c) { return c > lo + (hi - lo) / 2; };
    return (on(r) ? 1 : 0) | (on(g) ? 2 : 0) | (on(b) ? 4 : 0);
}

// The objects standing in the document's paragraphs (formulas, pictures, tables...).
int ObjectsInText(epDoc* doc);
// The horizontal alignment of the paragraph's style in the document's sheet; -1 without a style.
int HorzAlignOf(epDoc* doc, esPara* para);
// A rectangle of the view's page (document units) on the picture of the frame, as the view draws
// it; viewOnFrame is the view's client area there.
RECT PageRectOnFrame(epDocView* view, const RECT& viewOnFrame, const RECT& page);
// A box of a formula template (of the paragraph or nested in another template's box) on the
// frame, as the view maps its page; viewOnFrame is the view's client area there
// (scenario_openfiles.cpp).
RECT TemplateBoxOnFrame(epDocView* view, const RECT& viewOnFrame, const esTextItem* item, int index);
// The text of a template's box; empty where it has none.
std::u16string BoxText(esTextItem* item, int box);
// The first in-text object of the kind (a class name) in the document's paragraphs; null when none.
esChrObj* FirstObjectInText(epDoc* doc, const WCHAR* kind);
template <class T> T* FirstInText(epDoc* doc)
{
    return static_cast<T*>(FirstObjectInText(doc, T::ID()));
}

// A closed rectangle path through the four corners (canvas internal points), not yet placed
// (scenario_drawing.cpp).
esShapePath* NewRectanglePath(const RECT& r);

// A shape on a canvas as a drawing scenario compares it: its kind and its box.
struct PlacedShape
{
    WORD type;
    zRect box;
    bool operator==(const PlacedShape&) const = default;
};
// The canvas's shapes in order; none without a canvas (scenario_drawing.cpp).
std::vector<PlacedShape> ShapesOn(esCanvas* canvas);
// The canvas's first shape of the kind, or null.
esShapeBase* FirstShapeOfKind(esCanvas* canvas, WORD type);
// The canvas's first shape whose segment is of the kind (a class name), or null; none without a
// canvas (scenario_drawing.cpp).
esShapeBase* FirstShapeWithSeg(esCanvas* canvas, const WCHAR* kind);
esSeg* FirstSegOfKind(esCanvas* canvas, const WCHAR* kind);
// The segment of that class, or null.
template <class Seg> Seg* FirstSegOn(esCanvas* canvas)
{
    return static_cast<Seg*>(FirstSegOfKind(canvas, Seg::ID()));
}
// A new gradient fill from opaque red at the left to opaque blue at the right.
esGradientBrush* RedToBlueGradient();
// An empty formula box at the view's client point, added to the canvas as one undo step; null
// when the agent would not begin the step.
esShapeHolder* AddFormulaBox(epUIViewAgent* agent, esCanvas* canvas, POINT client);

// Dark pixels of a picture and the box they cover.
struct Ink
{
    int dark = 0;
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int width() const { return dark ? (int)(box.right - box.left) : 0; }
    int height() const { return dark ? (int)(box.bottom - box.top) : 0; }
};

// The pixels of a picture within the area (clipped to the picture) that `keep(argb)` takes: how
// many and the box they cover.
template <class Keep> Ink InkWhere(const ui::Image& shot, const RECT& area, Keep keep)
{
    Ink ink;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height()); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, shot.width()); ++x)
            if (keep(shot.Pixel(x, y)))
            {
                ++ink.dark;
                ink.box.left = std::min<LONG>(ink.box.left, x), ink.box.right = std::max<LONG>(ink.box.right, x + 1);
                ink.box.top = std::min<LONG>(ink.box.top, y), ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
            }
    return ink;
}
template <class Keep> int PixelsWhere(const ui::Image& shot, const RECT& area, Keep keep)
{
    return InkWhere(shot, area, keep).dark;
}

// Whether the two pictures hold the same pixels. A screen read twice alike is not in the middle
// of a frame the render thread is presenting, which the window's picture may catch half drawn.
inline bool SamePixels(const ui::Image& a, const ui::Image& b)
{
    if (!a.valid() || !b.valid() || a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// The channels of a picture's 0xAARRGGBB pixel.
inline int RedOf(DWORD argb)
{
    return (int)((argb >> 16) & 0xFF);
}
inline int GreenOf(DWORD argb)
{
    return (int)((argb >> 8) & 0xFF);
}
inline int BlueOf(DWORD argb)
{
    return (int)(argb & 0xFF);
}
// Every one of the three channels below the level.
inline bool DarkerThan(DWORD argb, int level)
{
    return RedOf(argb) < level && GreenOf(argb) < level && BlueOf(argb) < level;
}
// Ink over the white paper, a thin line's grey edge included: darker than 170 in every channel.
inline bool IsInk(DWORD argb)
{
    return DarkerThan(argb, 170);
}
// The ink pixels in the square of half size r about the picture's point, clipped to the picture.
inline int DarkPixelsAround(const ui::Image& shot, POINT c, int r)
{
    return PixelsWhere(shot, RECT{c.x - r, c.y - r, c.x + r + 1, c.y + r + 1}, IsInk);
}
// The sum of the three channels.
inline int ChannelSum(DWORD argb)
{
    return RedOf(argb) + GreenOf(argb) + BlueOf(argb);
}
// A red fill's pixel: strong red, weak green and blue.
inline bool IsFillRed(DWORD argb)
{
    return RedOf(argb) > 180 && GreenOf(argb) < 90 && BlueOf(argb) < 90;
}

class Scenario : public ::testing::Test
{
protected:
    Scenario();
    ~Scenario() override;

    // The program's start with this command line; TRUE when its main frame shows.
    bool Start(const std::u16string& commandLine = u"");
    // Start() with the file's path, quoted, as the command line: TRUE when the main frame shows
    // that one document.
    bool StartWithFile(const std::string& path);
    // Closes the main frame as the user does and runs the message loop to its end: the exit code.
    int Finish();
    // The program started once more after Finish, by the same user with the same profile (the
    // application object starts again in this process): TRUE when its main frame shows.
    bool Restart(const std::u16string& commandLine = u"");

    // The user's new document (Ctrl+N at the main frame).
    epDoc* NewDocument();
    // Start() and then NewDocument(): null, with the failure reported, when either did not come.
    epDoc* StartWithNewDocument();
    // StartWithNewDocument() and the line typed there (the document in `doc`): the agent of its
    // view, whose rulers show; null, with the failure reported, where any of it did not come.
    epUIViewAgent* StartTypedUnderRulers(const std::u16string& line, epDoc*& doc);
    // A new document with two lines typed, Return between them; null when none opened.
    epDoc* NewDocumentWithLines(const std::u16string& first, const std::u16string& second);
    // What a scenario on two typed lines works with: the document, its view, the two paragraphs
    // and the view's text controller.
    struct TwoLines
    {
        epDoc* doc = nullptr;
        epDocView* view = nullptr;
        std::vector<esPara*> paras;
        esTextUI* ui = nullptr;
    };
    // Start() and NewDocumentWithLines(): false, with the failure reported, when the document, its
    // view, the two paragraphs or the text controller did not come.
    bool StartWithTwoLines(TwoLines& lines, const std::u16string& first, const std::u16string& second);
    // The mouse selects from one client point of the view to the other as a hand does on a line:
    // a click at `from`, Home, then Shift held over a click at `to`.
    void SelectLineWithMouse(HWND view, POINT from, POINT to);
    // In the open paragraph dialog: its indent page's left indent typed over with `value`, then
    // Tab; the indent page, null (with the failure reported) where it shows no left indent box.
    HWND TypeLeftIndent(HWND dialog, const std::u16string& value);
    // Into the active view: the stem "Which number is prime", a line "Pick one:" with the first
    // line made the question (F9), then each option after a Tab at the end of the second line.
    void TypeChoiceQuestion(std::initializer_list<const char16_t*> options);
    // Start() with the show's play option set as the ink scenarios need it until the scenario ends
    // (ink kept or dropped by asking when the show ends; builder units 50 a pixel), then
    // NewDocument(), handled: null, with the failure reported, when either did not come.
    epDoc* StartInkDocument();
    // Reads of `read` (a pixel) one after the other until eight in a row are `on` the colour a
    // transition ends on, within fifteen seconds of real time: every read, and in `settled` how
    // many in a row it ended with.
    std::vector<DWORD> SamplesUntilSettled(const std::function<DWORD()>& read,
                                           const std::function<bool(DWORD)>& on, int& settled);
    // Escape ends the show: a failure unless the editor's view comes back within ten seconds.
    void EndShow();
    // Escape ends the show with the ink question answered `answer` (IDYES keeps the ink): a
    // failure unless the editor's view comes back and the question was asked.
    void EndShowAnsweringInk(int answer);
    // Types "Hello " and composes 世界 into the active view: on the X11 screen through the
    // input method uim-xim serves (pinyin), headless through the injected composition.
    void TypeHelloWorld();
    // Types text that the keyboard has keys for.
    void Type(const std::u16string& text);
    // Save As through the file dialog (Ctrl+Shift+S); TRUE when the dialog was driven.
    bool SaveAs(const std::string& path);
    // Save (Ctrl+S).
    void Save();
    // Text pages numbered from 2 to last ("Page 2" ...) appended to the document, on its first
    // page's format page; not laid out yet.
    void AddNumberedPages(epDoc* doc, int last);
    // Ctrl+S on a document not yet named, answered with the path, then closed and opened again:
    // the reopened document (null when any step failed, with the failure reported).
    epDoc* SaveNewAndReopen(const std::string& path);
    // Open through the file dialog (Ctrl+O); the document that opened (null when none).
    epDoc* Open(const std::string& path);
    // Open() of a file the program reads whole: a message box shown while it opens fails the
    // scenario (scenario_openfiles.cpp).
    epDoc* OpenWithoutAMessage(const std::string& path);
    // The Python program saved as `name` in the user's documents and run by /usr/bin/python3 with
    // the arguments, no shell between them: its exit code, -1 where it did not run or not exit.
    int RunPython(const std::string& source, const std::string& name, const std::vector<std::string>& args);
    // The view at 100 % and scrolled to the document's top, handled.
    void ShowFullSizeFromTop(HWND view);
    // The frame's picture `shot` and a click right of the fraction's numerator's last character,
    // then a 3 typed: the numerator holds the 3, and in the picture then taken as `step` it is
    // wider and shows more ink; fails fatally where the numerator is not laid out (call it in
    // ASSERT_NO_FATAL_FAILURE).
    void TypeThreeIntoNumerator(esTextItem* fraction, const ui::Image& shot, const std::string& step);
    // Ctrl+W at the main frame.
    void CloseActiveDocument();
    // A new document with the text, saved under the name in the user's documents and closed.
    bool MakeFile(const std::string& name, const std::u16string& text);
    // The same with "Hello 世界" typed as the first scenario types it, as "hello.qrd".
    bool MakeHelloFile();
    // The other document window becomes the active one (through the document tabs); TRUE when
    // another did.
    bool SwitchWindow();
    // Runs KilledSave on the file in a process of its own; its wait status.
    int RunKilledSave(const std::string& path);

    // The program's documents, and the one of the active child frame.
    std::vector<epDoc*> Documents() const;
    int DocumentCount() const { return (int)Documents().size(); }
    epDoc* ActiveDocument() const;
    // The view of the active document window (null when none).
    HWND ActiveView() const;
    // The same view as the editor's view class (null when none or of another kind).
    epDocView* ActiveDocView() const;
    // The slideshow's view in the active window while a show plays there (null otherwise).
    epPlayView* ActivePlayView() const;
    // The show's view once it plays the document's first page, within ten seconds of real time
    // (F5 given); null when it did not come to that.
    epPlayView* WaitForShowOnFirstPage();
    // F5 at the main frame and the show's view once it plays the first page, as above.
    epPlayView* StartShow();
    // F5 at the main frame and the show's view once `ready` holds of it (given the active play
    // view or null), within ten seconds of real time; null when it did not come to that.
    epPlayView* StartShowUntil(const std::function<bool(epPlayView*)>& ready);
    // Up to three quick taps at a point of the show's window, each after a second's rest, until a
    // picture of the window (taken as `step` every 50 ms of the program's clock, for up to eight
    // seconds of real time after a tap) is `shown`: whether one was; the last picture in `shot`.
    bool TapShowUntil(HWND show, POINT at, const std::string& step, ui::Image& shot,
                      const std::function<bool(const ui::Image&)>& shown);
    // A pixel of a window placed on the screen at `placed`, at a point of its window coordinates,
    // as the screen shows it (alpha set; 0 when unread): on the X11 screen read from the server
    // alone, so that many reads fall within each frame of a transition.
    DWORD ShownPixel(HWND wnd, const RECT& placed, POINT at);
    // A show document of the test data ("show/<source>") copied into the user's documents as
    // `name` and opened through the file dialog; null when it did not open.
    epDoc* OpenShowCopy(const std::string& source, const std::string& name);
    // Where a window stands on the screen.
    static RECT WindowRectOf(HWND wnd)
    {
        RECT placed{};
        ::GetWindowRect(wnd, &placed);
        return placed;
    }
    // The top 1/parts of the played page, where the page lies on the view (onView), cut to the
    // show's window: in that window's coordinates, as its pictures (Shot) hold it.
    static RECT PlayedPageTop(HWND show, const zRect& onView, int parts);
    // The same for the page the show plays now; false, with the failure reported, where that page
    // has no height on the show's view.
    static bool PlayedPageTop(epPlayView* play, int parts, RECT& top);
    // The red picture (clippicture.h) copied by another program: on the X11 screen a client of
    // the server owns the clipboard with it as PNG (kept in otherProgram, the program told of the
    // new owner), on the headless screen it goes onto the clipboard as a packed DIB; false, with
    // the failure reported, where it could not (scenario_clipboard.cpp).
    bool OfferRedPictureFromOtherProgram();
    // The canvas new drawings go onto in the active view (null when none).
    esCanvas* ActiveCanvas() const;
    // The paragraphs' texts, each ending with "\n" but the last.
    static std::u16string Text(epDoc* doc);
    // The document's paragraphs in order (none without a document).
    static std::vector<esPara*> Paragraphs(epDoc* doc);

    // The main frame's pixels, kept as test-output/scenarios/<screen>-<scenario>-<step>.png:
    // on the X11 screen read from the server, after checking that they are the frame's own
    // (CheckScreen).
    ui::Image Shot(const std::string& step);
    // The same of another window of the program (a full-screen show's), checked as it shows.
    ui::Image Shot(const std::string& step, HWND window);
    // On the X11 screen: the server shows what the frame drew (at most 0.5 % of the pixels
    // differ by more than 16 levels), or what the window that covers it drew (SeenAtFrame). A
    // step where they differ fails and keeps both pictures.
    void CheckScreen(const std::string& step);
    void CheckScreen(const std::string& step, HWND window);
    // The window a user sees at the main frame's place: the frame, or a visible window of the
    // program above it that covers it whole (a full-screen show).
    HWND SeenAtFrame() const;
    // Where pictures are kept: test-output/scenarios/<screen>-<scenario>-<name>.png.
    static std::string PicturePath(const std::string& name);
    // Handles what comes until `done` holds, within `ms` of real time (the input method and
    // other programs answer in theirs); whether it held.
    bool WaitUntil(const std::function<bool()>& done, int ms);
    // The reopened page: white paper, and dark pixels inside its first line's box.
    void ExpectPageWithTextInFirstLine(const ui::Image& shot, epDoc* doc);
    // The active view's client area, and the box of the document's first line as the view
    // shows it (empty when it is not laid out), in the main frame's window coordinates.
    RECT ViewOnFrame() const;
    RECT FirstLineOnFrame(epDoc* doc) const;
    // The same for the first row of a paragraph of the active view's document.
    RECT LineOnFrame(esPara* para) const;
    // The view's client point at a character index of the paragraph, halfway down its row; the
    // caret is put there.
    static POINT ClientAtChar(epDocView* view, esPara* para, int index);
    // Ctrl+N with the new-document dialog's row-th page type clicked and OK: whether that row was
    // there to click. The modal is left for the caller to wait on.
    bool NewDocumentOfType(int row);
    // The point of a client rectangle at a place given in hundredths of its width and height.
    static POINT AtPercent(const RECT& client, POINT percent)
    {
        return POINT{client.left + (client.right - client.left) * percent.x / 100,
                     client.top + (client.bottom - client.top) * percent.y / 100};
    }
    // The dark (text) pixels of a picture within the area.
    static Ink InkIn(const ui::Image& shot, const RECT& area);
    // Pixels that differ between the two pictures inside the area.
    static int ChangedPixels(const ui::Image& a, const ui::Image& b, const RECT& area);
    // The same for pixels that differ clearly: by more than 64 levels in a channel.
    static int ClearlyChangedPixels(const ui::Image& a, const ui::Image& b, const RECT& area);

    // A path in the user's documents folder.
    std::string UserFile(const std::string& name) const { return user.Documents() + "/" + name; }
    // The document's text equals the expected one.
    void ExpectText(epDoc* doc, const std::u16string& expected, const char* when);

    void Key(UINT key, unsigned modifiers = ui::kNone);
    // A quick hand at a point of a window: the press and the release both wait before the
    // program sees the press (a held press on a tab or a bar button acts differently).
    void QuickClick(HWND wnd, POINT at);
    // A word chosen as a user chooses it: the pointer over the client point, two quick clicks,
    // then the program idle and a second's rest.
    void DoubleClickAndRest(HWND wnd, POINT at);
    // A left press at the screen point that starts a drag running its own message loop: `hand`
    // moves and releases inside that loop; back once the loop has ended and the program rests.
    void PressIntoDragLoop(POINT from, const std::function<void(HWND)>& hand);
    // The pointer moved to the client point, then a left press and release there going to the
    // server back to back (a stage that times the press sees a tap), handled; without the X11
    // screen's road the session's own click.
    void HandClick(HWND wnd, POINT at);
    // The pointer moved to the client point, then a right press and release there, handled.
    void RightClick(HWND wnd, POINT at);
    // The window just below a combo box of a dialog, where the list it drops stands.
    static HWND ListBelow(HWND combo);
    // A dialog's combo box clicked on its arrow: ListBelow() then (check its class where the
    // list must be the box's own).
    HWND DropDownByArrow(HWND combo);
    // The entry of a dropped list clicked, ten pixels into its row.
    void ClickListEntry(HWND list, int entry);
    // A window's class name; empty for no window.
    static std::u16string WindowClassOf(HWND wnd);
    // A right click 400 units into the paragraph's first row opens the text menu: its entry for the
    // command once enabled (or after 3 s), null when no menu or no such entry came.
    xToolbarButton* TextMenuEntry(esPara* para, UINT command);
    // Picks a drawing tool by its command, drags it over the view and ends the shape the way
    // a user would (a second click where a shape still waits for one, then Escape).
    void DrawWithTool(HWND view, UINT tool, POINT from, POINT to);
    // A shape of the armed tool by two clicks, as a user draws a rectangle: a click at one corner,
    // the pointer moved through the middle to the other, a click there, then Escape, handled.
    void DrawByTwoClicks(HWND view, POINT from, POINT to);
    // Ends a shape drawn with the mouse as a user would: a second click at `to` where the shape
    // still waits for one, then Escape.
    void EndShape(HWND view, POINT to);
    // The same where `waits` says whether the shape still waits for the second click (a drag
    // quicker than the creator's click time counts as a click).
    void EndShapeWhere(HWND view, POINT to, const std::function<bool()>& waits);
    // Where a drawing scenario draws: the new document's view window, the view and its agent, the
    // canvas shapes go onto and the view's client area.
    struct DrawingDesk
    {
        HWND wnd = nullptr;
        epDocView* view = nullptr;
        epUIViewAgent* agent = nullptr;
        esCanvas* canvas = nullptr;
        RECT client{};
    };
    // The page the new document's view shows, a drawing page of its own from the Insert tab, or
    // that page with the dot grid off (AddDrawingSection).
    enum class DrawOn
    {
        FirstPage,
        OwnPage,
        OwnPageWithoutGrid
    };
    // The desk in the active document's view; false, with the failure reported, when the view
    // or the canvas did not come.
    bool DeskOfActiveView(DrawingDesk& desk, DrawOn where = DrawOn::FirstPage);
    // Ctrl+N and the desk in the new document's view (the document in *doc where asked); false,
    // with the failure reported, when the document, its view or the canvas did not come.
    bool NewDrawingDesk(DrawingDesk& desk, DrawOn where = DrawOn::FirstPage, epDoc** doc = nullptr);
    // Start() and then NewDrawingDesk(), the opening of every drawing scenario.
    bool StartDrawingDesk(DrawingDesk& desk, DrawOn where = DrawOn::FirstPage, epDoc** doc = nullptr);
    // The main toolbar's page brought forward by its tab and, where the bar folds the tool's
    // group, the group's large button clicked: empty when done, else what could not be found.
    std::string ShowToolOnPage(UINT page, UINT tool, UINT groupButton);
    // A shape tool of the drawing tab shown: the tab brought forward unless the tool shows
    // already, the shapes group's large button clicked where a narrow bar folds the gallery;
    // whether the tool shows within three seconds.
    bool ShowDrawingShapeTool(UINT tool);
    // A drawing page of its own from the Insert tab's drawing-section button: its canvas, or null
    // (scenario_drawing.cpp).
    esCanvas* OpenDrawingPage();
    // The same, with the dot grid off so that pictures measure the shapes alone.
    esCanvas* AddDrawingSection();
    // The reference marks (the dot grid unless named) off in the active view, so that pictures
    // measure the shapes alone; false when the view has no reference lines.
    bool ViewMarksOff();
    bool ViewMarksOff(DWORD marks);
    // A shape from its drawing key, dragged from one point to the other; with its tool button
    // where the key arms no tool (the run says so).
    void DrawByKey(HWND view, UINT key, UINT tool, POINT from, POINT to);
    // DrawByKey() on the desk: the shape it added, the canvas's newest; null when the key did not
    // add one shape.
    esShapeBase* AddShapeByKey(const DrawingDesk& desk, UINT key, UINT tool, POINT from, POINT to);
    // A rectangle from key 7 filled red from the fill picker while it is selected, then the
    // selection dropped by a click at `empty`: null (with the failure reported) when key 7 made no
    // rectangle or the picker's red box was not reached.
    esShapeBase* DrawRedRectangle(const DrawingDesk& desk, POINT from, POINT to, POINT empty);
    // A click at the view's client point that takes the shape alone; where it did not, the canvas
    // selects it (the run says so, naming the shape as `what`).
    void SelectAlone(const DrawingDesk& desk, POINT at, esShapeBase* shape, const char* what);
    // The command from the ribbon's Combine Shapes menu once the ribbon's idle update after the
    // selection offers it; where it is not offered, sent as its menu would (the run says so).
    void ChooseCombineShapes(UINT command, const char* name);
    // The opening of the shape-combining scenarios: Start(), a drawing page of its own without the
    // dot grid, the drawing tab in front (the desk's client area read again under it) and a red
    // rectangle between two places given in hundredths of that area (DrawRedRectangle, the
    // selection then dropped): the rectangle, null (with the failure reported) where any of it
    // did not come.
    esShapeBase* StartWithRedRectangle(DrawingDesk& desk, POINT fromPercent, POINT toPercent);
    // A click on the empty paper near the desk's lower right corner that drops the selection.
    void DropSelection(const DrawingDesk& desk);
    // Ctrl+Z in the desk's view, then the selection dropped.
    void UndoOnDesk(const DrawingDesk& desk);
    // An armed path operation applied: a click on the other shape at the view's client point, then
    // the tool put down.
    void ApplyPathOperationAt(const DrawingDesk& desk, POINT at);
    // The fill picker's red box (its second standard colour) for the selection; whether it was
    // clicked.
    bool FillSelectionRed();
    // A quick click on empty paper at `empty` (view client pixels) that drops the selection, and
    // the time for it not to count as a double click.
    void ClickAwayFromShapes(HWND view, POINT empty);
    // A quick click at the view's client point and the time for it not to count as a double click.
    void ClickAndRest(HWND view, POINT at);
    // A rectangle in document units as the frame shows it, through the view's agent.
    RECT DocRectOnFrame(epUIViewAgent* agent, const zRect& box) const;
    // The canvas's internal rectangle between two places of the view given in hundredths of its
    // client area (scenario_drawing.cpp).
    static RECT CanvasRectAt(epUIViewAgent* agent, esCanvas* canvas, const RECT& client, POINT fromPercent,
                             POINT toPercent);
    // The main toolbar's button of the command where the bar shows it now; null when hidden.
    xToolbarButton* MainToolButton(UINT command) const;
    // The same button only when a user can reach it: shown and inside the bar window's width.
    xToolbarButton* ReachableMainToolButton(UINT command) const;
    // Fills the screen with the frame by a double click on its caption, clear of the title and the
    // window buttons, as a user does when a tab is wider than the window; whether it is maximised.
    bool FillScreenByCaption();
    // An entry of a reachable main toolbar button's drop-down menu, chosen with the mouse once
    // the entry is enabled; false when the button, its menu or the entry did not come.
    bool ChooseInMainToolMenu(UINT menuButton, UINT entry);
    // A command whose button could not be clicked (it lies past the window's right edge) goes to
    // the frame as its menu would send it, and the run says so.
    void SendUnlessClicked(bool clicked, UINT command);
    // The Page tab's button of the command (the tab brought forward unless the button shows
    // already), clicked once the idle update enabled it (sent where it lies out of reach) and
    // what it opened handled; fails fatally where no button `name` came (call it in
    // ASSERT_NO_FATAL_FAILURE).
    void ClickPageTabButton(UINT command, const char* name);
    // The Slideshow tab's animation timeline button clicked (sent as its menu would where it could
    // not be), handled; false when the tab did not show.
    bool ClickTimelineButton();
    // Brings the main toolbar's page forward by a click on its tab; whether the tab was shown.
    bool ShowMainToolPage(UINT page);
    // The main toolbar's window (its dock bar's panel), null when none shows.
    HWND MainBarWindow() const;
    // The File button of the main toolbar's tab strip, null when none.
    xToolbarButton* FileMenuButton() const;
    // The File button clicked as a hand does (RestAndClick); false, with the failure reported, when
    // the bar or the button is not there.
    bool ClickFileMenuButton();
    // The main toolbar's tabs in their order.
    std::vector<UINT> MainToolTabs() const;
    // The main toolbar's page of the tab, null when none.
    xBaseControlPanel* MainToolPageOfTab(UINT tab) const;
    // The tabbed container of the main toolbar's pages (the one holding the home page), or null.
    xToolbarContainer* MainToolbarContainer() const;
    // The main toolbar's ten tabs brought forward in turn, each page checked to be the one in front
    // and handed to `look` with the frame's picture then; false, with the failure reported, where a
    // tab's page did not come or `look` failed fatally.
    bool EachMainTabShown(const std::function<void(UINT tab, xBaseControlPanel* page, const ui::Image& shot)>& look);
    // Every button a user sees on a toolbar page: its groups' buttons that are no separators, have
    // their row, show and have a width.
    static void EachShownButton(xBaseControlPanel* page, const std::function<void(xToolbarButton*)>& visit);
    // Clicks the shown button at the centre of its face, after the hand rested on it (a click
    // right after the bar acted on its own is refused) and with the release already on its way
    // when the program sees the press (a button follows a held press); whether it was shown.
    bool ClickMainToolButton(UINT command);
    // The same for a button of the main toolbar already found; false for none.
    bool RestAndClickOnMainBar(xToolbarButton* b);
    // A shown group's corner button of the main toolbar (the group's dialog launcher); null when
    // no shown group has one for command.
    xToolbarButton* MainToolCornerButton(UINT command) const;
    bool ClickMainToolCornerButton(UINT command);
    // The upper face of a main toolbar button with a drop part (ClickButtonFace on the main bar).
    bool ClickMainToolButtonFace(UINT command);
    // The same hand at a point of a bar's window: it enters, rests on the point, and clicks.
    void RestAndClick(HWND bar, POINT at);
    // The button once the ribbon's idle update enabled it: the upper face of a button with a
    // drop part, the whole face of a plain one, rested on and clicked; false without a button.
    bool ClickButtonFace(HWND bar, xToolbarButton* b);
    // Types each text on a page of its own: Enter until the next page begins, then two empty
    // lines, so that the words stand clear of the page's top edge.
    void TypeOnPages(epDoc* doc, const std::vector<std::u16string>& texts);
    // Start() with a new document of three pages, "Apples on page one", "Bananas on page two" and
    // "Cherries on page three" typed one to a page: null, with the failure reported, where not.
    epDoc* StartWithThreePages();
    // Ctrl+End in the active view: the caret goes to the end of the document's text.
    void GoToTextEnd(epDoc* doc);
    // A table of `columns` x `rows` put at the caret as a user does (Ctrl+T, the two counts typed
    // into the insert dialog, OK): the table the caret then stands in, null when none.
    esTable* InsertTableByKeys(epDoc* doc, int columns, int rows);
    // A new document of `last` pages, laid out: "First page" typed on the first, the others
    // numbered (AddNumberedPages); null (with the failure reported) when it did not come out so.
    epDocument* NewPagedDocument(int last);
    // Ctrl+H at the main frame: the find panel it opened, null (with the failure reported) when
    // it did not open.
    epFindPanel* OpenFindPanelByKey();
    // The bank pane opened from the frame's strip; null (with the failure reported) when it did not.
    epWndBankView* OpenBankPane();
    // A right click on the bank pane's local banks' caption and the Open Bank entry of the menu it
    // opens (the menu in `menu`); null, with the failure reported, when no menu or no entry came.
    xToolbarButton* LocalBanksOpenEntry(epWndBankView* pane, xPopupMenu*& menu);
    // OpenBankPane() for a new user, who has no banks yet, and LocalBanksOpenEntry() on it (the
    // pane in `pane`), the Open dialog it leads to answered with the file; null, with the failure
    // reported, where any did not come.
    xToolbarButton* NewUsersOpenBankEntry(epWndBankView*& pane, xPopupMenu*& menu, const std::string& file);
    // OpenBankPane() and the bank file opened there at once: the bank's row (the first after the
    // three standing roots), the pane in `pane`; null, with the failure reported, where any did not come.
    xTreeItem* OpenedBankRow(const std::string& file, epWndBankView*& pane);
    // The hand on a popup menu entry's face, resting, then a quick click there.
    void ClickMenuEntry(xPopupMenu* menu, xToolbarButton* entry);
    // A docked pane opened by a click on its own icon in the collapsed strip of its bar's
    // container; false (with the failure reported) when the icon has no place or opened(),
    // waited for, never holds.
    bool OpenFromStrip(xBaseControlPanel* pane, const std::function<bool()>& opened);
    // The page pane docked at the frame's left edge, opened by a click on its entry in the
    // collapsed strip, following the document and with every thumbnail rendered; null (with the
    // failure reported) when any of that did not happen.
    epWndFrontPageList* OpenPagePane(esBaseDoc* document);
    // A point of the thumbnail of the paper, in the pane's client coordinates (fx, fy: the
    // fractions of its width and height).
    static POINT OnThumbnail(epWndPageList& pane, int paper, double fx = 0.5, double fy = 0.5);
    // Where a thumbnail shows in a picture of the main frame (Shot).
    RECT ThumbnailOnFrame(epWndPageList& pane, int paper) const;

    // The main toolbar's pop-up pickers (popuppickers.cpp).
    // The pop-up of the shown button's arrow part, opened as a hand does (it rests on the arrow
    // and clicks); the panel it shows, null (with the failure reported) when none came.
    xBasePopupPanel* OpenMainToolPopup(UINT command);
    // The open pop-up's window, null when none is open.
    HWND PopupWindow() const;
    // The hand moves to a point of the open pop-up's panel and clicks there; whether one was open.
    bool ClickInPopup(POINT at);
    // A right click at the window's point and, in the menu it opens, the command's entry clicked
    // once the menu's updates enable it; empty when it was chosen, else what went wrong.
    std::string ChooseFromContextMenu(HWND wnd, POINT at, UINT command);
    // The open pop-up's pixels as the screen shows them (from the X server on the X11 screen),
    // kept as Shot keeps its pictures.
    ui::Image PopupShot(const std::string& step);
    // A size typed into the Home tab's font size box and sent with Enter, as a hand does (a click
    // in the field, its text selected, the keys); false (with the failure reported) when the
    // box does not show.
    bool TypeInMainSizeBox(const std::u16string& size);

    // A press held at `from` in the window, then the hand moves through the client points, each
    // sent when the program takes the move before it (queued moves would merge), the first
    // after `restMs` on the program's clock; the release at the last point (heldhand.cpp).
    void HeldDrag(HWND wnd, POINT from, const std::vector<POINT>& moves, DWORD restMs);

    // Starts uim-xim with its pinyin method on the X server and waits until it serves the
    // program; empty when it does, else why not.
    std::string StartInputMethod();

    NewUser user;
    // Scenarios that meet the start page set this before Start; the others begin where it has
    // given way, as it does for a first document, with the frame's bars over an empty client.
    bool meetStartPage = false;
    // A program the scenario started (the input method): stopped when the scenario ends, after
    // the program's windows are gone (Xlib waits for ever on a dead input method's answers).
    struct Started
    {
        pid_t pid = 0;
        ~Started();
    } inputMethod;
    // The X11 screen's road (unused headless); the session sends through it to its end.
    XServerRoad road;
    ui::Session session;
    HWND frame = nullptr;
    epMainFrame* main = nullptr;
    int step = 0; // counts the pictures CheckScreen takes
    // The show's play option before StartInkDocument set it, given back when the scenario ends.
    std::optional<DWORD> playOptionBefore;
    // Another program that owns the clipboard, where a step made one; gone before the program ends.
    std::unique_ptr<XClipboardOwner> otherProgram;
};
} // namespace scenario
