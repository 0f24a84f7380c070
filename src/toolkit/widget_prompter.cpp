#include "toolkit/widget_prompter.h"

#include "foundation/catalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace {

// A box raised while a dialog is open belongs to the dialog, also before the window system has made it the
// active window (a box shown as the dialog opens).
QWidget* Parent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::ButtonRole RoleOf(int id)
{
    switch (id) {
    case MessageButton::Ok:
    case MessageButton::Yes:
    case MessageButton::Retry:
        return QMessageBox::AcceptRole;
    case MessageButton::Cancel:
    case MessageButton::Abort:
        return QMessageBox::RejectRole;
    case MessageButton::No:
        return QMessageBox::NoRole;
    default:
        return QMessageBox::ActionRole;
    }
}

// The extension of a filter's first plain pattern: "PNG (*.png)" gives "png", "All files (*.*)" nothing.
QString SuffixOfFilter(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'('), close = filter.lastIndexOf(u')');
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
        const QString suffix = pattern.mid(2);
        if (pattern.startsWith(QLatin1String("*.")) && !suffix.isEmpty() && !suffix.contains(u'*') &&
            !suffix.contains(u'?') && !suffix.contains(u'['))
            return suffix;
    }
    return {};
}

void SetUp(QFileDialog& dialog, const FileChoice& choice)
{
    dialog.setWindowTitle(choice.caption);
    if (!choice.filters.isEmpty())
        dialog.setNameFilters(choice.filters);
    if (!choice.initialFilter.isEmpty())
        dialog.selectNameFilter(choice.initialFilter);
    if (!choice.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(choice.defaultSuffix);
    if (!choice.path.isEmpty()) {
        const QFileInfo info(choice.path);
        if (info.isDir()) {
            dialog.setDirectory(choice.path);
        } else {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
}

}  // namespace

QString WidgetPrompter::ButtonText(int id)
{
    switch (id) {
    case MessageButton::Ok:
        return QObject::tr("OK");
    case MessageButton::Cancel:
        return QObject::tr("Cancel");
    case MessageButton::Abort:
        return QObject::tr("&Abort");
    case MessageButton::Retry:
        return QObject::tr("&Retry");
    case MessageButton::Ignore:
        return QObject::tr("&Ignore");
    case MessageButton::Yes:
        return QObject::tr("&Yes");
    case MessageButton::No:
        return QObject::tr("&No");
    default:
        return QString::number(id);
    }
}

int WidgetPrompter::Ask(const MessageBoxRequest& request)
{
    if (!request.logged)
        LogMessage(1006, {request.text});
    QMessageBox box(IconOf(request.icon), request.caption, request.text, QMessageBox::NoButton, Parent());
    box.setTextFormat(Qt::PlainText);
    std::map<QAbstractButton*, int> ids;
    int cancel = 0;
    for (const PromptButton& button : request.buttons) {
        QPushButton* pushButton =
            box.addButton(button.text.isEmpty() ? ButtonText(button.id) : button.text, RoleOf(button.id));
        ids[pushButton] = button.id;
        if (button.id == request.defaultButton)
            box.setDefaultButton(pushButton);
        if (button.id == MessageButton::Cancel) {
            box.setEscapeButton(pushButton);
            cancel = button.id;
        }
    }
    if (request.buttons.size() == 1)
        box.setEscapeButton(box.buttons().front());
    box.exec();
    auto it = ids.find(box.clickedButton());
    if (it != ids.end())
        return it->second;
    return cancel ? cancel : request.defaultButton;
}

QStringList WidgetPrompter::ChooseOpenFiles(const FileChoice& choice)
{
    QFileDialog dialog(Parent());
    SetUp(dialog, choice);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString WidgetPrompter::ChooseSaveFile(const FileChoice& choice)
{
    QFileDialog dialog(Parent());
    SetUp(dialog, choice);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.confirmOverwrite);
    // A name typed without an extension gets the one of the type shown, whichever the user chose; a type of
    // no single extension leaves the caller's.
    const auto follow = [&dialog, fallback = choice.defaultSuffix](const QString& filter) {
        const QString suffix = SuffixOfFilter(filter);
        dialog.setDefaultSuffix(suffix.isEmpty() ? fallback : suffix);
    };
    if (!choice.filters.isEmpty())
        follow(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (choice.chosenFilter)
        *choice.chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().front();
}

QString WidgetPrompter::ChooseFolder(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(Parent(), caption, folder);
}
