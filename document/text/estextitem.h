#pragma once
// The base of every formula template and of the fill-in blank box (esTextItem): an object that
// stands on one character of a line and owns an ordered set of child equation boxes, each a
// chain of equation lines that may hold further items. Everything an item does by walking its
// boxes lives here: stored form, copies, text, fonts, enumeration, caret hit tests and the
// MathType slot reader; the subclasses decide the geometry. Layout (RecalcLayout) runs the
// subclass's ResetObjSize, then its ResetExtraFactor, which builds the decoration (rules, signs,
// stretched glyphs) that DrawFront and LoadFront put in front of the boxes.
//
// The item owns its boxes (at most 255) and its decoration and destroys them with it; every box
// has the item as parent. It is never copied member by member: CopyFrom and OnClone copy the boxes deeply.
//
// A stored item is outside input: the box count is a byte, each box is read by the box itself
// (which bounds its own counts), and loading into an item that already has boxes empties it
// first. A damaged box raises the memory exception and the item is left without boxes.
#include <functional>
#include "document/text/eschrobj.h"

class esBezierBox;
class esCaret;
class esCaretKeeper;
class esDrawInfo;
class esEquBox;
class esFontSheet;
class esRender;
class esLineBox;
class esSpider;
class esStyleSheet;
class elfPage;
class elfSubject;
class mtArchive;
class mtMtefReader;
class ndBuff;
class ndNode;
namespace eg_gui
{
class GDC;
}

class esTextItem : public esCharEx
{
    // Lays out a stale neighbour before a script takes its size.
    friend class esCharEx;

public:
    esTextItem() : m_nExtraMetric(0), m_ppBoxes(nullptr), m_nBoxCount(0), m_pBezierBox(nullptr) {}
    // Destroys the boxes and the decoration.
    ~esTextItem() override;

    ES_TEXT_IDENTITY(esTextItem)

    // ------------------------------------------------ virtual operations added here, in order
    // The box at index; null beyond the boxes.
    virtual esEquBox* GetBox(int index) const;
    virtual int IsEditable(esStyleSheet*) { return 1; }
    // Subclasses build themselves from an importer's equation box; 0 here.
    virtual int CreateForMSEQ(esEquBox*, esFontSheet*, DWORD) { return 0; }
    // Places the caret at a point in the item's coordinates (see the .cpp).
    virtual void HitTestCaretPos(zPoint point, esCaret* caret);
    virtual void SetChildSize() {}

    // ------------------------------------------------ boxes
    int GetBoxCount() const { return m_nBoxCount; }
    // The box at i; null beyond the boxes (the same answer as GetBox, without the virtual call).
    esEquBox* box(int i) const { return m_ppBoxes && i >= 0 && i < m_nBoxCount ? m_ppBoxes[i] : nullptr; }
    esEquBox* First() const { return box(0); }
    esEquBox* Last() const { return m_nBoxCount ? box(m_nBoxCount - 1) : nullptr; }
    // The neighbouring box; null at the ends and for a box that is not a child.
    esEquBox* Next(const esEquBox* b) const;
    esEquBox* Back(const esEquBox* b) const;
    // 0 as well for a box that is not a child.
    int GetBoxIndex(const esEquBox* b) const;
    // The first box's start; a position without a line when there are no boxes.
    ePos begin() const;

    // Replaces the boxes by count new ones (at most 255), each with the flags and one empty line.
    void AddChild(int count, WORD boxFlags);
    void RemoveAllItems();

    // ------------------------------------------------ whole-item services
    void SetModifiedFlagsDown();
    void Relayout();
    void ReinitAllText();
    // Empties the first box down to one empty line, telling the keeper what goes; 1 when
    // something was removed.
    int Clear(esCaretKeeper* keeper);
    // Every box holds one empty line.
    int IsAllBoxEmpty() const;
    void EnumEditableBox(esStyleSheet* sheet, const std::function<void(esEquBox*)>& fn);
    // Walks every line of every box; 1 at the first box whose walk answers non-zero.
    int EnumAllTextLines(const std::function<int(esTextLine*)>& fn) const;
    // Walks every line; stops with 1 when fn answers exactly 1.
    int EnumTextLines(const std::function<int(esTextLine*)>& fn) const;
    // Continues a search through the boxes after fromBox (before it when the spider searches
    // backwards; all boxes when fromBox is not one of them), line by line; 1 as soon as the
    // spider asks to stop.
    int EnumSearch(esSpider* spider, const std::function<int()>& found, const esLineBox* fromBox,
                   const esObject* stop);
    // Moves the caret from box fromBox to the nearest box above (key 38) or below; the point is
    // in the item's content coordinates. 1 when the caret moved.
    int CaretVertMove(zPoint point, const void* fromBox, esCaret* caret, UINT key);
    // Reads the item's slots from MathType records up to the end record; 0 on any failure,
    // with the boxes read so far kept.
    int mtReadMTEF(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader);

    // ------------------------------------------------ overrides
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The esCharEx part, the BYTE box count and each box.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // A new empty equation box whatever the code.
    esObject* CreateObject(WORD type) const override;
    void CollectStyles(esStyleSheet* sheet) const override;
    // Every box's lines, then the item's own font.
    void ReplaceFontIndex(esFontSheet* fonts) override;
    // The item's font with the full flags, then every box with flags & 0x0F.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;
    // "(", the boxes' texts joined by ",", then ")".
    void GetText(zArchive& ar) override;
    int CheckDynamicChange() override;
    int IsTaller() override;
    // Counts every box, whole.
    void CountCharacters(esCharInfo* info, WORD flags) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    // The item's own font, then, with the mask narrowed to what the kind of item takes (pinyin
    // 0x70000018, blank box 0x70000010, others 0x771F3D1F), every character and object of every
    // box, each change recorded in undo when a history is given.
    void ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo) override;

    // ------------------------------------------------ the template contract (virtual, in order)
    // Builds the boxes of a new template of the kind and gives them their fonts; none here.
    virtual void CreateItem(DWORD kind, esFontSheet* sheet);
    // Builds the decoration for the present layout; none here.
    virtual void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // The template's EML group; null here (the base has no tag).
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // Drops the decoration, then ResetObjSize and ResetExtraFactor.
    virtual void RecalcLayout(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // Nothing while the item is marked modified; otherwise, A to the right of x, the decoration
    // behind the boxes, the boxes, then the decoration in front; in an edit pass the formula
    // being edited is underlined.
    virtual void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom);
    // The scene form of Draw: a subject for the item inside subject, holding the decorations
    // and the boxes' subjects; the front decoration takes the item's sheet.
    virtual void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom);

    // The font index becomes the sheet's built font for the item, and every line of every box
    // takes the sheet's sub-font of it.
    void SetFontIndexs(esFontSheet* sheet);
    // Drops what a formula's content may not carry: every line's own font loses the underline
    // kinds (0x1F00), registered as a new format where it had them, and the characters of a
    // non-empty line take that font's typed parts (no undo).
    void RemoveImproperStyle(esFontSheet* sheet);
    // The decoration of the last layout; null before one or when the template draws none.
    esBezierBox* GetBezierBox() const { return m_pBezierBox; }

    // Filled by the subclass during layout (the pull-back of a script after a big operator).
    int m_nExtraMetric;

protected:
    // Lays the template out when it is marked modified; the base only clears the mark.
    virtual void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // The first box laid out, for the templates whose layout starts from it. Without one the
    // template takes no room, shape (the rectangle its drawing uses) is cleared and the answer is
    // null.
    esEquBox* ResizeFirstBox(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom, zRect& shape);
    // For the templates that sit on one box's base line: the asker takes the box's ascent and
    // descent (nothing without the box); always 1.
    static int AskerTakesBoxHeight(esCharEx* asker, const esEquBox* b);
    // After loading: boxes that do not fit the item's kind are dropped and the memory exception
    // is raised, as for any damaged stored form.
    void ThrowOnDamagedBoxes(bool damaged);
    virtual void LoadExtra(elfPage*, elfSubject*, int, int, int, float) {}
    virtual void DrawExtra(esRender*, int, int, int, float) {}
    // The decoration, with the item's font at the zoom.
    virtual void LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom);
    virtual void DrawFront(esRender* render, int x, int y, int level, float zoom);

    // A group named tag with one line node per box (last box first when reverse is set); a
    // box's lines are written one after the other, separated by "/".
    ndNode* MakeEmlNode(ndBuff* buff, const WCHAR* tag, DWORD flags, int reverse);

    // One new box per line of source, each taking that line over.
    void AddChildrenFromBox(esEquBox* source, WORD boxFlags);
    // Stands in for old (an item being replaced by a converted one): takes its undo identifier,
    // parent, position and font index, and its box at index as this item's next box; old keeps
    // no boxes.
    void TakeOverFrom(esTextItem* old, int index);
    // Takes b over as the next box (the array grows by one); 0 (b stays the caller's) at 255.
    int AppendBox(esEquBox* b);

    // Owned: the array (new[]) and every box in it.
    esEquBox** m_ppBoxes;
    BYTE m_nBoxCount;
    // Owned: rebuilt by every layout.
    esBezierBox* m_pBezierBox;
};
