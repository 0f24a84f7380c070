#pragma once
// The colours of the source highlighters (dialog 545): a language chooser, a grid with one row per token
// class and its colour, and a preview of a sample text in the colours being edited. The dialog edits its
// own copy of the map; the caller reads it back after OK.

#include <QDialog>
#include <QString>

#include <map>

class CBrowse2EditCtrl;
class CColorComboBox;
class QComboBox;
class QTableWidget;

class CHighlightColors : public QDialog {
    Q_OBJECT
public:
    using ColourMap = std::map<QString, std::map<QString, int>>;  // language -> token class -> colour
    // fontPoints: the size of the preview's fixed-pitch font.
    explicit CHighlightColors(const ColourMap& colours, QWidget* parent = nullptr, int fontPoints = 10);

    void accept() override;
    const ColourMap& Colours() const { return m_colours; }

    // The name of a colour in the colour lists, "Custom..." for any other.
    static QString GetColorName(int colour);

    // For tests: the language list, the colour list of a token class of the language shown, the preview.
    QComboBox* Languages() const { return m_languages; }
    CColorComboBox* List(const QString& tokenClass) const;
    CBrowse2EditCtrl* Preview() const { return m_preview; }
    const QString& CurrentLanguage() const { return m_language; }

private:
    void ShowLanguage(int index);
    void OnSelchangeLanguage(int index);
    void StoreColors();
    void ColourChosen(CColorComboBox* list, int index);

    ColourMap m_colours;
    QString m_language;
    QComboBox* m_languages;
    QTableWidget* m_grid;
    CBrowse2EditCtrl* m_preview;
};
