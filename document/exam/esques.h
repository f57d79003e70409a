#pragma once
// A question record of an exam: the per-question settings that the first paragraph of a
// question links to and that the style sheet's question list keeps by index (mainly the answer
// space left after the question). Questions are never merged by equality: the list finds a
// question only by identity.
#include <windows.h>
#include <cstring>
#include "base/znocopy.h"
#include "document/core/esobject.h"

class esPara;
class esStyleSheet;
class esBlankScheme;
class esPropManager;
class zArchive;

// The question's flag bits.
enum : WORD
{
    // Shares the page's surplus space; read as the role's "invisible" bit is.
    ES_QUES_SHARE_SURPLUS = 0x1,
    // The answer space may run across pages; read as the role's "locked" bit is.
    ES_QUES_ACROSS_PAGES = 0x2,
    // The answer space's height includes the question itself.
    ES_QUES_WITH_QUESTION = 0x4,
    // Taken from a scheme together with the three above.
    ES_QUES_SCHEME_BIT = 0x8,
};

class esQues : public esObject
{
public:
    // Undo codes: the three property words, the attribute block and a scheme applied.
    enum : WORD
    {
        kUndoBestHeight = 22785,
        kUndoMinHeight = 22786,
        kUndoFlags = 22787,
        kUndoAttributes = 23039,
        kUndoScheme = 0x4101,
    };
    // The property group and its items.
    enum : WORD
    {
        kPropGroup = 0x5900,
        kPropBestHeight = 22785,
        kPropMinHeight = 22786,
        kPropWithQuestion = 22788,
        kPropSharesSurplus = 22789,
        kPropAcrossPages = 22790,
    };

    esQues() = default;
    Z_NO_COPY(esQues);

    // A heap copy of the question's settings (attributes, flags, spare word, both heights),
    // bound to no paragraph, outside any list, its answer summary to be computed.
    esQues* Clone() const
    {
        esQues* copy = new esQues();
        copy->TakeSettings(*this);
        return copy;
    }
    // The other question's settings (attributes, flags, spare word, both heights) become this
    // one's; its paragraph, index and answer summary stay its own, the summary to be computed.
    void TakeSettings(const esQues& other)
    {
        if (&other == this) return;
        m_wFlags = other.m_wFlags;
        m_wSpare = other.m_wSpare;
        m_wBlank = other.m_wBlank;
        m_wBlankMin = other.m_wBlankMin;
        memcpy(m_byAttrs, other.m_byAttrs, sizeof(m_byAttrs));
        SetModified();
    }
    esPara* GetOwner() const { return m_pOwner; }
    // Marks the answer summary for computing again.
    void SetModified() { m_wSummary |= 0x8000; }
    WORD GetState() const { return m_wSummary; }
    // The paragraph is borrowed: it owns the link, not the record. Binding makes it the
    // question's parent, so changes mark the paragraph for layout (espara_ques.cpp).
    int IsBoundTo(const esPara* para) const { return para && para == m_pOwner; }
    void Bind(esPara* para);
    void Unbind(const esPara* para);

    // Own index in the question list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

    // The answer space after the question's text, in hundredths of a line: the best height and
    // the least that must stand together.
    int GetBlankPercent() const { return m_wBlank; }
    int GetBlankMinPercent() const { return m_wBlankMin; }
    int IsTextInBlank() const { return (m_wFlags & ES_QUES_WITH_QUESTION) ? 1 : 0; }
    // Bits 0 and 1, tested as a role's are.
    int IsInvisable() const { return (m_wFlags & 0x1) ? 1 : 0; }
    int IsLocked() const { return (m_wFlags & 0x2) ? 1 : 0; }

    // What the question's paragraphs hold (espara_ques.cpp): 0x80 << t for each choice box of
    // box type t in a question paragraph, 0x800 a fill-in box, 0x3000 a further counted
    // element, 0x8000 a choice paragraph, 0x4000 none of these. Kept until marked; with
    // recompute 0 the kept value is answered as it is.
    WORD GetAnswerTypes(int recompute);
    // Takes the scheme's options (low four bits) and heights, under undo 0x4101 when a history
    // is open, and marks the question's answer-space paragraphs for layout; always 0.
    int ApplyBlankScheme(const esBlankScheme* scheme);

    void LoadProp(esPropManager* bag, DWORD flags) override;
    void SaveProp(esPropManager* bag, DWORD flags) override;
    void* Undata(WORD& code, void* data, int& size) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void LoadProp(esPropManager* bag) { LoadProp(bag, 0); }
    void SaveProp(esPropManager* bag) { SaveProp(bag, 0); }

    WORD m_wFlags = 0;
    // Copied with the question, not stored.
    WORD m_wSpare = 0;
    WORD m_wBlank = 100;
    WORD m_wBlankMin = 100;
    // Stored, copied and restored as a whole.
    BYTE m_byAttrs[16] = {0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0};

    // The stored record (esques.cpp): the index, a presence byte (bit 0 flags, bit 1 the best
    // height, bit 2 the minimum height), the attribute block, then the present fields. From
    // sheet version 0x02000836 on a field is written only when it differs from its initial value
    // (flags 0, heights 100), before never; reading takes those values for fields left out. A
    // record cut short raises the memory exception with the question unchanged.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

private:
    // The walk over the question's paragraphs lives with the paragraphs (espara_ques.cpp).
    void MarkAnswerSpaces();

    WORD m_wSummary = 0x8000;
    esPara* m_pOwner = nullptr;
};

// A paragraph's question link of the older stored forms, read while the paragraph is read
// (document/para/espara_ques.cpp). Without a sheet (undo snapshots) a WORD index of the open
// history's sheet; with one, from versions above 0x0109082A, a WORD index remapped through the
// question list (up to 0x0109092D an index with bit 15 is none); older sheets store nothing.
// Only a paragraph whose style heads a question gets one: the record of that index for it
// alone (esQuesSheet::GetSafeExam), a new one for none; the question it already owns when it
// is read a second time and finds none. Null otherwise, and without a sheet.
esQues* esReadParaExam(esPara* para, zArchive& ar, esStyleSheet* sheet);

