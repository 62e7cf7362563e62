// The splash window: a borderless black window with the splash picture, shown
// first. Its timer opens the main window once and closes the splash.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

#include "engine/effect.h"

class QTimer;

namespace vortane {

class MainForm;

class LogoForm : public QWidget {
    Q_OBJECT

public:
    // The tick creates the main window on `state` into `mainForm`, which the
    // caller keeps for the rest of the run. The splash deletes itself on closing.
    LogoForm(EffectState& state, std::unique_ptr<MainForm>& mainForm);
    ~LogoForm() override;

    // The Load: centres the window; the timer runs from construction.
    void Form_Load();
    // The tick: shows the main window (loaded first), then closes the splash.
    void Timer1_Timer();

    QTimer* Timer1 = nullptr;
    // The splash picture as it is stored in the program.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The splash reacts to no input and to no close request but its own.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EffectState& state_;
    std::unique_ptr<MainForm>& mainForm_;
    QImage picture_;
    bool loaded_ = false;
    bool closing_ = false;
};

}  // namespace vortane
