/*
 * Turns one classic shell call into a plan, carries it out at once and returns the resulting code.
 */
#include "shellopen.h"

#include "executeplan.h"

namespace quillfare {

int ShellExecuteW(QWidget *owner, const QString &verb, const QString &target,
                  const QString &parameters, const QString &workingFolder, int showMode)
{
    Q_UNUSED(showMode);
    return carryOut(planExecute(verb, target), target, owner, parameters, workingFolder);
}

} // namespace quillfare
