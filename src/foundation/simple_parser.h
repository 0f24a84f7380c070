#pragma once
// One value of a settings expression: an integer, a double-quoted string, NULL, or a call of a named
// function whose arguments are such values, e.g. SUBSTR("ABC", 1, 2). Only the syntax is checked; the
// callers know the functions. Calls nest at most MaxDepth deep.

#include <QString>

#include <memory>
#include <vector>

class CSimpleParser {
public:
    static constexpr int MaxDepth = 500;

    class CToken {
    public:
        virtual ~CToken() = default;
        enum Kind { Unclosed = 0, End, Integer, String, Identifier, Comma, Open, Close, Null };
        int m_kind = End;
        QString m_text;
    };

    class CValue {
    public:
        enum Kind { Int = 1, Str = 2, Fnc = 3, Null = 4 };
        explicit CValue(int kind) : m_kind(kind) { }
        virtual ~CValue() = default;
        int m_kind;
    };
    class CValueInt : public CValue {
    public:
        explicit CValueInt(int value) : CValue(Int), m_value(value) { }
        int m_value;
    };
    class CValueStr : public CValue {
    public:
        explicit CValueStr(QString value) : CValue(Str), m_value(std::move(value)) { }
        QString m_value;
    };
    class CValueFnc : public CValue {
    public:
        explicit CValueFnc(QString name) : CValue(Fnc), m_name(std::move(name)) { }
        QString m_name;
        std::vector<std::unique_ptr<CValue>> m_args;
    };
    class CValueNull : public CValue {
    public:
        CValueNull() : CValue(Null) { }
    };

    // Parses text (trimmed); m_root is the value, or null when the text is not one value and its end.
    explicit CSimpleParser(const QString& text);
    virtual ~CSimpleParser() = default;

    QString m_text;
    int m_position = 0;
    int m_length = 0;
    // The owner may move the tree out.
    std::unique_ptr<CValue> m_root;

private:
    CToken GetToken();
    CToken PeekToken();
    std::unique_ptr<CValue> ParseValue(int depth);
    std::unique_ptr<CValue> ParseFunction(const QString& name, int depth);
};
