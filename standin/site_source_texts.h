#pragma once
// The texts of the sample site's source members, made from their names and calls; deterministic.

#include <string>
#include <vector>

namespace standin {

struct SourceMember;

inline std::string Pad(std::string text, size_t width)
{
    text.resize(width, ' ');
    return text;
}

// COBOL lines in fixed format: sequence number in 1-6, indicator in 7, text in 8-72, program name in 73-80.
class Cobol {
public:
    explicit Cobol(const std::string& name) : m_name(name) { }
    void Line(const std::string& text, char indicator = ' ')
    {
        m_sequence += 100;
        std::string number = std::to_string(m_sequence % 1000000);
        m_lines.push_back(std::string(6 - number.size(), '0') + number + indicator + Pad(text, 65) + Pad(m_name, 8));
    }
    size_t Size() const { return m_lines.size(); }
    std::vector<std::string> Take() { return std::move(m_lines); }

private:
    std::string m_name;
    int m_sequence = 0;
    std::vector<std::string> m_lines;
};

// The member's lines without line ends; a COBOL or JCL line in 80 columns.
std::vector<std::string> SourceText(const SourceMember& member);

}  // namespace standin
