/*
 * Sends modal dialogs to one replaceable function, or to exec() while none is installed.
 */
#include "modalseam.h"

#include <QDialog>

namespace gorvenne {

namespace {
ModalAnswer &installedAnswer()
{
    // Starts empty, which tests as false in runModal().
    static ModalAnswer answer;
    return answer;
}
} // namespace

int runModal(QDialog &dialog)
{
    if (const ModalAnswer &answer = installedAnswer())
        return answer(dialog);
    return dialog.exec();
}

void setModalAnswer(ModalAnswer answer)
{
    installedAnswer() = std::move(answer);
}

} // namespace gorvenne
