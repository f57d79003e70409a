// Random text as a formula: normalised (when the first byte asks), read with the variables x
// and y and two parameters, and evaluated at a few points. Reading must end in a value or a
// reading error, never a crash or a tree nested past the bound; a copy must evaluate to the same
// bits, and the text form and the message must be made without a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// The bytes after the first are UTF-16 code units, low byte first, so that full-width and
// mathematical characters are reached as easily as ASCII.
zwstr Text(const uint8_t* data, size_t size)
{
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += (char16_t)(data[i] | (data[i + 1] << 8));
    // The reader takes a C string: a zero inside ends it.
    return zwstr(text.c_str());
}

void Seed(const std::string& folder)
{
    const char16_t* seeds[] = {u"2x^2-3sin(x)+a",  u"|x-1|+50%",     u"atan2(y,x)*b",
                               u"pow(-8,1/3)+[x]", u"((((2))))^2^2", u"\uFF12\u00D7\u03C0e"};
    int n = 0;
    for (const char16_t* s : seeds)
    {
        std::string bytes(1, (char)(n & 1));
        for (const char16_t* c = s; *c; ++c)
        {
            bytes += (char)(*c & 0xFF);
            bytes += (char)(*c >> 8);
        }
        WriteWholeFile(folder + "/seed" + std::to_string(n++), bytes.data(), bytes.size());
    }
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    zwstr text = Text(data + 1, size - 1);
    if ((data[0] & 1) && esExpress::NormalizeExpression(text) > 1) std::abort();
    esParams params(3, u"x", u"y", nullptr, nullptr);
    params.RegisterParam(zwstr(u"a"), 2.5);
    params.RegisterParam(zwstr(u"b"), -0.75);
    esExpress e;
    const WCHAR* end = e.Read(text.GetString(), &params, esExpress::EndOfText);
    const int code = esExpress::m_nLastError;
    zwstr message = esExpress::GetLastError();
    if (e.GetNesting() > esExpress::MaxNesting + 2) std::abort();
    if (!end)
    {
        if (code < 1 || code > 27) std::abort();
        return 0;
    }
    if (code != 0 || *end != 0) std::abort();
    zwstr form;
    e.GetExpression(form);
    esExpress* copy = e.Clone();
    for (double x : {-2.0, 0.0, 0.5, 3.0})
    {
        params.SetVar(1, x);
        params.SetVar(0, x / 2);
        const int ok = e.Calculate(&params);
        if (ok != (esExpress::m_nLastError == 0) || (!ok && esExpress::m_nLastError != 30)) std::abort();
        const int again = copy->Calculate(&params);
        if (again != ok || (ok && !SameBits(copy->result, e.result))) std::abort();
    }
    delete copy;
    return 0;
}
