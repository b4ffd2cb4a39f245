#pragma once

#include "modalseam.h"

// While alive, every modal box, dialog and popup menu of the launcher is
// answered by the test instead of shown.
class ScriptedModals
{
public:
    ScriptedModals() { quillfare::ModalSeam::setScripted(true); }
    ~ScriptedModals() { quillfare::ModalSeam::setScripted(false); }
    ScriptedModals(const ScriptedModals &) = delete;
    ScriptedModals &operator=(const ScriptedModals &) = delete;
};
