/*
 * Puts a file dialog behind a control that remembers its file name. SetAction translates the
 * filter text and index, passes them with the current name to the service, and stores the path
 * that comes back. The default service builds a fresh Qt dialog per call, while a replacement
 * service sees the same arguments without Qt's dialog being involved.
 */
#include "toolkit/common_dialog.h"

#include <QFileDialog>

namespace vortane {

QStringList NameFiltersFromFilter(const QString& filter)
{
    QStringList nameFilters;
    if (filter.isEmpty())
        return nameFilters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps through description and pattern pairs. "Bitmaps|*.bmp;*.dib|All" splits into three
    // parts, giving "Bitmaps (*.bmp *.dib)" and dropping the unpaired "All".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        // Qt reads the patterns from the last parentheses, blank-separated, so
        // they go after the description, which keeps its own text.
        nameFilters.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return nameFilters;
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, std::int16_t action, const QString& initialName,
                                            const QStringList& nameFilters, int selectedFilter)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    // The widget dialog everywhere: its filters ignore case, as users expect.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // The combo box shows each description without Qt's pattern list.
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    if (action == kActionSaveAs) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    if (!nameFilters.isEmpty()) {
        // The filters must be set before one can be selected; an index outside the list falls back
        // to the first.
        dialog->setNameFilters(nameFilters);
        dialog->selectNameFilter(nameFilters.value(selectedFilter, nameFilters.first()));
    }
    if (!initialName.isEmpty())
        dialog->selectFile(initialName);
    return dialog;
}

std::optional<QString> QtFileDialogService::Show(QWidget* parent, std::int16_t action, const QString& initialName,
                                                 const QStringList& nameFilters, int selectedFilter)
{
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent, action, initialName, nameFilters, selectedFilter);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

FileDialogService& DefaultFileDialog()
{
    // Created on first use and kept until the program ends, so controls can hold a plain pointer
    // to it.
    static QtFileDialogService service;
    return service;
}

CommonDialog::CommonDialog(QWidget* parent) : QObject(parent), window_(parent), service_(&DefaultFileDialog()) {}

void CommonDialog::setService(FileDialogService* service)
{
    // The service is not owned, so the caller must keep it alive while the control may use it.
    service_ = service ? service : &DefaultFileDialog();
}

int CommonDialog::SetAction(std::int16_t action)
{
    if (action != kActionOpen && action != kActionSaveAs)
        return 0;
    const QStringList nameFilters = NameFiltersFromFilter(Filter);
    // FilterIndex counts from 1, so its initial 0 becomes -1 and, like an index past the end,
    // selects entry 0.
    const int entry = FilterIndex - 1;
    const int selected = entry >= 0 && entry < nameFilters.size() ? entry : 0;
    const std::optional<QString> chosen = service_->Show(window_, action, FileName, nameFilters, selected);
    if (!chosen)
        return CancelError ? kCancelError : 0;
    FileName = *chosen;
    return 0;
}

}  // namespace vortane
