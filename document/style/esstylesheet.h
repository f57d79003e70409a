#pragma once
// The style sheet of a document: the store of every style its objects name by 16-bit index, one
// indexed list per style kind, so that identical styles are stored once per document. It also
// holds the exam and note styles, the role settings, the link to its document, the clone mode
// that is on while objects are copied, and the serialization pass: the mode and version every
// reader and writer of the document consults between BeginSerilize and EndSerilize.
//
// The font sheet is the sheet's first part, so that a pointer to the sheet also addresses the
// fonts; the other lists follow as members, in the order of their section bits' table. Lists
// only grow while the sheet lives: styles nothing uses disappear by not being written.
//
// Copying styles between sheets goes through the Convert*Index operations: each clones the
// source style, converts the indexes the clone holds and hands it to this sheet's list, which
// answers the index of an equal style or of the clone added. They never hand 0xFFFF to a caller
// as a style: a full list gives 0, except the edge list, where 0xFFFF means "no edge".
//
// The sheet's own stream carries its section flags (written twice) and then one section per
// style list and per sheet member that the flags select; streams before the flag words imply
// them, and the oldest ones have a fixed order of their own. A writer marks the styles its
// objects use between BeginSerilize and Serialize, and only marked styles are written. The
// stream is outside input when read: a section whose reader this program lacks is refused as
// damage (the memory exception), never skipped or read wrongly.
//
// Paragraph-style files carry the magic "VarniParaSyles", the version and a sheet stream of the
// paragraph templates, the automatic headings and the styles they use.
#include <windows.h>
#include <functional>
#include "document/style/esfontsheet.h"
#include "document/style/esimagesheet.h"
#include "document/style/esquesstyle.h"
#include "document/style/esautoheadlist.h"
#include "document/style/esparatmpl.h"
#include "document/style/esserialidmap.h"
#include "document/style/esstylelists.h"

class zArchive;
class esBaseDoc;
class esGlobalSheet;
class esBlankList;
class esPara;
class esParaModel;
class esParaLine;
class esTable;
class esParaModelBox;
class ESCOMPOS;
class esBultStyle;
class esParaStyle;
class esObject;
class esUndo;
template <class K, class V> class zTypedMap;
typedef zTypedMap<unsigned short, unsigned short> zMapWordToWord;

// The serialization modes: 0 none, 1 writing a data copy, 2 reading one, 3 writing a document
// file, 4 reading one, 5 writing exam item data, 6 reading it.
typedef int enmSMode;

class esStyleSheet : public esFontSheet
{
public:
    // The document is borrowed (it owns the sheet) and may be null: the global sheet and
    // preview sheets have none, and take no automatic headings.
    explicit esStyleSheet(esBaseDoc* doc);
    // A deep copy (document/doc/esstylesheet_copy.cpp): the parts in the order of the
    // composition, each list holding copies of its own of src's styles at their indexes (so an
    // index any object of src keeps names an equal style here), format pages under the copies
    // of their masters, questions and roles bound to no object; the single styles, templates,
    // headings, ID map and state words copied, the borrowed document and models shared, the
    // scratch model not. The copy owns all it holds, so either sheet may go first. src is
    // copied at rest: its pages are written as outside a pass.
    esStyleSheet(const esStyleSheet& src);
    // The same into this sheet, which keeps nothing of its own but its scratch model. Each part
    // is replaced whole or, when making its copies fails, left as it was.
    esStyleSheet& operator=(const esStyleSheet& src);
    ~esStyleSheet() override;

    esBaseDoc* GetEpDocument() const { return m_pDocument; }
    esQuesStyle* GetExamStyle() { return &m_examStyle; }
    // Choice paragraphs (esstylesheet_choice.cpp), in tenths of the exam font's height: the gap
    // a choice cell keeps before the next column, and how far the last cell of a choice line
    // may reach into its last column.
    int GetChoiceMinOffset();
    int GetChoiceLineRightSpace();
    esNoteStyle* GetNoteStyle() { return &m_noteStyle; }
    esRoleList* GetRoleList() { return &m_roleList; }
    // The paragraph models new paragraphs follow (a title's follower nature); borrowed from
    // their owner, null while there are none.
    esParaModelBox* GetParaModels() const { return m_pParaModels; }
    void SetParaModels(esParaModelBox* models) { m_pParaModels = models; }
    // The model similar to the composition, or null.
    esParaModel* FindModel(const ESCOMPOS& compos) const;
    // The formatting a paragraph made for a new cell of the table takes: in a page table the
    // model of a plain paragraph (without breaks), else 10.5 pt text in format 0's faces, aligned
    // 1, with the leading and spacing of the table's kind (esmaintable_default.cpp).
    void MakeDefault(esPara* para, esTable* table);
    // The body size of exam text, in 1/100 point.
    int GetDefaultExamFontheight() const { return 1050; }
    WORD GetSheetFlags() const { return m_wFlags; }
    // Bit 0: automatic headings are applied.
    void SetSheetFlags(WORD flags) { m_wFlags = flags; }
    WORD GetLoadFixFlags() const { return m_wLoadFix; }
    void SetLoadFixFlags(WORD flags) { m_wLoadFix = flags; }
    // The 32 hidden-paragraph mask bytes.
    BYTE* GetHiddens() { return m_byHiddens; }
    // The mask byte of a paragraph kind: its genre in the base row, + 8 for position class 3,
    // + 16 for class 4.
    static UINT GetHiddenIndex(const ESCOMPOS& compos);
    // The same rule on the fields themselves.
    static UINT get_hide_index(int genre, int positionClass);
    // 0 when the nature is not shown (GetVisualState) or the level bit of the kind's mask byte
    // hides paragraphs of that composition.
    int IsVisable(const ESCOMPOS& compos) const;
    // 2 when the nature is hidden or the kind's mask byte hides the composition's level; else the
    // nature's state (1 shielded: laid out but covered, 0 shown).
    UINT IsHidden(const ESCOMPOS& compos) const;
    // The exam style's display switch of answers (9), analyses (10) and blanks (11): 0 shown, 1
    // shielded, 2 hidden (hidden wins when both are set); 0 for other natures
    // (esexamstate.cpp).
    int GetVisualState(int nature) const;
    // 0 when answers are not shown, else IsVisable.
    int IsAnswerVisable(const ESCOMPOS& compos) const;
    // The levels of a paragraph kind's mask byte (genre, position class as GetHiddenIndex reads
    // them): HidePara adds them, 0 when all were set already; ShowPara removes them, 0 when none
    // was set; 1 otherwise (esexamstate.cpp).
    int HidePara(int genre, int positionClass, BYTE levels);
    int ShowPara(int genre, int positionClass, BYTE levels);
    // As HidePara on mask byte index itself; 0 when every level was set already or there is no
    // such byte.
    int HideParaForIndex(int index, BYTE levels);
    // Every mask byte cleared and the six display switches off; the embedded-answer switch stays.
    void ShowAllPara();
    // 0x200 when answers are not shown (shielded or hidden), 0x400 analyses, 0x800 blanks.
    DWORD GetHiddenState() const;
    // 1 when the nature's display state is not 0.
    int IsInvisiable(UINT nature) const;
    // 1 when any of the six display switches is set.
    int IsInvisiableMode() const;
    // The hidden state into 33 bytes (the caller clears byte 32): bits 0-2 of out[32] for hidden
    // answers, analyses and blanks; the 32 masks into out[0..31] only when anything is hidden.
    // 1 when anything is hidden, else 0.
    int GetHiddens(BYTE* out) const;
    // sel is GetHiddens's layout holding what stays hidden: each mask keeps only sel's bits and
    // a nature whose bit of sel[32] is clear is shown again with its three mask bytes. Afterwards
    // sel[0..31] holds the levels that became visible; 1 when anything changed.
    int RemoveHiddens(BYTE* sel);
    // Appends the labels of the chosen choices (bit i for choice i) to text, commas between
    // them when the exam style separates labels; text is not cleared first.
    void BuilderAnswer(DWORD choices, zwstr& text);
    // Answers embedded in text are hidden (bit 31 of the first display word).
    int IsHideEmbdedAnswer() const;
    // Sets or clears that switch; the previous state.
    int HideEmbdedAnswer(int hide);
    short GetDocValue(int i) const { return m_nDocValues[i & 1]; }
    void SetDocValue(int i, short value) { m_nDocValues[i & 1] = value; }
    const esSerialIdMap& GetSerialIdMap() const { return m_idMap; }
    esSerialIdMap& GetSerialIdMap() { return m_idMap; }

    // Switches clone mode and returns the previous mode. Switching it on ends any pass: every
    // use buffer and the ID map are emptied and the version returns to the current one.
    int SetAsCloneMode(int mode);
    int IsCloneMode() const { return m_nCloneMode; }
    // Copies src's exam style, its fonts converted into this sheet.
    void CopyExamStyleFrom(const esStyleSheet* src);

    // 0 in clone mode or while a pass is running; else enters the mode for data of version:
    // writing sizes every list's use buffer for marks, reading empties them.
    int BeginSerilize(enmSMode mode, DWORD version);
    // Ends the pass: use buffers freed, old exam marks of bullets turned into exam heads when
    // the read noted them, the version back to the current one.
    void EndSerilize();
    enmSMode GetSerialMode() const { return m_nSerialMode; }
    int IsLocked() const { return m_nSerialMode != 0; }
    int IsWriteMode() const { return (m_nSerialMode & 1) ? 1 : 0; }
    int IsReadMode() const { return m_nSerialMode != 0 && !(m_nSerialMode & 1); }
    int IsCopyMode() const { return m_nSerialMode == 1 || m_nSerialMode == 2; }
    int IsFileMode() const { return m_nSerialMode == 3 || m_nSerialMode == 4; }
    int IsExamMode() const { return m_nSerialMode == 5 || m_nSerialMode == 6; }
    // The version being read or written; the current one outside a pass.
    DWORD version() const { return m_dwVersion; }
    // The version of a null sheet is the current one.
    static DWORD version(const esStyleSheet* sheet) { return sheet ? sheet->m_dwVersion : kCurrentVersion; }
    // Written content that an older reader would misread asks for at least this version.
    void RaiseVersion(DWORD atLeast)
    {
        if (m_dwVersion < atLeast) m_dwVersion = atLeast;
    }
    // A colour read from data of the pass's version, in today's form: colours of versions after
    // 1.7.3.16 are kept; older ones lose codes that name no colour (they read as 0), and before
    // 1.6.7.11 the old colour codes are converted first (flags as esSetting::ToEpColor takes them).
    DWORD ToEpColor(DWORD colour, WORD flags) const;
    // A null sheet reads the current version: the colour is kept.
    static DWORD ToEpColor(const esStyleSheet* sheet, DWORD colour, WORD flags)
    {
        return sheet ? sheet->ToEpColor(colour, flags) : colour;
    }

    // Writes the section flags (twice) and the sections the allow mask and the content select;
    // reading takes the stored flags (equal twice, else the memory exception) and the sections
    // they name, or the old layout, by the pass's version.
    void Serialize(zArchive& ar, DWORD allow);
    // The font section alone, as the font list writes it.
    using esFontSheet::Serialize;
    // Marks the styles the sheet's own members use: 0x10000000 the exam style, 0x20000000 the
    // paragraph templates, 0x80000000 the automatic headings.
    void CollectDocStyles(DWORD which);
    // The sections of the stream being read or written (after Serialize), 0 outside a pass.
    DWORD GetSectionFlags() const { return m_dwSFlags; }

    // The paragraph-style file: written beside path and renamed over it; 1 on success, 0 in
    // clone mode or on failure, the target then untouched.
    int SaveParaStylesToFile(const WCHAR* path);
    // Reads the file into a scratch sheet and takes its styles over only when all of it was
    // read; 1 on success, else 0 with this sheet unchanged and unlocked.
    int LoadParaStylesFromFile(const WCHAR* path);

    // ------------------------------------------------ index conversion from another sheet
    // Each answers the index in this sheet of a style equal to style index of src (style 0 of
    // src for an index outside its list; 0 when src's list is empty or this list is full).
    WORD ConvertFontIndex(WORD index, const esStyleSheet* src);
    WORD ConvertTabIndex(WORD index, const esStyleSheet* src);
    WORD ConvertIndentIndex(WORD index, const esStyleSheet* src);
    WORD ConvertBulletIndex(WORD index, const esStyleSheet* src);
    // 0xFFFF (no edge) stays 0xFFFF, and so does a full edge list.
    WORD ConvertEdgeIndex(WORD index, const esStyleSheet* src);
    WORD ConvertDropcapIndex(WORD index, const esStyleSheet* src);
    WORD ConvertBlockIndex(WORD index, const esStyleSheet* src);
    WORD ConvertColorSchemeIndex(WORD index, const esStyleSheet* src);
    // Within one sheet these five answer the index itself.
    WORD ConvertImageIndex(WORD index, const esStyleSheet* src);
    WORD ConvertStringIndex(WORD index, const esStyleSheet* src);
    WORD ConvertBoxIndex(WORD index, const esStyleSheet* src);
    WORD ConvertCellIndex(WORD index, const esStyleSheet* src);
    WORD ConvertDimeIndex(WORD index, const esStyleSheet* src);
    // Converts the style's indent, tab, bullet, drop-cap, block and auto-heading indexes, lets
    // adjust change the clone, then indexes it here.
    WORD ConvertParaIndex(WORD index, const esStyleSheet* src, const std::function<void(esParaStyle*)>& adjust);

    // The program-wide default style sheet (the global sheet's), null until it is made.
    static esStyleSheet* GetGlobalStyleSheet();
    static esGlobalSheet* GetGlobalSheet();
    // Makes the global sheet's defaults; the program calls it once at start-up.
    static void InitGlobalSheet();
    // Writes the global sheet's defaults file: 1, or 0 when there is nothing to write or the
    // write failed (the old file then stays whole).
    static int SaveDefaultStyles();
    // The program-wide answer-space schemes (the global sheet's).
    static esBlankList* GetBlanks();

    // Takes defaults from src: colour scheme 0 always; then by flags 0x10 the font settings,
    // 0x4 the exam style (its hide switches cleared), 0x1 the paragraph templates, 0x2 the role
    // list and 0x8 the automatic headings, each of the last three only where this sheet has
    // none. Nothing happens when src is null or this sheet.
    void LoadStyleForm(const esStyleSheet* src, DWORD flags);
    // LoadStyleForm from the global default sheet, when it exists (new documents pass 0x1F).
    void LoadDefault(DWORD flags);
    // This sheet's exam style becomes the default one and the defaults file is written: 1, or 0
    // without a global default sheet or when the write failed.
    int SaveAsDefaultExamStyles();

    // Set while a file is read with the correction switch held down.
    static int m_bCorrectMode;
    static const DWORD kCurrentVersion = 0x02000837;

    // The parts of the sheet are declared in the order of its composition, which is also the
    // order they are made and copied in (and, reversed, destroyed): the fonts (the base), the
    // lists in the order of their section bits' table, the ID map, the version and state words,
    // the exam and note styles, the role settings, templates, automatic headings, the further
    // state, the document, the document values, the hidden masks, the modes and the models.
    esBrushSheet m_brushSheet;
    esColorSheet m_colorSheet;
    esBoxSheet m_boxSheet;
    esEdgeSheet m_edgeSheet;
    esCellSheet m_cellSheet;
    esUIndentInfo m_indentSheet;
    esTabSheet m_tabSheet;
    esBulletSheet m_bulletSheet;
    esBlockSheet m_blockSheet;
    esDropcapSheet m_dropcapSheet;
    esParaStyleSheet m_paraSheet;
    esDimationSheet m_dimenSheet;
    esImageSheet m_imageSheet;
    esRoleSheet m_roleSheet;
    esMstPageSheet m_mstPageSheet;
    esFmtPageSheet m_fmtPageSheet;
    esStringSheet m_stringSheet;
    esQuesSheet m_quesSheet;

    esImageSheet* GetImageSheet() { return &m_imageSheet; }

    // ------------------------------------------------ automatic headings (esstylesheet_autohead.cpp)
    // The bullet index the table gives the composition's feature word; 0 without an entry.
    WORD GetAutoHead(const ESCOMPOS& compos) const;
    // The bullet style of the feature's entry; null without one.
    esBultStyle* FindAutoHeader(WORD feature) const;
    // The bullet style of the composition's entry, only while the sheet applies automatic
    // headings (flag bit 0) and apply is non-zero; else null (esstylesheet_heads.cpp).
    esBultStyle* GetAutoHeader(const ESCOMPOS& compos, int apply) const;
    // The font the installed map gives a question head's tag of this feature word; null without
    // a map or an entry. The map is borrowed from whoever installs it (null: none).
    esFont* GetTagFont(WORD tag);
    static void SetTagFontMap(zMapWordToWord* map) { m_pTagFonts = map; }
    static zMapWordToWord* m_pTagFonts;
    // 0 when the entry already maps feature to bullet; else it does and the result is 1. With a
    // document and a history the change is recorded (1025 added, 1027 changed).
    int SetAutoHead(WORD feature, WORD bullet, esUndo* undo);
    // 0 unless the entry maps feature to bullet; else it goes (1026 recorded) and the result is 1.
    int RemoveAutoHeader(WORD feature, WORD bullet, esUndo* undo);
    // Undoes a recorded change (data: feature, bullet index) and answers the code of the
    // reverse record, data made to fit it.
    WORD UndataForAutoHead(WORD code, WORD* data);
    void EnumAuotHeader(const std::function<void(WORD feature, WORD bullet)>& fn) const { m_autoHeads.Enum(fn); }
    // How alike the bullets of paragraph styles a and b are: 1024 for the same style or the
    // same bullet, else the bullet styles' CompStyle; 0 when a style or a bullet is missing
    // (esstylesheet_bullets.cpp).
    int CompBullet(WORD a, WORD b) const;
    // The bullet index a paragraph style keeps (own) when it adopts the bullet from under the
    // learning flags: own unless bit 4 or 8 asks for from, which bit 8 restarts at 0 and bit 4
    // continues at own's start; an automatic from is dropped under 0x300.
    WORD LearnBullet(WORD from, WORD own, WORD flags);
    // The string number of the name of a paragraph kind; 0 for kinds without one.
    static UINT GetParaName(const ESCOMPOS& compos);
    // The paragraph label of composition c in font, put into the bullet list; 0 when none.
    WORD MakeDefaultHead(const ESCOMPOS& c, WORD font);
    // The paragraph-label heading of the template that fits c best above grade (the label of
    // the first template of the best fit); bullet when none beats it.
    WORD FindSimilaHead(WORD bullet, const ESCOMPOS& c, WORD grade) const;

    // ------------------------------------------------ paragraph models (document/para/esstylesheet_models.cpp)
    // Every model operation answers the sheet's one scratch model: it stays valid until the next
    // model operation on this sheet, so callers copy what they need from it.
    // The model of the template that fits (c, style) best with a grade above minGrade; null when
    // none does or it is not selected for select.
    const esParaModel* FindModel(const ESCOMPOS& c, const esParaStyle* style, WORD minGrade, WORD select);
    // The model for a paragraph that gets composition c: a template's adapted to it, else line's
    // formatting adapted, else the default one. Bit 0 of flags leaves the templates out; the
    // other bits are the lowest template grade taken.
    const esParaModel* GetModel(const ESCOMPOS& c, const esParaStyle* style, const esParaLine* line, WORD flags);
    // The model the templates give a paragraph as it is; with select 0, when no template fits,
    // the default one (none for special paragraphs), its flag word 6.
    const esParaModel* GetModel(const esPara* para, WORD select);
    // Gives style the default indent and alignment of composition c.
    void MakeDefaultIndent(esParaStyle* style, const ESCOMPOS& c);
    // The exam editing set in place of the templates and automatic headings: a question head of
    // the paragraph style paraStyle in font, the five exam kinds after it, and the headings of
    // question heads, answers (red) and analyses (blue). Nothing but the emptying when that
    // style heads no question. No undo.
    void SetAsExamUITemplates(WORD font, WORD paraStyle);

    // ------------------------------------------------ templates from files, level and bullet models
    // (document/style/esstylesheet_filetmpls.cpp, document/para/esstylesheet_defaultmodels.cpp)
    // from's templates and automatic headings in place of these, their styles, fonts and
    // bullets taken into this sheet: a paragraph-style file read into a scratch sheet.
    void TakeFileTemplates(const esStyleSheet& from);
    // The line's formatting in the scratch model.
    const esParaModel* ToModel(const esParaLine* line);
    // The model for a paragraph moved by delta levels: a level template's, else the default one
    // in font (0xFFFF keeps it) with style's indent shifted; null without style or model.
    const esParaModel* GetLevelModel(int delta, const esParaStyle* style, const ESCOMPOS& c, WORD font);
    // The model for a paragraph whose bullet kind became c's: the first template of that bullet
    // adapted to line's style, else line's formatting with the kind's default bullet.
    const esParaModel* GetBulletModel(const ESCOMPOS& c, const esParaLine* line);
    // fn with the default model of each built-in kind: body and the five titles, then the three
    // question heads.
    void EnumDefaultParaModels(const std::function<void(const esParaModel*)>& fn);
    // The templates made again from the built-in kinds' default models. No undo.
    void LoadAsDefaultParaTemples();
    // The eleven template models sheets from 1.9.3.38 to 1.9.7.42 kept in their document style
    // block, appended as templates once all are read (document/para/esparatmpl_history.cpp).
    void ReadHistoryModels(zArchive& ar);

protected:
    // The formatting of line adapted to composition c and style: titles and question heads of
    // the line's genre keep it but for level, exam head and numbering start; other kinds get
    // the style with the line's spacings, font, bullet and indent as the kinds allow.
    const esParaModel* MakeSimilarModel(const ESCOMPOS& c, const esParaStyle* style, const esParaLine* line);
    // The default formatting of composition c: font size by genre, default bullet and indent.
    const esParaModel* MakeDefaultModel(const ESCOMPOS& c, const esParaStyle* style);
    // A new bullet style (outside the bullet list) for the request (0 none, 1 symbol, 2
    // numbering, 3 multi-level, 4 paragraph label, 8 the kind's default) and composition; null
    // for none (esstylesheet_bullets.cpp).
    esBultStyle* MakeDefaultBullet(int request, const ESCOMPOS& c, WORD font);
    // The scratch model, made on first use.
    esParaModel* GetScratchModel();

    // Sizes or empties every list's use buffer.
    void CreateBuffers();
    void ClearBuffers();
    // The flags of the sections to write under allow, and of those to read of stored.
    void SetStoreSFlags(DWORD allow);
    void SetLoadingSFlags(DWORD stored);
    // Marks the styles that marked styles refer to.
    void SupplementCollectStyles();
    // The exam style and the two document values; own 0 reads the exam style into a scratch.
    void SerializeDocumentStyle(zArchive& ar, int own);

private:
    // The 19 lists with their section bits.
    template <class Fn> void ForEachList(Fn fn);
    void SerializeSections(zArchive& ar);
    void SerializeOldLayout(zArchive& ar);
    // The copy of every part but the font list's base (esstylesheet_copy.cpp).
    void CopyPartsFrom(const esStyleSheet& src);

    esSerialIdMap m_idMap;
    DWORD m_dwVersion;
    WORD m_wFlags;
    WORD m_wLoadFix;
    esQuesStyle m_examStyle;
    esNoteStyle m_noteStyle;
    esRoleList m_roleList;

public:
    esParaTmplList m_paraTmpls;
    esAutoHeadList m_autoHeads;
    // Where the last in-text canvas anchor was placed: its column (-1 none), point and anchor
    // (borrowed). Written by the anchor's placement code.
    int m_nAnchorColumn = 0;
    int m_nAnchorX = 0;
    int m_nAnchorY = 0;
    void* m_pAnchor = nullptr;

private:
    // The scratch model, owned; held by its base so that this floor needs no paragraph type.
    esObject* m_pScratchModel = nullptr;
    // Borrowed; null for the global and preview sheets.
    esBaseDoc* m_pDocument;
    short m_nDocValues[2];
    BYTE m_byHiddens[32];
    int m_nCloneMode;
    enmSMode m_nSerialMode;
    DWORD m_dwSFlags;
    // Borrowed.
    esParaModelBox* m_pParaModels = nullptr;
};
