#pragma once
// Dimension styles: how a dimension or an engineering symbol draws its lines, places its text
// and ends its lines. One class chain, each class adding what richer segment kinds need:
// esDimenStyle (the line) > esDS_Txt (text placement and fit) > esDS_Single (the arrowhead) >
// esDS_Double (a second arrowhead) > esDS_HV (extension lines, for linear and angular
// dimensions). The kind byte says which segment class uses a style, and Create builds the class
// of a kind.
//
// Stored form: the kind byte, a 16-bit presence mask (0x8000 plus one bit per field away from its
// default), then only the marked fields, each class after its base. Every class reads only its
// own bits, so a mask written by a richer class reads into a poorer one without harm. A reader
// reads the kind first and creates the class itself (the dimension list of a style sheet and the
// style manager's entries do), then lets the style read the rest.
//
// Styles in a style sheet's list are shared by every segment that holds their index: they are
// never changed in place; a change clones the listed style and hands the clone to the list.
#include <windows.h>
#include "base/zstring.h"

class esDimManager;
class esPropManager;
class esPropGroup;
class esStyleSheet;
class zArchive;
class elfPage;
class elfSubject;

// The property group the style dialogs exchange dimension settings in.
const WORD ES_DIM_PROP_GROUP = 0x0700;

class esDimenStyle
{
public:
    esDimenStyle() = default;
    virtual ~esDimenStyle() = default;

    // Member by member, own index included.
    esDimenStyle(const esDimenStyle&) = default;
    esDimenStyle& operator=(const esDimenStyle&) = default;

    // A new style of the class that serves the kind, with the kind set; null for kinds without
    // a class (0, 5, 16 and above). The caller owns it.
    static esDimenStyle* Create(BYTE kind);
    // A new style equal to this one in every stored field, outside any list (own index 0xFFFF).
    esDimenStyle* Clone() const;

    // Writes back the modified items of group 0x700; nothing without that group.
    virtual void SaveProp(esPropManager* bag);
    // Adds the style's items to group 0x700 (made when missing).
    virtual void LoadProp(esPropManager* bag);
    // 1 when every stored field is equal; the own index and the arrow length are not compared.
    virtual int IsEqual(const esDimenStyle* other) const;
    // Copies this style's fields into target, of this class or a richer one (a poorer target
    // takes the fields it has).
    virtual void CopyTo(esDimenStyle* target) const;

    // Storing writes the kind byte, the mask and the fields; loading reads the mask and the
    // fields only (the reader has read the kind to make the class). A sheet (a document or the
    // style file; null for snapshots and copies in memory) converts old colours and widths.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    // Adds the pen of the dimension line (main not 0) or of the extension lines (main 0, on a
    // style with extension lines) to a scene subject: 0 and nothing added for colour 0.
    int LoadPen(elfPage* page, elfSubject* subject, int main) const;
    // The pen the render strokes with: the dimension line (which not 0) or the extension lines;
    // a style without extension lines answers its dimension line for both.
    DWORD GetPenColor(int which) const;
    WORD GetPenWidth(int which) const;

    // The text of a measured length in logical units: 400 units make one unit of the drawing;
    // mode 0 the whole units, any other mode with one decimal (truncated, sign dropped).
    static zwstr FormatString(int value, int mode);

    // The application's dimension style manager; borrowed, set by esDimManager::Init.
    static esDimManager* m_pBzManager;

    // Own index in the list that holds the style; 0xFFFF while in none. Not stored, compared
    // or copied by CopyTo.
    WORD m_wIndex = 0xFFFF;
    // The kind of segment the style serves.
    BYTE m_byType = 0;
    // The dimension line (also the label frame and a symbol's main strokes).
    DWORD m_crLine = 0xFF01;
    WORD m_wLineWidth = 40;
    // Dash code of the dimension line, 0 solid.
    BYTE m_byLineStyle = 0;

protected:
    // Storing: each class adds the bits of its fields away from their defaults to mask and asks
    // its base; the base writes the finished mask; then each class writes its marked fields.
    // Loading: the base reads the mask into mask, then each class reads its marked fields.
    virtual void SerializeSub(zArchive& ar, esStyleSheet* sheet, WORD& mask);
    // A new style of this class with its defaults (for Clone of a kind Create does not know).
    virtual esDimenStyle* NewOfClass() const { return new esDimenStyle; }
    // Which optional text items the kind publishes in the property bag.
    DWORD GetStyleMaskCode() const;
};

// Declares in a dimension style kind its property items and the comparison and copy of its
// own fields, each after its base's.
#define ES_DIMSTYLE_FIELD_OVERRIDES                                                                          \
    void SaveProp(esPropManager* bag) override;                                                              \
    void LoadProp(esPropManager* bag) override;                                                              \
    int IsEqual(const esDimenStyle* other) const override;                                                   \
    void CopyTo(esDimenStyle* target) const override
// Declares in a protected part of the kind CLASS a new style of its own class and its part of
// the stored record.
#define ES_DIMSTYLE_STORED_OVERRIDES(CLASS)                                                                  \
    esDimenStyle* NewOfClass() const override                                                                \
    {                                                                                                        \
        return new CLASS;                                                                                    \
    }                                                                                                        \
    void SerializeSub(zArchive& ar, esStyleSheet* sheet, WORD& mask) override

// Text placement, fit and hiding options, and the text's background.
class esDS_Txt : public esDimenStyle
{
public:
    ES_DIMSTYLE_FIELD_OVERRIDES;

    // Bits 0-3 horizontal placement, 4-5 vertical placement, 6-7 alignment, 8-11 hide extension
    // lines 1 and 2 and dimension lines 1 and 2, 12 a border, 16-18 what moves out when it does
    // not fit, 19 suppress arrows that do not fit, 20 text over the line, 21 a leader then.
    DWORD m_dwTextFlags = 0x280050;
    // 0: none.
    DWORD m_crTextBack = 0;

protected:
    ES_DIMSTYLE_STORED_OVERRIDES(esDS_Txt);
    // The text flags with the modified items of the group applied, as far as the kind publishes
    // them.
    DWORD ReadDWStyle(esPropGroup* group) const;
};

// One arrowhead.
class esDS_Single : public esDS_Txt
{
public:
    ES_DIMSTYLE_FIELD_OVERRIDES;

    // The line-cap code of the arrowhead: low byte the kind, high byte the size (the second
    // arrowhead shares the size).
    WORD m_wArrowInfo = 0x0301;
    // Arrow length for label placement: not stored, not compared, always 1200.
    WORD m_wArrowLen = 1200;

protected:
    ES_DIMSTYLE_STORED_OVERRIDES(esDS_Single);
};

// A second arrowhead, of its own kind.
class esDS_Double : public esDS_Single
{
public:
    ES_DIMSTYLE_FIELD_OVERRIDES;

    BYTE m_byArrow2 = 1;

protected:
    ES_DIMSTYLE_STORED_OVERRIDES(esDS_Double);
};

// Extension lines and stacked dimension lines, for linear and angular dimensions.
class esDS_HV : public esDS_Double
{
public:
    ES_DIMSTYLE_FIELD_OVERRIDES;

    DWORD m_crExtLine = 0xFF01;
    WORD m_wExtLineWidth = 40;
    // Between stacked dimension lines.
    WORD m_wBaseSpacing = 1600;
    // Gap between the measured point and its extension line.
    WORD m_wOriginOffset = 252;
    // How far extension lines run past the dimension line.
    WORD m_wExtBeyond = 500;
    BYTE m_byLeaderArrow = 0;

protected:
    ES_DIMSTYLE_STORED_OVERRIDES(esDS_HV);
};
