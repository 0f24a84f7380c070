#include "foundation/wildcard.h"

namespace CQoTools {

bool GlobMatch(QStringView pattern, QStringView text, QChar all, QChar one)
{
    const qsizetype plen = pattern.size();
    const qsizetype tlen = text.size();
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    auto same = [](QChar a, QChar b) { return a == b || a.toUpper() == b.toUpper(); };
    while (t < tlen) {
        if (p < plen && pattern[p] == all) {
            starP = ++p;
            starT = t;
            continue;
        }
        if (p < plen) {
            QChar c = pattern[p];
            qsizetype width = 1;
            bool literal = false;
            if (c == u'\\' && p + 1 < plen) {
                c = pattern[p + 1];
                width = 2;
                literal = true;
            }
            if ((!literal && c == one) || same(c, text[t])) {
                p += width;
                ++t;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < plen && pattern[p] == all)
        ++p;
    return p == plen;
}

}  // namespace CQoTools
