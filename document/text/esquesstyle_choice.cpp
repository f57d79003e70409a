// The exam style's choice labels, numbered as the numbering styles write them.
#include "document/style/esquesstyle.h"
#include "document/text/epnumber.h"

int esQuesStyle::NeedToSeparation() const
{
    switch (GetChoiceKind())
    {
    case 6:
    case 7:
    case 8:
    case 9:
    case 12:
        return 1;
    default:
        return 0;
    }
}

zwstr esQuesStyle::GetChoice(int n) const
{
    // Choices count from 0 but number strings from 1, so n = 0 asks for the string of 1; a
    // negative n has no number and gets "#".
    if (n < 0) return zwstr(u"#");
    return epn_get_number_string(n + 1, GetChoiceKind());
}

zwstr esQuesStyle::BuildChoice(int n, ABC& abc) const
{
    const zwstr& prefix = m_strTexts[2];
    const zwstr& suffix = m_strTexts[3];
    const zwstr label = GetChoice(n);
    // The fields hold character counts, not widths: a prefix "(", label "12" and suffix ")" give
    // 1, 2 and 1, so the returned string can be cut back into its parts.
    abc.abcA = prefix.GetLength();
    abc.abcB = (UINT)label.GetLength();
    abc.abcC = suffix.GetLength();
    return prefix + label + suffix;
}
