#pragma once

// The launcher's window shown and active, with the keyboard in its text
// field; null if the window never became active (on Wayland it is active a
// moment after it is shown).

#include "tfrmmain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

inline QLineEdit *typingField(quillfare::TfrmMain &f)
{
    f.Mostrar1Click();
    f.activateWindow();
    if (!QTest::qWaitFor([&f] { return QApplication::activeWindow() == &f; }))
        return nullptr;
    f.ComboBox1->lineEdit()->setFocus();
    return f.ComboBox1->lineEdit();
}
