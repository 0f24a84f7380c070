#pragma once
// The reader of qorin.ini: case-insensitive keys, dotted keys and [sections] making nested options, key[]
// lines making numbered lists, quoted values and %NAME% references. The configuration asks it by blank-
// separated paths ("general basic csv") and walks the two maps of an option directly. A malformed line is
// logged (warning 4001) and skipped; the first of two equal keys wins. A key nests at most MaxParts deep.

#include <QString>

#include <map>
#include <memory>

class CIniParser {
public:
    static constexpr int MaxParts = 500;

    struct _OPT {
        virtual ~_OPT() = default;
        std::map<QString, QString> values;
        std::map<QString, std::unique_ptr<_OPT>> children;
    };

    virtual ~CIniParser() = default;
    // Replaces the tree by the file named by m_fileName; false when it cannot be opened or read whole (the
    // tree is then empty). `found`: the program's own file, read only where it is a regular file.
    bool Load(bool found = false);
    const QString* GetValue(const QString& path, const _OPT* start = nullptr) const;
    const _OPT* GetOption(const QString& path, const _OPT* start = nullptr) const;

    QString m_fileName;
    std::unique_ptr<_OPT> m_root;

private:
    void ReadLine(QString line, int number, QString& section, std::map<QString, int>& counters);
};
