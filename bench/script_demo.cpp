// The script windows under a display: "script_demo FILE.bif" shows the script view with buttons for its
// Script commands and a variable-set list; "script_demo --batch FILE.bif [NAME=value...]" runs the file in
// the batch window and exits with its code.
#include "batch/ui/bif_view.h"
#include "batch/ui/bif_window.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "toolkit/busy_flag.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// A frame with nothing but a command table.
class DemoFrame : public ViewHost {
public:
    DocumentView* NewDocument(int, std::any) override { return nullptr; }
    DocumentView* AddDocument(std::unique_ptr<DocumentView>) override { return nullptr; }
    void CloseDocument(DocumentView*) override { }
    DocumentView* ActiveDocument() const override { return nullptr; }
    std::vector<DocumentView*> Documents() const override { return {}; }
    DocumentView* FindDocument(int) const override { return nullptr; }
    void SetStatusTexts(const QStringList&) override { }
    void SetStatusPanes(const QStringList&) override { }
    void SetLegend(const std::vector<const legend::CLegendDescriptor*>&) override { }
    void ClearLegend() override { }
    void AddSearchResult(std::unique_ptr<CResultData>) override { }
    void ShowCaptionBar(const QString&, const QString&) override { }
    void HideCaptionBar() override { }
    BusyFlag& Busy() override { return busy; }
    CommandTable& Commands() override { return commands; }
    void ShowRibbonCategory(const QString&) override { }
    BusyFlag busy;
    CommandTable commands;
};

// The output pane's stand-in.
class OutputList : public QListWidget, public CLogSink {
public:
    void OutputLine(char, char kind, const QString& text) override
    {
        if (kind == 'L' || kind == 'S')
            QMetaObject::invokeMethod(
                this,
                [this, text] {
                    addItem(text);
                    scrollToBottom();
                },
                Qt::QueuedConnection);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == "--batch") {
        BatchWindowSetup setup;
        setup.script = args[1];
        for (const QString& pair : args.mid(2))
            setup.variables[pair.section('=', 0, 0)] = pair.section('=', 1);
        return RunBatchWindow(std::move(setup));
    }
    BifVarSets sets {{"Prod", {{"USER", "OPERATOR"}, {"PASS", "secret"}}}, {"Test", {{"USER", "TESTER"}}}};
    DemoFrame frame;
    QMainWindow window;
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* bar = new QHBoxLayout;
    auto* combo = new QComboBox;
    auto refill = [&] {
        const QString before = combo->currentText();
        combo->clear();
        combo->addItem(CBifVarSet::NotSelected());
        for (const auto& [name, variables] : sets)
            combo->addItem(name);
        combo->setCurrentIndex(std::max(0, combo->findText(before)));
    };
    refill();
    auto* output = new OutputList;
    CLog::Process().SetOutputWindow(output);
    ScriptViewServices services;
    services.currentVariableSet = [&] { return combo->currentText(); };
    services.refreshVariableSets = refill;
    services.variableSets = [&] { return sets; };
    services.storeVariableSets = [&](const BifVarSets& changed, const std::set<QString>&) { sets = changed; };
    services.showOutput = [&] { output->clear(); };
    services.mainWindow = [&] { return &window; };
    auto document = std::make_unique<CQorinDocBif>();
    const QString path = args.value(0);
    if (!path.isEmpty())
        document->Load(path);
    document->m_strTitle = path.isEmpty() ? QStringLiteral("Script1") : path.section('/', -1);
    CQorinBifView view(std::move(document), frame, services);
    const std::pair<const char*, const char*> buttons[] = {{"Undo", "ID_SCRIPT_UNDO"}, {"Find", "ID_SCRIPT_FIND"},
        {"Replace", "ID_SCRIPT_REPLACE"}, {"Unmark", "ID_SCRIPT_UNMARK"},
        {"Variables...", "ID_SCRIPT_VARIABLE_MANAGER"}, {"Check", "ID_SCRIPT_CHECK"}, {"Run", "ID_SCRIPT_RUN"}};
    for (const auto& [label, id] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(label));
        button->setObjectName(QString::fromLatin1(id));
        QObject::connect(button, &QPushButton::clicked, [&view, id = QString::fromLatin1(id)] { view.RunCommand(id); });
        bar->addWidget(button);
        if (QString::fromLatin1(id) == "ID_SCRIPT_UNMARK")
            bar->addWidget(combo);
    }
    bar->addStretch();
    layout->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(view.Widget());
    split->addWidget(output);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);
    window.setCentralWidget(central);
    window.setWindowTitle(view.Title());
    QObject::connect(view.Widget(), &QWidget::windowTitleChanged, &window, &QWidget::setWindowTitle);
    window.resize(900, 640);
    window.show();
    const int code = app.exec();
    CLog::Process().SetOutputWindow(nullptr);
    split->widget(0)->setParent(nullptr);
    return code;
}
