#include "options.h"

#include "inidocument.h"

namespace quillfare {

void addMissingOptions(IniDocument &document)
{
    if (!document.contains(optionsSection, hotkeyKey))
        document.setValue(optionsSection, hotkeyKey, defaultHotkey.toString());
}

} // namespace quillfare
