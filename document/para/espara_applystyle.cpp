// A paragraph model the user chose, applied to one paragraph: the model must fit the paragraph's
// place (its belong, exam or not, a dependent exam part only behind an exam paragraph); an exam
// paragraph of another kind keeps its own kind and takes the sheet's model of it in the model's
// belong.
#include "document/para/espara.h"

#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// Modes of ModifyStyle: a model the user chose, and the same kind kept.
const WORD kApplyChosenModel = 1;
const WORD kApplySameGenre = 4;
} // namespace

int esPara::ApplyStyle(const esParaModel* model, int, esStyleSheet* sheet, esUndo* undo)
{
    if (!model || !sheet) return 0;
    const esParaStyle* modelStyle = model->GetStyle(sheet);
    if (!modelStyle) return 0;
    ESCOMPOS word;
    modelStyle->MakeCompos(word, nullptr, nullptr);
    if (word.IsDependentType())
    {
        const esPara* prev = back();
        if (!prev || !prev->IsExam()) return 0;
    }
    const int modelBelong = word.position();
    ESCOMPOS mine = word;
    AdjustCompos(mine);
    if (mine.position() != modelBelong) return 0;
    WORD mode = kApplyChosenModel;
    if (modelStyle->m_wBullet) mine.set_bullet(modelStyle->GetBulletType(sheet) & 7);
    if (mine.genre() == m_compos.genre())
        mode |= kApplySameGenre;
    else
    {
        if (!mine.IsExam() != !m_compos.IsExam()) return 0;
        if (mine.IsExam())
        {
            if (mine.examhead() || m_compos.examhead())
            {
                mine = m_compos;
                mine.set_position(modelBelong);
                // A head's belong follows its part: the part is the model's too.
                if (mine.examhead() && modelBelong >= 2 && modelBelong <= 4) mine.set_examhead(modelBelong - 1);
            }
            else if (m_compos.bullet())
                mine.set_bullet(m_compos.bullet());
            AdjustCompos(mine);
            model = sheet->GetModel(mine, GetStyle(sheet), this, 0);
            mode = 0;
            if (!model) return 0;
        }
    }
    esParaModifier modifier(this, GetStyle(sheet));
    ModifyStyle(modifier, model, sheet, mine, mode, undo);
    ResetParaStyle(sheet, modifier, undo);
    return 1;
}
