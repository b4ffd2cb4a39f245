/*
 * Each dialog call first consults one process-wide set of prepared answers and opens the real Qt
 * dialog only when that set has nothing to give. Message boxes draw on the button queue, both file
 * dialogs share the name queue, and the number prompt and printer dialog share the integer queue,
 * so answers must be queued in the order the dialogs will open. A queued answer wins whether or
 * not answering is on; the flag only decides what happens once the queue is empty.
 */
#include "modalseam.h"

#include <deque>
#include <optional>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace gorvenne::ModalSeam {

namespace {
struct Answers
{
    std::deque<QMessageBox::StandardButton> buttons;
    std::deque<QString> fileNames;
    std::deque<int> ints;
    QStringList shown;
    // Off at first, so an empty queue leads to the real dialog until setAnswering(true).
    bool answering = false;
};
Answers &answers()
{
    static Answers a;
    return a;
}
} // namespace

namespace {
// The queued or automatic answer to a box, if tests answer it.
std::optional<QMessageBox::StandardButton> answerFor(const QString &text,
                                                     QMessageBox::StandardButtons buttons)
{
    Answers &a = answers();
    // The queued button is returned as it is, even if the box does not offer it.
    if (!a.buttons.empty()) {
        const QMessageBox::StandardButton b = a.buttons.front();
        a.buttons.pop_front();
        a.shown << text;
        return b;
    }
    if (a.answering) {
        a.shown << text;
        // Tries the standard buttons from the lowest bit upward, so Yes | No answers Yes whatever
        // the default button or display order. A box with no standard buttons falls through to
        // NoButton.
        for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
            if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
                return static_cast<QMessageBox::StandardButton>(bit);
        }
        return QMessageBox::NoButton;
    }
    return std::nullopt;
}
} // namespace

QMessageBox::StandardButton message(QWidget *parent, BoxKind kind, const QString &caption,
                                    const QString &text, QMessageBox::StandardButtons buttons)
{
    if (const auto answer = answerFor(text, buttons))
        return *answer;
    switch (kind) {
    case BoxKind::Information:
        return QMessageBox::information(parent, caption, text, buttons);
    case BoxKind::Warning:
        return QMessageBox::warning(parent, caption, text, buttons);
    case BoxKind::Critical:
        // Critical leaves the switch for the shared return below, so every path returns a value.
        break;
    }
    return QMessageBox::critical(parent, caption, text, buttons);
}

QMessageBox::StandardButton exec(QMessageBox &box)
{
    if (const auto answer = answerFor(box.text(), box.standardButtons()))
        return *answer;
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

namespace {
// A queued file name, or "cancel" while answering; nullopt: ask the user.
std::optional<QString> answeredFileName()
{
    Answers &a = answers();
    if (!a.fileNames.empty()) {
        const QString name = a.fileNames.front();
        a.fileNames.pop_front();
        return name;
    }
    // A null name is also what Qt's file dialogs return on cancel, so callers need no special
    // case.
    if (a.answering)
        return QString();
    return std::nullopt;
}
} // namespace

QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                     const QString &filter)
{
    if (const std::optional<QString> answer = answeredFileName())
        return *answer;
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    if (const std::optional<QString> answer = answeredFileName())
        return *answer;
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

bool getInt(QWidget *parent, const QString &caption, const QString &label, int value, int min,
            int max, int *result)
{
    Answers &a = answers();
    // The queued number is not checked against min and max. result must point to an int, as it is
    // written without a null check.
    if (!a.ints.empty()) {
        *result = a.ints.front();
        a.ints.pop_front();
        return true;
    }
    // Here *result keeps the caller's value, while the real dialog below writes it even when
    // cancelled.
    if (a.answering)
        return false;
    bool ok = false;
    *result = QInputDialog::getInt(parent, caption, label, value, min, max, 1, &ok);
    return ok;
}

bool printerDialog(QWidget *parent, QPrinter *printer)
{
    Answers &a = answers();
    if (!a.ints.empty()) {
        const int answer = a.ints.front();
        a.ints.pop_front();
        return answer != 0;
    }
    if (a.answering)
        return false;
    // Setup, not printing: the dialog only chooses the printer and its settings.
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(QObject::tr("Printer setup"));
    // The accept button's label may be translated in either context, so both are compared; a
    // dialog without such a button keeps its labels.
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QPrintDialog::tr("&Print") || button->text() == QObject::tr("&Print"))
            button->setText(QObject::tr("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

void setAnswering(bool on)
{
    answers().answering = on;
}

void queueButton(QMessageBox::StandardButton button)
{
    answers().buttons.push_back(button);
}

void queueFileName(const QString &fileName)
{
    answers().fileNames.push_back(fileName);
}

void queueInt(int value)
{
    answers().ints.push_back(value);
}

QStringList shown()
{
    // Also holds the texts of boxes answered automatically. The list is a copy, so a later clear()
    // does not change it.
    return answers().shown;
}

void clear()
{
    Answers &a = answers();
    const bool answering = a.answering;
    // Empties the three queues and the recorded texts in one step. The flag is carried over, so
    // clearing between tests does not bring real dialogs back.
    a = Answers{};
    a.answering = answering;
}

} // namespace gorvenne::ModalSeam
