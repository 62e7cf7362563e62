// The File menu commands and the close request: New, Open, Reopen, Save,
// Save As, Close and the Unload event.
#include "app/main_window.h"

#include <QCloseEvent>

#include "app/picture_box.h"
#include "toolkit/common_dialog.h"
#include "toolkit/message_box.h"
#include "toolkit/picture_io.h"

namespace vortane {

namespace {

const QString kOpenFilter =
    QStringLiteral("Images (*.JPG,*.JPEG,*.BMP)|*.JPG;*.JPEG;*.BMP|JPEGs (*.JPG,*.JPEG)|*.JPG;*.JPEG|Bitmaps (*.BMP)|*.BMP");
const QString kSaveFilter = QStringLiteral("Bitmaps (*.BMP)|*.BMP");

}  // namespace

void MainForm::setFileDialog(FileDialogService* service)
{
    CMDialog1->setService(service);
}

void MainForm::ReportFileFailure(const QString& what, const QString& fileName, const QString& reason)
{
    messageBox_->Show(this, QStringLiteral("%1 %2\n\n%3").arg(what, fileName, reason), vbOKOnly, ProgramTitle());
}

bool MainForm::LoadOntoSurface(const QString& fileName)
{
    QImage picture;
    QString error;
    if (!LoadPicture(fileName, Picture1->Image().size(), picture, error)) {
        ReportFileFailure(QStringLiteral("Cannot open"), fileName, error);
        return false;
    }
    Picture1->TakePicture(picture);
    return true;
}

bool MainForm::WritePicture(const QString& fileName)
{
    QString error;
    if (!SavePicture(Picture1->Image(), fileName, error)) {
        ReportFileFailure(QStringLiteral("Cannot save"), fileName, error);
        return false;
    }
    return true;
}

void MainForm::NewSubMenu_Click()
{
    Picture1->TakePicture(QImage());
}

void MainForm::OpenSubMenu_Click()
{
    CommonDialog& dialog = *CMDialog1;
    const QString previousName = dialog.FileName;
    dialog.Filter = kOpenFilter;
    dialog.FilterIndex = 1;
    dialog.CancelError = true;
    if (dialog.SetAction(kActionOpen) == kCancelError)
        return;
    // A file that does not load leaves everything as a cancelled dialog does,
    // so the name never points at a picture that is not on the surface.
    if (!LoadOntoSurface(dialog.FileName)) {
        dialog.FileName = previousName;
        return;
    }
    state_.ImageSaved = true;
    state_.MousePressed = false;
}

void MainForm::ReopenSubMenu_Click()
{
    if (LoadOntoSurface(CMDialog1->FileName))
        state_.ImageSaved = true;
}

void MainForm::SaveSubMenu_Click()
{
    Save();
}

void MainForm::SaveAsSubMenu_Click()
{
    SaveAs();
}

bool MainForm::Save()
{
    const QString name = CMDialog1->FileName;
    bool saved = false;
    // A photo's name (and any other ending in g) is never overwritten with
    // bitmap data without asking for a name first.
    if (name.isEmpty() || name.back().toLower() == QLatin1Char('g')) {
        saved = SaveAs();
    } else {
        saved = WritePicture(name);
        if (saved)
            state_.ImageSaved = true;
    }
    state_.MousePressed = false;
    return saved;
}

bool MainForm::SaveAs()
{
    CommonDialog& dialog = *CMDialog1;
    const QString previousName = dialog.FileName;
    dialog.FileName.clear();
    dialog.Filter = kSaveFilter;
    dialog.FilterIndex = 1;
    dialog.CancelError = true;
    const int error = dialog.SetAction(kActionSaveAs);
    state_.MousePressed = false;
    if (error == kCancelError) {
        dialog.FileName = previousName;
        return false;
    }
    // A name that could not be written is not the picture's name: as after a
    // failed Open, the name it had stays.
    if (!WritePicture(dialog.FileName)) {
        dialog.FileName = previousName;
        return false;
    }
    state_.ImageSaved = true;
    return true;
}

void MainForm::CloseSubMenu_Click()
{
    if (state_.ImageSaved) {
        EndProgram();
        return;
    }
    const QString prompt = QStringLiteral("Save ") + CMDialog1->FileName + QStringLiteral("?");
    const int answer = messageBox_->Show(this, prompt, vbYesNoCancel, ProgramTitle());
    if (answer == vbYes) {
        // Strokes that were not written are kept: the program runs on.
        if (Save())
            EndProgram();
    } else if (answer == vbNo) {
        EndProgram();
    }
}

void MainForm::Form_Unload(std::int16_t& cancel)
{
    cancel = 1;
    CloseSubMenu_Click();
}

void MainForm::EndProgram()
{
    endProgram_();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // The Unload always sets the cancel flag, so the close request never
    // closes the window: Close has either ended the program already or left
    // it running with the window open.
    std::int16_t cancel = 0;
    Form_Unload(cancel);
    event->ignore();
}

}  // namespace vortane
