#pragma once
// The base of the source highlighters: the text's own copy, one token class per character and one colour per
// class. A derived class tokenizes the whole text once; afterwards the class array, the colours and the two
// counts are only read. Colours are COLORREFs (red in the low byte); 0 means the editor's default colour.

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

using HighlightClassColours = std::map<QString, int>;  // token-class name -> colour
using HighlightColourMap = std::map<QString, HighlightClassColours>;  // language -> its classes

class CHighlighter {
public:
    explicit CHighlighter(const QString& text);
    virtual ~CHighlighter() = default;
    CHighlighter(const CHighlighter&) = delete;
    CHighlighter& operator=(const CHighlighter&) = delete;

    virtual void Tokenize() { }
    // Throws std::out_of_range for a class name the map lacks.
    virtual void LoadColors(const HighlightClassColours& colours) { (void)colours; }
    // Back to the state after construction; text and colours stay.
    virtual void Restart();

    int Length() const { return m_length; }
    // One class per character plus the terminating position.
    const std::vector<uint8_t>& Classes() const { return m_classes; }
    int ClassAt(int index) const { return index >= 0 && index <= m_length ? m_classes[size_t(index)] : 0; }
    int ColorOf(int tokenClass) const;
    const std::vector<int>& Colors() const { return m_colors; }
    int Recognised() const { return m_recognised; }
    int Counted() const { return m_counted; }
    // Kept by the browse editor: something was counted and at least a tenth of it recognised.
    bool IsConvincing() const { return m_counted != 0 && double(m_recognised) / double(m_counted) >= 0.1; }

protected:
    struct CTok {
        virtual ~CTok() = default;
        int tokenClass = 0;
        int first = 0;
        int last = -1;  // inclusive; first - 1 when empty
    };
    static constexpr int kEnd = -1;

    // The character at an index, kEnd at and after the end (a NUL inside the text is a character).
    int At(int index) const { return index >= 0 && index < m_length ? m_text[index].unicode() : kEnd; }
    // The index of the line feed ending the line from an index, or the length.
    int LineEnd(int from) const;
    // Moves past the line feed at or after an index, or to the end of the text.
    void ConsumeLineEnd(int from);
    void FillClass(const CTok& token);
    // Column of an index, from 1.
    int Column(int index) const { return index - m_lineStart + 1; }
    void SetColors(const HighlightClassColours& colours, std::initializer_list<const char*> names);

    QString m_text;
    int m_position = 0;
    int m_length = 0;
    int m_lineStart = 0;
    int m_recognised = 0;
    int m_counted = 0;
    std::vector<int> m_colors;
    std::vector<uint8_t> m_classes;
    bool m_atLineStart = true;

private:
    // The last line end found and the first index it was asked for: tokens of one line ask for it often.
    mutable int m_endAskedFrom = -1;
    mutable int m_lineEnd = -1;
};
