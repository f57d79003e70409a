// The working copy of a sheet's paragraph styles.
#include "document/para/esparastylemanager.h"

#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

esParaStyleManager::esParaStyleManager(int mode)
    : m_nMode(mode), m_pSheet(std::make_unique<esStyleSheet>(nullptr))
{
    // Font 0 is made before any model exists, since a new model starts with font index 0.
    m_pSheet->CheckMakeFont0();
    for (auto& box : m_boxes)
        box = std::make_unique<esParaModelBox>();
}

// The boxes go before the sheet their models refer to.
esParaStyleManager::~esParaStyleManager()
{
    for (auto& box : m_boxes)
        box.reset();
}

esParaModelBox* esParaStyleManager::GetModelBox(int belong) const
{
    return belong >= 0 && belong < kBoxes ? m_boxes[belong].get() : nullptr;
}

// The box objects stay and only their models go; the private sheet keeps its styles.
void esParaStyleManager::Clear()
{
    for (auto& box : m_boxes)
        box->RemoveAllItems();
}

void esParaStyleManager::ApplyAutoHead(esParaModel* model, int showTags)
{
    const esParaStyle* style = model ? m_pSheet->m_paraSheet.GetStyleObj(model->GetStyleIdx()) : nullptr;
    if (!style) return;
    // Without showTags the wanted heading is 0, so a heading the style already has is taken away.
    const WORD head = showTags ? m_pSheet->GetAutoHead(model->GetCompos()) : 0;
    if (style->m_wAutoHead == head) return;
    // A style shared by models of other kinds keeps its heading: the model gets a copy.
    esParaStyle* changed = style->Clone();
    changed->m_wAutoHead = head;
    // The list takes the clone over and answers with its index; a negative answer leaves the model
    // on its old style.
    const int index = m_pSheet->m_paraSheet.GetIndex(changed);
    if (index >= 0) model->SetStyleIdx((WORD)index);
}

// Takes ownership of the model: it is either appended to a box or deleted here, so a caller must
// not use it afterwards.
void esParaStyleManager::AddModel(esParaModel* model, int showTags)
{
    const int belong = model->GetCompos().position();
    // There are boxes for positions 0 to 6; a model with position 7 is dropped.
    if (belong >= kBoxes)
    {
        delete model;
        return;
    }
    ApplyAutoHead(model, showTags);
    m_boxes[belong]->Append(model);
}

void esParaStyleManager::LoadFrom(const esStyleSheet* sheet, int showTags)
{
    LoadTemplates(sheet, showTags, -1);
}

void esParaStyleManager::LoadExamFrom(const esStyleSheet* sheet, int showTags)
{
    LoadTemplates(sheet, showTags, 2);
}

void esParaStyleManager::LoadTemplates(const esStyleSheet* sheet, int showTags, int onlyBelong)
{
    // The boxes are emptied before the sheet is checked, so a null sheet leaves the manager
    // without models.
    Clear();
    if (!sheet || sheet == m_pSheet.get()) return;
    m_pSheet->CopyExamStyleFrom(sheet);
    // The headings must be in the private sheet before the loop, because AddModel asks it for each
    // model's heading.
    m_pSheet->m_autoHeads.CopyFrom(sheet);
    for (const esParaTmplItem* item = sheet->m_paraTmpls.GetHead(); item; item = item->Next())
    {
        const esParaTmpl* tmpl = item->m_pTmpl;
        if (!tmpl) continue;
        auto* model = new esParaModel(tmpl);
        if (onlyBelong >= 0 && model->GetBelong() != onlyBelong)
        {
            delete model;
            continue;
        }
        // A new model still carries the source sheet's indexes. Both are converted before
        // AddModel, which looks the style up in the private sheet.
        model->SetStyleIdx(m_pSheet->ConvertParaIndex(tmpl->m_wStyle, sheet, nullptr));
        model->m_wFont = m_pSheet->ConvertFontIndex(tmpl->m_wFont, sheet);
        AddModel(model, showTags);
    }
}

// Snapshots are taken in box order and then list order, so moving a model also counts as a change
// when two lists are compared.
std::vector<esParaStyleManager::Snapshot> esParaStyleManager::Take() const
{
    std::vector<Snapshot> shots;
    for (int belong = 0; belong < kBoxes; belong++)
        m_boxes[belong]->EnumModels(
            [&](esParaModel* m)
            {
                // The automatic heading is kept in the style and not in the model, so it is
                // fetched separately.
                const esParaStyle* style = m_pSheet->m_paraSheet.GetStyleObj(m->GetStyleIdx());
                shots.push_back(Snapshot{belong, m->GetStyleIdx(), m->m_wFont,
                                         style ? style->m_wAutoHead : (WORD)0, m->GetLeadingValue(),
                                         m->GetSpacingValue(), m->GetMarginValue(), m->GetCompos().value(),
                                         m->IsSelected()});
                return 0;
            });
    return shots;
}

void esParaStyleManager::SaveState()
{
    m_saved = Take();
}

int esParaStyleManager::IsModified() const
{
    // Before the first SaveState the saved list is empty, and any model at all makes the answer 1.
    return Take() == m_saved ? 0 : 1;
}

const esParaModel* esParaStyleManager::GetMatchingModel(const ESCOMPOS& word)
{
    esParaModelBox* box = GetModelBox(word.position());
    if (!box) return nullptr;
    const esParaModel* best = nullptr;
    WORD grade = 0;
    box->EnumModels(
        [&](esParaModel* m)
        {
            const WORD g = word.CalcMatchingGrade(m->GetCompos(), [] { return (WORD)0; });
            // The strict comparison keeps the first of equal grades and never takes grade 0:
            // grades 3, 5, 5 choose the second model, and a box of zeros chooses none.
            if (g > grade) best = m, grade = g;
            return 0;
        });
    // With no model chosen, style and model both go to GetModel as null.
    const esParaStyle* style = best ? m_pSheet->m_paraSheet.GetStyleObj(best->GetStyleIdx()) : nullptr;
    // The templates of the private sheet are not the manager's: they stay out.
    return m_pSheet->GetModel(word, style, best, 1);
}

void esParaStyleManager::EnumParaModels(const std::function<void(esParaModel*)>& fn) const
{
    for (const auto& box : m_boxes)
        box->EnumModels(
            [&](esParaModel* m)
            {
                // The wrapper returns 0 whatever fn does, so no callback can end the walk early.
                fn(m);
                return 0;
            });
}

void esParaStyleManager::ConvertTo(esStyleSheet* target)
{
    if (!target || target == m_pSheet.get()) return;
    EnumParaModels(
        [&](esParaModel* m)
        {
            // From here on the model holds the target's indexes. A second call without reloading
            // would read them as the private sheet's, so convert once per load.
            m->SetStyleIdx(target->ConvertParaIndex(m->GetStyleIdx(), m_pSheet.get(), nullptr));
            m->m_wFont = target->ConvertFontIndex(m->m_wFont, m_pSheet.get());
        });
}

void esParaStyleManager::Reset(int fromGlobal, int showTags)
{
    if (fromGlobal)
    {
        LoadFrom(esStyleSheet::GetGlobalStyleSheet(), showTags);
        return;
    }
    Clear();
    std::vector<esParaModel*> defaults;
    // The sheet's models are const, so copies are made, and they are collected first because
    // AddModel may enter new styles in the very sheet being walked. The copies come out selected.
    m_pSheet->EnumDefaultParaModels([&](const esParaModel* m) { defaults.push_back(new esParaModel(*m)); });
    for (esParaModel* m : defaults)
        AddModel(m, showTags);
}

int esParaStyleManager::ResetFromFile(const zwstr& path, int showTags)
{
    esStyleSheet scratch(nullptr);
    scratch.CheckMakeFont0();
    // A failed read returns before LoadFrom has emptied anything, which is what keeps the present
    // models.
    if (!scratch.LoadParaStylesFromFile(path)) return 0;
    LoadFrom(&scratch, showTags);
    return 1;
}

int esParaStyleManager::SaveToFile(const zwstr& path) const
{
    esStyleSheet scratch(nullptr);
    scratch.CheckMakeFont0();
    EnumParaModels(
        [&](esParaModel* m)
        {
            auto* tmpl = new esParaTmpl(m);
            // The template must hold indexes of the scratch sheet that will be written, so each
            // style and font is entered there first.
            tmpl->m_wStyle = scratch.ConvertParaIndex(m->GetStyleIdx(), m_pSheet.get(), nullptr);
            tmpl->m_wFont = scratch.ConvertFontIndex(m->m_wFont, m_pSheet.get());
            // Selection goes into the file as well: the template of an unselected model is marked
            // as deselected.
            if (!m->IsSelected()) tmpl->CandelSelect(1);
            scratch.m_paraTmpls.Add(tmpl);
        });
    scratch.m_autoHeads.CopyFrom(m_pSheet.get());
    return scratch.SaveParaStylesToFile(path);
}
