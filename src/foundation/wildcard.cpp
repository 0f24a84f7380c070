#include "foundation/wildcard.h"

namespace CQoTools {

bool GlobMatch(QStringView pattern, QStringView text, QChar all, QChar one, GlobCase letters)
{
    const qsizetype plen = pattern.size();
    const qsizetype tlen = text.size();
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    auto upper = [letters](QChar c) {
        if (letters == GlobCase::Unicode)
            return c.toUpper();
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    };
    auto same = [&upper](QChar a, QChar b) { return a == b || upper(a) == upper(b); };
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

bool ExactGlobMatch(QStringView pattern, QStringView text)
{
    // The last "*" seen and where the text stood then: a mismatch after it lets that star take one more.
    qsizetype p = 0, t = 0, star = -1, resume = 0;
    while (t < text.size()) {
        // A star is a star even where the text holds one.
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

}  // namespace CQoTools
