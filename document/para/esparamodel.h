#pragma once
// Detached paragraph formats: esParaModel, a paragraph line without text that stands for one
// format (style, default font, spacings, composition) and is kept in lists by style managers,
// dialogs and text boxes; esParaModelBox, such a list; esParaModifier, the scratch record through
// which a dialog's changes reach a paragraph.
//
// A modifier owns its style only while that style is in no list (list index -1); copying a
// modifier clones such a style, so that no style is freed twice.
#include <windows.h>
#include <functional>
#include "document/para/espara.h"
#include "document/text/eslinebox.h"

class esParaTmpl;
class esParaStyle;

class esParaModifier
{
public:
    // No style, index 0, font 0, leading 50, spacing 150, margin 0.
    esParaModifier();
    // The line's index, font, leading, spacing and margin; a style that is in a list is cloned
    // first (the modifier owns its style).
    esParaModifier(const esParaLine* line, esParaStyle* style);
    // Clones an owned style; a listed style is shared as it is.
    esParaModifier(const esParaModifier& other);
    esParaModifier& operator=(const esParaModifier& other);
    // Deletes an owned style.
    virtual ~esParaModifier();

    // With a style: the owned one is deleted and style taken (owned when in no list); then the
    // line's font, index, leading, spacing and margin.
    void CopyAttributeFrom(esParaStyle* style, const esParaLine* line);
    // Hands the style to the caller (null afterwards).
    esParaStyle* TakeStyle();
    // 1 when the modifier deletes its style.
    int IsOwnStyle() const;

    // Owned when its list index is -1 (see the class header).
    esParaStyle* m_pStyle;
    WORD m_wIndex;
    WORD m_wFont;
    short m_nLeading;
    short m_nSpacing;
    short m_nMargin;

private:
    void ReleaseStyle();
    void CopyFields(const esParaModifier& other);
};

class esParaModel : public esParaLine
{
public:
    // Type 260, not selected, style 0, font 0, leading 50, spacing 150, margin 0.
    esParaModel();
    // Font, style, leading, spacing, margin and composition; the copy is selected.
    esParaModel(const esParaModel& other);
    // Font, style, leading, spacing and composition of the line (margin 0); selected.
    explicit esParaModel(const esParaLine* line);
    // Style, font, leading, spacing, margin and composition of the template; selected as the
    // template is (esparatmpl_use.cpp).
    explicit esParaModel(const esParaTmpl* tmpl);
    esParaModel& operator=(const esParaModel&) = delete;

    ES_TEXT_IDENTITY(esParaModel)

    // The line part, then the composition as four bytes; words of files before 0x0109082C are
    // made again from the style, without columns.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The line part, and the composition of another model.
    void CopyFrom(esText* src, int from, int to, esStyleExchanger* exchanger) override;
    using esParaLine::CopyFrom;
    // The dialog applied as to a line; the composition then follows the new style.
    void SaveProp(esPropManager* bag, DWORD flags) override;
    // The composition from the style; an exam word takes ref's belong when ref is an exam word,
    // and a question stem becomes a choice paragraph when ref is one.
    void Enable(const ESCOMPOS& ref, esStyleSheet* sheet);
    // Reads an old model record of the given nature (see the .cpp).
    void SerializeForHistory(int nature, zArchive& ar, esStyleSheet* sheet);
    esTextLine* MakeNew() override;

    // Composition (all 32 bits), style index, default font, leading and spacing.
    int IsEqualModel(const esParaModel* other) const;
    // Takes the other model's font (recorded as 0x5050), style index, leading, spacing, margin
    // and composition.
    void Reset(const esParaModel* other, esUndo* undo);
    // Takes composition, spacing, margin, leading, font, style index and selection from the
    // template, without undo.
    void Reset(const esParaTmpl* tmpl);
    // The model record: style, font, leading, spacing, margin, then the composition with bit 7
    // standing for the selection.
    void StoreStyle(zArchive& ar) const;

    WORD GetFlags() const { return m_wFlags; }
    void SetFlags(WORD flags) { m_wFlags = flags; }
    int IsSelected() const { return m_wFlags == 1; }
    void SetSel(int sel) { m_wFlags = sel ? 1 : 0; }

private:
    WORD m_wFlags;
};

class esParaModelBox : public esLineBox
{
public:
    esParaModelBox();

    ES_TEXT_IDENTITY(esParaModelBox)

    // Always a model, whatever the stored code.
    esObject* CreateObject(WORD type) const override;

    // The first model equal by IsEqualModel, or null.
    esParaModel* FindModel(const esParaModel* model) const;
    // The first model whose composition is similar to compos with grade 6, or null.
    esParaModel* FindModel(const ESCOMPOS& compos) const;
    // The first model for which fn answers nonzero, or null.
    esParaModel* EnumModels(const std::function<int(esParaModel*)>& fn) const;
    // Detaches and deletes every selected model.
    void RemoveSelected();
    // Keeps only the models other also holds, each reset from its match there; the rest record
    // their deletion and go.
    void Reset(esParaModelBox* other);
};
