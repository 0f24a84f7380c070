// Tokenizes every line of a source file with the COBOL or JCL highlighter, as the browse editor does, prints
// the counts and writes the text as coloured HTML: one span of a class per run of characters of one token class
// and a style sheet of the classes' colours, the kind of file `pygmentize -f html -O full` writes;
// bench/highlight_vs_pygments.py times it against pygmentize on the same file.
// Usage: highlight-file FILE cobol|jcl OUT.html
#include "browse/highlighter_cob.h"
#include "browse/highlighter_jcl.h"
#include "config/user_records.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One character as UTF-8, escaped for HTML.
void Append(std::string& out, char16_t c)
{
    if (c == u'&')
        out += "&amp;";
    else if (c == u'<')
        out += "&lt;";
    else if (c == u'>')
        out += "&gt;";
    else if (c < 0x80)
        out += char(c);
    else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The number of coloured spans written, or -1 when the file cannot be written.
long WriteHtml(const QString& text, const CHighlighter& highlighter, const QString& path)
{
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\npre { line-height: 125%; }\n";
    const std::vector<int>& colours = highlighter.Colors();
    auto coloured = [&](int tokenClass) {
        return tokenClass > 0 && size_t(tokenClass) < colours.size() && colours[size_t(tokenClass)] != 0;
    };
    char rule[64];
    for (size_t c = 1; c < colours.size(); ++c)
        if (coloured(int(c))) {
            std::snprintf(rule, sizeof rule, ".c%zu { color: #%02x%02x%02x }\n", c, colours[c] & 0xFF,
                (colours[c] >> 8) & 0xFF, (colours[c] >> 16) & 0xFF);
            html += rule;
        }
    html += "</style></head><body><pre>";
    html.reserve(html.size() + size_t(text.size()) * 3);
    long spans = 0;
    const std::vector<uint8_t>& classes = highlighter.Classes();
    const int length = highlighter.Length();
    int open = 0;  // the class of the span being written, 0 for none
    for (int at = 0; at < length; ++at) {
        const char16_t c = text[at].unicode();
        // A span ends at a line's end and where the class changes.
        const int tokenClass = c == u'\n' ? 0 : classes[size_t(at)];
        if (tokenClass != open) {
            if (open != 0)
                html += "</span>";
            open = coloured(tokenClass) ? tokenClass : 0;
            if (open != 0) {
                std::snprintf(rule, sizeof rule, "<span class=\"c%d\">", open);
                html += rule;
                ++spans;
            }
        }
        Append(html, c);
    }
    if (open != 0)
        html += "</span>";
    html += "</pre></body></html>\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.data(), qint64(html.size())) < 0 || !file.commit())
        return -1;
    return spans;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: highlight-file FILE cobol|jcl OUT.html\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "highlight-file: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromLatin1(file.readAll());
    const HighlightColourMap colours = DefaultHighlightColors();
    const bool jcl = argc > 2 && std::strcmp(argv[2], "jcl") == 0;
    std::unique_ptr<CHighlighter> highlighter;
    if (jcl)
        highlighter = std::make_unique<CHighlighterJcl>(text, colours);
    else
        highlighter = std::make_unique<CHighlighterCob>(text, colours);
    highlighter->Tokenize();
    long classified = 0;
    for (const uint8_t c : highlighter->Classes())
        classified += c != 0;
    const long spans = WriteHtml(text, *highlighter, QString::fromLocal8Bit(argv[3]));
    if (spans < 0) {
        std::fprintf(stderr, "highlight-file: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("characters %d classified %ld recognised %d counted %d spans %ld\n", highlighter->Length(), classified,
        highlighter->Recognised(), highlighter->Counted(), spans);
    return 0;
}
