// Random bytes as a session of the tolerance dialog on the frame's creation context: each byte
// adds, deletes, moves between, clears, copies or fills rows (the values from the following
// bytes). The rows must stay packed, the active index inside them, every cell text bounded, and
// copies independent of their source (the sanitizers see any shared row freed twice).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include "document/segments/esdiffer.h"
#include "fuzz_entry.h"

namespace
{
void CheckContext(const esDifferContext& ctx)
{
    const int n = ctx.GetCount();
    for (int i = 0; i < esDifferContext::kMaxRows; i++)
        if ((ctx.GetRow(i) != nullptr) != (i < n)) std::abort();
    const int active = ctx.GetActiveIndex();
    if (n == 0 ? active != -1 : active < 0 || active >= n) std::abort();
    if ((ctx.GetActiveGc() == nullptr) != (n == 0)) std::abort();
    for (int i = 0; i < n; i++)
        for (int cell = -1; cell <= 5; cell++)
            if (ctx.GetRow(i)->GetDiffer(cell).GetLength() > 64) std::abort();
}

void Fill(esDiffer& row, const uint8_t* p)
{
    static const WCHAR* const texts[] = {u"", u"0.02", u"A", u"B-C", u"12.5"};
    row.m_nType = p[0] % 15;
    row.m_nDia1 = (int8_t)p[1];
    row.m_nDia2 = (int8_t)p[2];
    row.m_nMod1 = (int8_t)p[3];
    row.m_nMod2 = (int8_t)p[4];
    row.m_nDatumMod[p[5] % 3] = (int8_t)p[6];
    row.m_strTol1 = zwstr(texts[p[7] % 5]);
    row.m_strTol2 = zwstr(texts[p[8] % 5]);
    row.m_strDatum[p[9] % 3] = zwstr(texts[p[10] % 5]);
}
} // namespace

FUZZ_INPUT_OF(0, 4096)
{
    auto ctx = std::make_unique<esDifferContext>();
    std::unique_ptr<esDifferContext> copy;
    for (size_t i = 0; i < size; i++)
    {
        switch (data[i] % 9)
        {
        case 0:
            ctx->CreateNew();
            break;
        case 1:
            ctx->Delete();
            break;
        case 2:
            ctx->Next();
            break;
        case 3:
            ctx->Back();
            break;
        case 4:
            ctx->Clear();
            break;
        case 5:
            copy = std::make_unique<esDifferContext>(*ctx);
            break;
        case 6:
            if (copy)
            {
                // The source goes; the copy takes its place and must still be whole.
                ctx = std::move(copy);
                copy = std::make_unique<esDifferContext>();
                *copy = *ctx;
            }
            break;
        case 7:
            if (i + 11 < size && ctx->GetActiveGc())
            {
                Fill(*ctx->GetActiveGc(), data + i + 1);
                i += 11;
            }
            break;
        default:
            ctx->m_bProjected = data[i] & 0x10;
            if (ctx->GetOtherStr().GetLength() > 64) std::abort();
            break;
        }
        CheckContext(*ctx);
        if (copy) CheckContext(*copy);
    }
    return 0;
}
