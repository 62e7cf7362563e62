// The common file dialog control: the standard Open and Save As dialogs driven
// through a file name that stays set between uses, a filter text, a filter
// index, and a setting that turns Cancel into the toolkit's error 32755.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace vortane {

// The error number of a cancelled dialog while CancelError is set.
inline constexpr int kCancelError = 32755;

// Action values.
inline constexpr std::int16_t kActionOpen = 1;
inline constexpr std::int16_t kActionSaveAs = 2;

// Shows the actual dialog. Tests put their own in place of the real one.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Shows the Open (kActionOpen) or Save As (kActionSaveAs) dialog modally,
    // starting with `initialName` and the name filter at `selectedFilter`
    // (counted from 0) selected. Returns the chosen path, or nothing on Cancel.
    virtual std::optional<QString> Show(QWidget* parent, std::int16_t action, const QString& initialName,
                                        const QStringList& nameFilters, int selectedFilter) = 0;
};

// The real dialog: Qt's own widget dialog, whose name filters match case-insensitively.
class QtFileDialogService : public FileDialogService {
public:
    std::optional<QString> Show(QWidget* parent, std::int16_t action, const QString& initialName,
                                const QStringList& nameFilters, int selectedFilter) override;
};

// The dialog QtFileDialogService shows, built but not yet shown. Open takes an
// existing file; Save As takes any name as typed, with no suffix added.
// Each filter's description is shown as it stands.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, std::int16_t action, const QString& initialName,
                                            const QStringList& nameFilters, int selectedFilter);

// The dialog every control uses unless a test puts another in its place.
FileDialogService& DefaultFileDialog();

// Turns "description|pattern;pattern|description|pattern" into Qt name filters,
// one per description: "description (pattern pattern)". A description without a
// pattern list after it is dropped; an empty text gives no filters.
QStringList NameFiltersFromFilter(const QString& filter);

// The control itself: invisible, owned by the window it sits on, which is
// also the parent of the dialogs it shows.
class CommonDialog : public QObject {
public:
    explicit CommonDialog(QWidget* parent = nullptr);

    // Before a dialog, the name it starts with; after a confirmed one, the
    // chosen file with its path. A cancelled dialog leaves it as it was.
    QString FileName;
    // "description|patterns|description|patterns...", patterns split by ";".
    QString Filter;
    // The filter entry selected when the dialog opens, counted from 1; a value
    // outside the entries selects the first.
    std::int16_t FilterIndex = 0;
    // When set, Cancel makes SetAction return kCancelError.
    bool CancelError = false;

    // Writing Action: kActionOpen or kActionSaveAs shows that dialog modally and
    // returns when it closes. Returns the toolkit error number: 0, or
    // kCancelError when the user cancelled while CancelError is set.
    // Any other action shows nothing and returns 0.
    int SetAction(std::int16_t action);

    // The dialog to show; nullptr puts the default back.
    void setService(FileDialogService* service);

private:
    QWidget* window_;
    FileDialogService* service_;
};

}  // namespace vortane
