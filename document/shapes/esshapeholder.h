#pragma once
// The shape that carries one holder segment (a text box, table, formula box, picture... or a
// placeholder). A line shape with three more fields: the hold type of a placeholder (low 28 bits
// the placeholder's identity and kinds, bit 30 placed from a layout placeholder, bit 31 an
// instantiated placeholder / touched by the current fitting pass), the touch properties for play
// mode, and the position record that ties a placeholder to its layout placeholder.
//
// Stored after the line shape's record: the hold word, with bit 31 set when the 40-byte position
// record follows and bit 29 when the touch word does; the touch word (2 bytes) when bit 29 is set;
// the position record when bit 31 is set. Files before 1.6.7.11 stop after the line shape.
#include <windows.h>
#include <functional>
#include "base/znocopy.h"
#include "document/shapes/esshapeline.h"
#include "document/text/estextholder.h"

class esRole;
class esDtImg;
class esPara;
class esSegRect;
class esStyleSheet;
struct tag_HOLDERPOSITION;
// The flags of a holder that carries content.
const DWORD ES_HOLDER_FLAGS = 0x04001007;
// Undo of the hold word (through Undo) and of the position record (data, 40 bytes).
const WORD ES_UNDO_HOLD_TYPE = 1329;
const WORD ES_UNDO_HOLD_POSITION = 1330;
// Undo of a replaced segment (its stored record, type code first) and of the touch word.
const WORD ES_UNDO_HOLD_SEGMENT = 1331;
const WORD ES_UNDO_HOLD_TOUCH = 2052;
// The property group of the touch word; its items are 2049 to 2057.
const WORD ES_PROP_HOLD_TOUCH = 2048;
// Markers of the hold word.
const DWORD ES_HOLD_FOREGROUND = 0x80000000;
const DWORD ES_HOLD_PLACED = 0x40000000;

class esShapeHolder : public esShapeLine, public esTextHolder
{
public:
    // Type code 0x3908, flags 0x04001007, no segment.
    esShapeHolder();
    // The holder segment of the kind at the point: formula box, text box, table (0xA001),
    // placeholders (0xA008, 0xAFFF), video (touch word 0x5000), sound and photo frame. Kinds
    // that draw no outline (all but sound and photo) get pen colour 0. Another kind makes a
    // holder without a segment.
    esShapeHolder(zPoint p, WORD kind);
    // Over the rectangle: 0xAFFF a placeholder of the hold type, 0xA030 a video without a file
    // (touch word 0x5000), both pen colour 0; 0xA040 a sound, 0xA100 a photo frame; other
    // kinds no segment and hold type 0.
    esShapeHolder(WORD kind, WORD holdType, const RECT* r);
    // Takes seg over; pen colour 0xFF01.
    explicit esShapeHolder(esSegRect* seg);
    // A picture of the sheet's image list (by index) framed by the rectangle (null: its own
    // logical size at the origin), cropped by crop (see esSegImage; null: uncropped). Pen colour
    // 0; without such an entry the holder has no segment.
    esShapeHolder(WORD image, esStyleSheet* sheet, const RECT* frame, const RECT* crop);
    // Frees the position record; the base deletes the segment.
    ~esShapeHolder() override;
    Z_NO_COPY(esShapeHolder);

    static const WCHAR classid_esShapeHolder[];
    static const WCHAR* ID() { return classid_esShapeHolder; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;

    // 1329 exchanges the hold word; other codes go to the line shape (1293 the flags).
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // 1330: the recorded 40 bytes become the position record, the present one the redo data.
    // 1331: the recorded segment (a holder kind through the factory; any other code raises the
    // memory exception before anything changes) replaces the present one, whose record is the
    // redo data. 2052: the recorded touch word and the present one swap.
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // And, from another holder, the hold word, the touch word and a copy of its record.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // And equal hold words and position records (both absent or the same bytes).
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // A segment that is not the empty placeholder.
    int IsControllable() override;
    // After interactive creation, for a table holder: no outline, the table's lines solid, and
    // the tool its text continues with (the table pencil for a single cell, else 0). 0 for
    // other holders.
    int InitTextObj();
    static constexpr int kTablePencilTool = 637;
    // The text a formula box or a text box (placeholders too) holds; null for other kinds.
    esTextObj* GetTextObj() const override;
    esTextObj* GetHeldText() const override { return GetTextObj(); }
    // Nothing for a placeholder or without a segment; else the line shape's subject.
    elfSubject* Load(elfPage* page, elfSubject* parent) override;
    // The line shape's items, then (unless flags bit 0x200) the touch word as group 2048.
    void LoadProp(esPropManager* manager, DWORD flags) override;
    // Modified touch items go back into their bits (hidden-until-touched only while movable);
    // a changed word records the old one (2052) in the open history.
    void SaveProp(esPropManager* manager, DWORD flags) override;

    // ------------------------------------------------ conversions (in the open undo history)
    // A video of the file over the holder; nothing for a null name.
    void ConvertToVideo(const WCHAR* file);
    // A picture of the image, listed in the sheet first; 0 and nothing for null data or sheet.
    int ConvertToImage(esDtImg* image, esStyleSheet* sheet);
    // A table of the size (columns in bits 16-23, rows in bits 0-15) over the old bounds; 0 and
    // nothing without a sheet.
    int ConvertToTable(DWORD size, esStyleSheet* sheet);
    // The present segment's record (new C heap block, size in size; null without a segment)
    // and the segment itself goes; seg (may be null) becomes the holder's.
    BYTE* ResetSegObj(esSeg* seg, int& size);
    // The kinds a holder's segment may be.
    static int IsHolderKind(WORD code);

    DWORD GetFlags() const { return m_dwFlags; }
    // Records the old word under 0x050D while a history is given; 1 when it changed.
    int SetFlags(DWORD flags, esUndo* undo);
    // The paragraphs of the held text box (a table's come with the table segment); 1 when the
    // function stopped the walk.
    int EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags);
    // Takes the segment over (the shape becomes its parent); the previous one is deleted.
    void SetSeg(esSeg* seg);

    // The hold word as stored, markers included.
    DWORD GetHoldWord() const { return m_dwHoldType; }
    // The hold type without the four marker bits.
    DWORD GetHoldType() const { return m_dwHoldType & 0x0FFFFFFF; }
    // Sets the word; with a history the old one is recorded (1329) when it changed.
    void SetHoldWord(DWORD word, esUndo* undo);
    WORD GetTouchProp() const { return m_wTouchProp; }
    void SetTouchProp(WORD prop) { m_wTouchProp = prop; }
    // The position record, owned; null without one.
    const tag_HOLDERPOSITION* GetHoldPos() const { return m_pHoldPos; }

    // A new holder for a page from this layout placeholder: same pen, flags 0x1000, the hold word
    // with bit 31, the placeholder segment's foreground copy and its position record. Null unless
    // the segment is an empty placeholder. The caller owns the result.
    esShapeHolder* CreateForeHolder(esStyleSheet* sheet);
    // Takes place and format from the layout placeholder, inside the open undo history only and
    // when the layout's hold type has a bit of 0x3F0F.
    void ResetPlace(esShapeHolder* layout);
    // Makes a placeholder fit for a page it was pasted onto: 1 when it may stay (a background
    // page keeps placeholders, a converted placeholder is an ordinary holder), 0 when not.
    int NormalObject(int onBackground);

    // The animation role of the shape (esshapeholder_role.cpp): 0 when it has one already; with
    // a name a new shape role of that name in the sheet's role list, answering the type code;
    // without a name nothing changes and the answer is the kind the role would take: the type
    // code of the segment's text object (a formula box, a text box), else 0x330F.
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);
    // The shape plays the role of the formula box it holds.
    int SetHeldRole(esStyleSheet* sheet, const WCHAR* name, WORD& answer) override
    {
        answer = SetRole(sheet, name);
        return 1;
    }

protected:
    // Nothing without a segment; the segment draws itself (a placeholder its prompt frame).
    void Render(esRender* render) override;

private:
    // Replaces the position record (null frees it).
    void TakeHoldPos(tag_HOLDERPOSITION* pos);
    // The conversions' common steps: the flags, the old place, the swap recorded as 1331.
    void InstallConverted(esSeg* seg);
    void* UndataSegment(void* data, int& size);

    DWORD m_dwHoldType = 0;
    WORD m_wTouchProp = 0;
    tag_HOLDERPOSITION* m_pHoldPos = nullptr;
};
