#pragma once
// The colours of the source highlighters (dialog 545): one colour list per token class of each language.
// The dialog edits its own copy; the caller reads it back after OK.

#include <QDialog>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class CColorComboBox;

class CHighlightColors : public QDialog {
    Q_OBJECT
public:
    using ColourMap = std::map<QString, std::map<QString, int>>;  // language -> token class -> colour
    explicit CHighlightColors(const ColourMap& colours, QWidget* parent = nullptr);

    void accept() override;
    const ColourMap& Colours() const { return m_colours; }
    // The list of a language's token class, for tests.
    CColorComboBox* List(const QString& language, const QString& tokenClass) const;

private:
    struct Row {
        QString language;
        QString tokenClass;
        CColorComboBox* list;
    };
    void ColourChosen(CColorComboBox* list, int index);

    ColourMap m_colours;
    std::vector<Row> m_rows;
};
