// Whether a line spaces its formulas automatically: the math-offset command reads and toggles
// it, and its command state shows it.
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
// The paragraph style's bit of automatic formula spacing.
const WORD kStyleAutoSpacing = 128;
const WORD kTypePara = 4;
} // namespace

int esTextLine::GetOffsetMode(esStyleSheet* sheet) const
{
    if (Is(kTypePara))
    {
        if (!isKindOf(esPara::ID())) return -1;
        const esParaStyle* style = static_cast<const esPara*>(this)->GetStyle(sheet);
        return style && style->Check(kStyleAutoSpacing) ? 1 : 0;
    }
    const esLineBox* box = GetOwnBox();
    if (box && box->isKindOf(esEquBox::ID())) return (box->GetFlags() & ES_EQB_NO_SPACING) ? 0 : 1;
    return -1;
}
