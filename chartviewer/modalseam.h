#pragma once

// Every modal dialog of the selector runs through runModal(), so a widget test
// can answer it in advance instead of entering a modal loop.

#include <functional>

class QDialog;

namespace gorvenne {

// Receives the dialog, fully set up, and returns what exec() would have.
using ModalAnswer = std::function<int(QDialog &)>;

// Runs the dialog modally, or hands it to the installed answer.
int runModal(QDialog &dialog);

// Installs an answer for every following dialog; an empty one restores exec().
void setModalAnswer(ModalAnswer answer);

} // namespace gorvenne
