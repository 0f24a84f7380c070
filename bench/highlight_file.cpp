// Tokenizes every line of a source file with the COBOL or JCL highlighter, as the browse editor does, and
// prints the counts; bench/highlight_vs_pygments.py times it against pygmentize on the same file.
// Usage: highlight-file FILE [cobol|jcl]
#include "browse/highlighter_cob.h"
#include "browse/highlighter_jcl.h"
#include "config/user_records.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: highlight-file FILE [cobol|jcl]\n");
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
    std::printf("characters %d classified %ld recognised %d counted %d\n", highlighter->Length(), classified,
        highlighter->Recognised(), highlighter->Counted());
    return 0;
}
