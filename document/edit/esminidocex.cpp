// An editable mini document: its canvases, its edit controller, its saved file and the
// selection blocks it keeps in undo sets.
#include "document/edit/esminidocex.h"

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esfields.h"

namespace
{
// The undo record of the mode.
const WORD kUndoMode = 0x302F;
// Mini documents are written in the sheet's copy pass.
const enmSMode kWriteMode = 1;
// The canvas state bit of a text edit inside the active shape.
const WORD kCanvasTextEdit = 0x4;
} // namespace

const WCHAR esMiniDocEx::classid_esMiniDocEx[] = u"esMiniDocEx";
ZOBJECT_IDENTITY(esMiniDocEx, esMiniDoc)

esMiniDocEx::esMiniDocEx() : esMiniDoc(0xFF02), m_pForeGrap(new esCanvasList), m_textUI(&m_sheet)
{
    // The canvas list's parent is this document, so a climb with GetParent from anything on a
    // canvas can go on up to it.
    m_pForeGrap->SetParent(this);
}

esMiniDocEx::~esMiniDocEx()
{
    m_textUI.SetTextUI(nullptr);
    delete m_pForeGrap;
}

int esMiniDocEx::RecalcLayout()
{
    esMiniDoc::RecalcLayout();
    // The base has laid out the main table by now. The selection is refreshed only when
    // RecalcLayoutBoxs reports a change, so an idle controller costs nothing here.
    if (m_textUI.IsModified() && m_textUI.RecalcLayoutBoxs()) m_textUI.UpdateSelInfo(1, 1);
    return 1;
}

int esMiniDocEx::OnMessage(esMessage* msg, DWORD pass)
{
    m_pForeGrap->OnMessage(msg, pass);
    m_mainTable.OnMessage(msg, pass);
    if (m_textUI.IsFloattingUI() && m_textUI.GetOwner() && m_textUI.GetOwner()->IsModified())
        m_textUI.SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

void esMiniDocEx::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != kUndoMode)
    {
        esMiniDoc::Undo(code, out, in);
        return;
    }
    esSwapFieldValue(code, out, in, m_dwMode);
}

// A nonzero result leaves the sheet's pass open until EndSave; after 0 there is nothing to end.
// Styles are collected here because Save writes the style sheet ahead of the canvases and the
// table that use it.
unsigned long esMiniDocEx::BeginSave()
{
    if (!m_sheet.BeginSerilize(kWriteMode, esStyleSheet::kCurrentVersion)) return 0;
    m_pForeGrap->CollectStyles(&m_sheet);
    m_mainTable.CollectStyles(&m_sheet, 255);
    return m_sheet.version();
}

// Call it between BeginSave and EndSave with the version BeginSave returned. The caller writes the
// version itself first, as Save(path) does.
void esMiniDocEx::Save(zArchive& ar, unsigned long version)
{
    ar.WriteDWord(m_dwMode);
    m_sheet.SerializeStyles(ar, (DWORD)version);
    m_sheet.Serialize(ar, 0xFFFF);
    m_pForeGrap->Serialize(ar, &m_sheet, 0);
    m_mainTable.Serialize(ar, &m_sheet, 0);
}

void esMiniDocEx::EndSave()
{
    m_sheet.EndSerilize();
}

void esMiniDocEx::Save(zwstr path)
{
    if (path.IsEmpty()) return;
    const unsigned long version = BeginSave();
    if (!version) return;
    // The whole file is made in memory first: a failure on the way leaves any old file as it was.
    zMemory block;
    try
    {
        zArchive ar(&block, 0);
        ar.WriteDWord((DWORD)version);
        Save(ar, version);
        // Closed inside the try, so a failure here also ends the pass below, and before the
        // block's data and length are read.
        ar.Close();
    }
    catch (...)
    {
        // Without this the sheet would stay in its write pass and the next BeginSave would return
        // 0.
        EndSave();
        return;
    }
    EndSave();
    try
    {
        zFile file;
        if (!file.Open(path, zFile::modeWrite, 0)) return;
        file.Write(block.GetData(), (unsigned)block.GetLength());
        file.Close();
    }
    catch (...)
    {
    }
}

int esMiniDocEx::Load(const WCHAR* path)
{
    // The target may belong to content that the load replaces, so it is let go first. GetTextUI
    // binds the controller again when next asked.
    m_textUI.SetTextUI(nullptr);
    return LoadFile(path, m_pForeGrap);
}

void esMiniDocEx::Load(zArchive& ar, unsigned long version)
{
    m_textUI.SetTextUI(nullptr);
    LoadBody(ar, version, m_pForeGrap);
}

void esMiniDocEx::DrawPage(esRender* render, int)
{
    m_mainTable.Draw(render, 0, 0);
}

void esMiniDocEx::SaveSelState(esUnRecoder* set)
{
    if (!set) return;
    int grapLength = 0;
    void* grap = nullptr;
    // Without an active canvas a null block of length 0 is stored, which RestoreSelState takes as
    // no graphic selection.
    if (esCanvas* canvas = GetActiveCanvas()) grap = canvas->GetSelInfo(grapLength);
    set->SetGrapSelInfo(grap, grapLength);
    int wordLength = 0;
    BYTE* word = nullptr;
    // GetTextUI may rebind or unbind the controller before its state is taken.
    if (esTextUI* ui = GetTextUI()) word = ui->SaveSelState(wordLength);
    set->SetWordSelInfo(word, wordLength);
}

void esMiniDocEx::RestoreSelState(esUnRecoder* set)
{
    if (!set) return;
    int length = 0;
    void* word = set->GetWordSelInfo(length);
    m_textUI.RestoreSelState(static_cast<BYTE*>(word), length);
    if (!set->GetGrapSelInfo(length)) m_pForeGrap->CancelSelect(1);
}

esCanvas* esMiniDocEx::GetActiveCanvas()
{
    return m_pForeGrap->GetActive(1);
}

// More than a getter: each call brings the controller's target in line with the active canvas, so
// a pointer from an earlier call may since have lost its target.
esTextUI* esMiniDocEx::GetTextUI()
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas)
    {
        if (m_textUI.GetOwner() != &m_mainTable) m_textUI.SetTextUI(&m_mainTable);
        return &m_textUI;
    }
    esShapeBase* shape = canvas->GetActive();
    esObject* text = shape ? shape->GetTextObj() : nullptr;
    esObject* target = m_textUI.GetOwner();
    // The target may be the shape's text itself or an object nested in it; either counts only
    // while the canvas has its text edit bit set.
    if (text && target && canvas->CheckState(kCanvasTextEdit) && (target == text || target->InAbove(text)))
        return &m_textUI;
    if (target) m_textUI.SetTextUI(nullptr);
    return nullptr;
}

int esMiniDocEx::SetTextBoxUI(esObject* object)
{
    if (!object)
    {
        m_textUI.SetTextUI(nullptr);
        return 1;
    }
    esObject* parent = object->GetParent();
    esCanvas* canvas = parent ? GetActiveCanvas() : nullptr;
    if (!canvas) return 0;
    // Climbs to the ancestor directly on the canvas. For an object in shape B inside group G,
    // child goes from B to G: G is selected, while the text below still comes from B. A chain that
    // never meets the canvas ends in null and returns 0.
    esObject* child = parent;
    while (child && child->GetParent() != canvas) child = child->GetParent();
    if (!child || !child->isKindOf(esShapeBase::ID())) return 0;
    canvas->SetSelObj(static_cast<esShapeBase*>(child), 3);
    canvas->GetSolidRect(1);
    esObject* text = nullptr;
    // A parent that is no shape leaves text null: the controller is unbound and the result is
    // still 1.
    if (parent->isKindOf(esShapeBase::ID())) text = static_cast<esShapeBase*>(parent)->GetTextObj();
    m_textUI.SetTextUI(text);
    return 1;
}
