// Reading and writing a text box's number, by the toolkit's number rules.
#pragma once

#include <QLineEdit>
#include <QString>

#include "toolkit/number_text.h"

namespace vortane {

// The number the box's text starts with (0 for none).
inline double BoxNumber(const QLineEdit& box)
{
    return ReadNumber(box.text().toStdString());
}

// `text` into the box; a different text raises the box's Change inside the write.
inline void SetBoxText(QLineEdit& box, const char* text)
{
    box.setText(QString::fromUtf8(text));
}

// `value` into the box in the number-to-text form.
inline void SetBoxNumber(QLineEdit& box, double value)
{
    box.setText(QString::fromStdString(NumberToText(value)));
}

}  // namespace vortane
