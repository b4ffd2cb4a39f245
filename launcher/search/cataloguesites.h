#pragma once

// Every site of the catalogue as the text field finds it: by its caption as
// the user reads it (no access-key "&", accents ignored) and by its address,
// with the menu path it sits under ("Tessavin › Web Site").

#include <QString>

#include <vector>

namespace quillfare {

struct CatalogueSite
{
    QString caption; // without its "&" marks
    QString path;    // the submenus above it, joined by " › "
    QString target;
    QString foldedCaption;
    QString foldedTarget;
};

// Made at the first call, from the catalogue compiled in; entries without a
// target are left out.
const std::vector<CatalogueSite> &catalogueSites();

} // namespace quillfare
