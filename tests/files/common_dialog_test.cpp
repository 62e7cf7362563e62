/*
 * Checks the path from a filter string set on a CommonDialog to the file dialog the user sees. The
 * string is first turned into a list of Qt name filters; SetAction then hands that list, the file
 * name and the chosen entry to a FileDialogService and maps its answer to a return code and a new
 * FileName. A fake service stands at that boundary for the CommonDialog tests, so no window opens
 * there. The remaining tests build the real QFileDialog with MakeFileDialog and look at its child
 * widgets, its modes and the names it lists.
 */
#include "toolkit/common_dialog.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vortane {
namespace {

// Descriptions and pattern lists alternate, split by bars, with semicolons between the patterns of
// one entry. This string holds three entries.
const QString kOpenFilter =
    QStringLiteral("Images (*.JPG,*.JPEG,*.BMP)|*.JPG;*.JPEG;*.BMP|JPEGs (*.JPG,*.JPEG)|*.JPG;*.JPEG|Bitmaps (*.BMP)|*.BMP");

// The description is kept whole and the patterns follow in brackets of their own, with spaces for
// semicolons. A last description that has no patterns after it, like "Dangling", is dropped.
TEST(NameFiltersFromFilter, TurnsEachEntryIntoQtForm)
{
    struct Case {
        QString filter;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {kOpenFilter,
         {"Images (*.JPG,*.JPEG,*.BMP) (*.JPG *.JPEG *.BMP)", "JPEGs (*.JPG,*.JPEG) (*.JPG *.JPEG)",
          "Bitmaps (*.BMP) (*.BMP)"}},
        {"Bitmaps (*.BMP)|*.BMP", {"Bitmaps (*.BMP) (*.BMP)"}},
        {"", {}},
        {"All|*.*|Dangling", {"All (*.*)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameFiltersFromFilter(c.filter), c.expected) << c.filter.toStdString();
}

// Answers the dialog as a test tells it to and records what it was shown.
class FakeFileDialog : public FileDialogService {
public:
    // No value means the user cancelled, which is what the fake answers until a test sets a name.
    std::optional<QString> answer;
    int calls = 0;
    std::int16_t action = 0;
    QString initialName;
    QStringList nameFilters;
    // Starts at -1, which no list entry has, so a dialog that was never shown cannot pass for one
    // that selected the first entry.
    int selectedFilter = -1;

    std::optional<QString> Show(QWidget*, std::int16_t a, const QString& name, const QStringList& filters,
                                int selected) override
    {
        ++calls;
        action = a;
        initialName = name;
        nameFilters = filters;
        selectedFilter = selected;
        return answer;
    }
};

TEST(CommonDialog, ConfirmedDialogSetsFileNameAndShowsWhatWasSet)
{
    FakeFileDialog fake;
    fake.answer = QStringLiteral("/pictures/b.bmp");
    CommonDialog dialog;
    // The dialog is given the address of the fake, which is declared first and so is destroyed
    // after it.
    dialog.setService(&fake);
    dialog.FileName = QStringLiteral("/pictures/a.jpg");
    dialog.Filter = kOpenFilter;
    // FilterIndex counts from 1 while the service counts from 0, so 2 arrives there as 1.
    dialog.FilterIndex = 2;
    dialog.CancelError = true;

    EXPECT_EQ(dialog.SetAction(kActionOpen), 0);
    EXPECT_EQ(dialog.FileName, "/pictures/b.bmp");
    EXPECT_EQ(fake.action, kActionOpen);
    EXPECT_EQ(fake.initialName, "/pictures/a.jpg");
    EXPECT_EQ(fake.nameFilters, NameFiltersFromFilter(kOpenFilter));
    EXPECT_EQ(fake.selectedFilter, 1);
}

TEST(CommonDialog, CancelIsErrorOnlyWithCancelErrorAndKeepsFileName)
{
    // The fake has no answer set, so both calls below are cancelled.
    FakeFileDialog fake;
    CommonDialog dialog;
    dialog.setService(&fake);
    dialog.FileName = QStringLiteral("kept.bmp");

    dialog.CancelError = true;
    EXPECT_EQ(dialog.SetAction(kActionSaveAs), kCancelError);
    EXPECT_EQ(dialog.FileName, "kept.bmp");

    dialog.CancelError = false;
    EXPECT_EQ(dialog.SetAction(kActionSaveAs), 0);
    EXPECT_EQ(dialog.FileName, "kept.bmp");
    // The dialog was shown both times: CancelError changes only the return value, not whether the
    // user is asked.
    EXPECT_EQ(fake.calls, 2);
}

TEST(CommonDialog, FilterIndexOutsideTheEntriesSelectsTheFirst)
{
    FakeFileDialog fake;
    CommonDialog dialog;
    dialog.setService(&fake);
    dialog.Filter = kOpenFilter;
    // With three entries the valid values are 1 to 3; these lie just below, just above and on the
    // negative side.
    for (std::int16_t index : {std::int16_t(0), std::int16_t(4), std::int16_t(-1)}) {
        dialog.FilterIndex = index;
        dialog.SetAction(kActionOpen);
        EXPECT_EQ(fake.selectedFilter, 0) << index;
    }
}

// The names the dialog offers: listed and not greyed out.
QStringList OfferedNames(QFileDialog& dialog)
{
    // Looks up a child of Qt's own file dialog by its object name. If it is not there the result
    // is an empty list, which fails the caller's comparison instead of crashing.
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return {};
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        if (model->flags(index) & Qt::ItemIsEnabled)
            names.append(index.data().toString());
    }
    // QString sorts by character code, capitals before small letters, so "PHOTO.JPG" comes ahead
    // of "photo.jpg" in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(QtFileDialog, FiltersMatchNamesWhateverTheirCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first two names differ only in case, so the test needs a file system that keeps them as
    // two files.
    for (const char* name : {"photo.jpg", "PHOTO.JPG", "x.bmp", "y.png"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList filters = NameFiltersFromFilter(kOpenFilter);
    std::unique_ptr<QFileDialog> dialog = MakeFileDialog(nullptr, kActionOpen, dir.filePath("photo.jpg"), filters, 0);
    dialog->show();

    const QStringList images = {"PHOTO.JPG", "photo.jpg", "x.bmp"};
    // Qt fills the file list in the background, so the names are polled for up to five seconds
    // instead of being read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return OfferedNames(*dialog) == images; }, 5000)) << OfferedNames(*dialog).join(' ').toStdString();

    // Selects by the full filter text, with the patterns in the second brackets, not by the
    // shorter text shown in the combo box.
    dialog->selectNameFilter(filters[2]);
    const QStringList bitmaps = {"x.bmp"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return OfferedNames(*dialog) == bitmaps; }, 5000)) << OfferedNames(*dialog).join(' ').toStdString();
}

TEST(QtFileDialog, ShowsDescriptionsAsTheyStandAndStartsAtTheGivenEntry)
{
    std::unique_ptr<QFileDialog> dialog = MakeFileDialog(nullptr, kActionOpen, QString(), NameFiltersFromFilter(kOpenFilter), 1);
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    // Only the last pair of brackets, the one added by the conversion, is hidden; the brackets
    // that belong to the description stay visible.
    EXPECT_EQ(combo->itemText(0), "Images (*.JPG,*.JPEG,*.BMP)");
    EXPECT_EQ(combo->itemText(1), "JPEGs (*.JPG,*.JPEG)");
    EXPECT_EQ(combo->itemText(2), "Bitmaps (*.BMP)");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
}

// Saving must accept names that do not exist yet, hence AnyFile where opening has ExistingFile.
// With an empty default suffix, a name typed without an extension stays as typed.
TEST(QtFileDialog, SaveAsTakesAnyNameWithNoSuffixAdded)
{
    std::unique_ptr<QFileDialog> dialog =
        MakeFileDialog(nullptr, kActionSaveAs, QString(), NameFiltersFromFilter("Bitmaps (*.BMP)|*.BMP"), 0);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
}

}  // namespace
}  // namespace vortane
