#pragma once
// Lines and boxes for the tests of positions, lines and boxes: a plain line (type 3), a box that
// makes plain lines or paragraphs by type code, an open undo history with an object table,
// builders of lines from ASCII text, and a text maker that records what is quoted into it.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace linetest
{
class PlainLine : public esTextLine
{
public:
    PlainLine() { m_wType = ES_TYPE_EQLINE; }
};

// Makes paragraphs for code 4 and plain lines for everything else.
class TestBox : public esLineBox
{
public:
    explicit TestBox(WORD type = ES_BOX_EQUATION) { m_wType = type; }
    esObject* CreateObject(WORD code) const override
    {
        if (code == ES_TYPE_PARA) return new esPara();
        return new PlainLine();
    }
};

inline void Fill(esTextLine& line, const std::u16string& text, WORD font = 7)
{
    line.InsertString(text.data(), (int)text.size(), font, -1);
}

// The paragraph made a part of the exam question ques: its nature, the exam bit, whether it is
// the question's head.
inline void MakeExamPart(esPara* para, esQues* ques, int nature, int head)
{
    ESCOMPOS c = para->GetCompos();
    c.set_nature(nature);
    c.set_exambit(1);
    c.set_examhead(head);
    para->SetCompos(c);
    para->BindQues(ques);
}

inline std::u16string Text(const esTextLine& line)
{
    std::u16string s;
    for (int i = 0; i < line.length(); i++) s += line.GetAt(i);
    return s;
}

// The text of each line of the box, in order; none for no box.
inline std::vector<std::u16string> LineTexts(const esLineBox* box)
{
    std::vector<std::u16string> out;
    for (esTextLine* line = box ? box->GetFirst() : nullptr; line; line = line->m_pNext)
        out.push_back(Text(*line));
    return out;
}

// A box of lines with the texts; paragraphs when para is set.
inline void Build(esLineBox& box, std::initializer_list<std::u16string> texts, bool para = false)
{
    for (const std::u16string& t : texts)
    {
        esTextLine* line = para ? static_cast<esTextLine*>(new esPara()) : new PlainLine();
        Fill(*line, t);
        box.Append(line);
    }
}

// Appends a paragraph in font 0 for each text; each also goes to paras when given.
template <class Texts>
void AppendParas(esLineBox& box, const Texts& texts, std::vector<esPara*>* paras = nullptr)
{
    for (const std::u16string& t : texts)
    {
        esPara* para = new esPara();
        Fill(*para, t, 0);
        box.Append(para);
        if (paras) paras->push_back(para);
    }
}

// Records what quoting appends to a text maker: characters, '#' per object, '|' per break.
struct QuoteMaker
{
    void OnPreQuote(esTextLine*, int*, int*) {}
    void AppendChr(WCHAR c, WORD) { text += c; }
    void AppendObj(esChrObj* obj)
    {
        text += u'#';
        delete obj;
    }
    void Break(int, int) { text += u'|'; }
    std::u16string text;
};

// A memory store holding a copy of the bytes (a wrapping zMemory would take the block over).
inline void Put(zMemory& m, const std::vector<BYTE>& bytes)
{
    if (!bytes.empty()) m.Write(bytes.data(), (unsigned)bytes.size());
}

// Each record's reverse goes into a fresh set that then replaces the replayed one.
inline void ReplaySet(esUndo& undo, esUnRecoder* set)
{
    undo.BeginUndoSet(1);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) undo.GetCurRec()->Add(r->Undo(&undo));
    undo.UndoReset(set);
}

// Closes the open set and replays it backward.
inline void UndoLastSet(esUndo& undo)
{
    undo.EndUndoSet(0, nullptr);
    esUnRecoder* set = undo.GetUnBackData();
    ASSERT_NE(set, nullptr);
    ReplaySet(undo, set);
}

// An open undo history with its own object table (on the sheet, if one is given), closed on
// destruction.
class OpenHistory
{
public:
    explicit OpenHistory(esStyleSheet* sheet = nullptr) : table(64)
    {
        table.Add(nullptr);
        undo.Initialize(sheet, &table, nullptr);
        undo.Open();
        undo.BeginUndoSet(1);
    }
    ~OpenHistory() { undo.Close(); }
    Z_NO_COPY(OpenHistory);

    // Replays the newest set backward, then forward again.
    void UndoLast() { UndoLastSet(undo); }
    void RedoLast()
    {
        esUnRecoder* set = undo.GetUnNextData();
        ASSERT_NE(set, nullptr);
        Replay(set);
    }
    // The records of the open set.
    int Count() const { return undo.GetCurRec() ? undo.GetCurRec()->GetCount() : 0; }

    zArray<esObject*> table;
    esUndo undo;

private:
    void Replay(esUnRecoder* set) { ReplaySet(undo, set); }
};

// Paragraphs in one cell box with a style sheet (font 0 made first, when asked) and an open
// history working in it, closed on destruction.
struct SheetParas
{
    explicit SheetParas(bool fontZero = false)
    {
        if (fontZero) sheet.CheckMakeFont0();
        table.Add(nullptr);
        undo.Initialize(&sheet, &table, nullptr);
        undo.Open();
        undo.BeginUndoSet(1);
        box.GetID(0);
    }
    ~SheetParas() { undo.Close(); }
    Z_NO_COPY(SheetParas);

    // Every paragraph's stored form, one after the other.
    std::string Bytes()
    {
        zMemory m;
        {
            zArchive ar(&m, 0);
            for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext)
                l->Serialize(ar, &sheet, 0);
        }
        return std::string((const char*)m.GetData(), (size_t)m.GetLength());
    }
    void UndoLast() { UndoLastSet(undo); }

    // Appends a paragraph of the text (its characters in the font) in the style, as a style
    // change leaves it.
    esPara* Add(const std::u16string& text, WORD style = 0, WORD font = 7)
    {
        esPara* para = new esPara();
        Fill(*para, text, font);
        box.Append(para);
        para->SetStyleIdx(style);
        para->OnParaStyleChanged(&sheet);
        return para;
    }
    // The index of a paragraph style like style 0 changed by modify.
    WORD Style(const std::function<void(esParaStyle*)>& modify)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        modify(style);
        return (WORD)sheet.m_paraSheet.GetIndex(style);
    }
    esParaStyle* StyleOf(const esPara* para) { return para->GetStyle(&sheet); }

    esStyleSheet sheet{nullptr};
    TestBox box{ES_BOX_CELL};
    zArray<esObject*> table{64};
    esUndo undo;
};
} // namespace linetest
