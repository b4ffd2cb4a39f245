#pragma once

// One row the text field offers: what it shows, what it says it is, and what
// the field then holds.

#include <QString>

#include <cstdint>

namespace quillfare {

struct Suggestion
{
    // In the order rows of equal worth are shown.
    enum class Kind : std::uint8_t
    {
        Application,
        Action, // an application's own action: "Firefox › New Private Window"
        Recent,
        Document, // a document another program opened lately (recently-used.xbel)
        Site,
        Program,
        Folder,
        File,
        IndexedFile, // found by the desktop's file index
        // Above the ranked rows, in this order:
        Enter,       // what Enter will do with the field's text
        Calculation, // "= 84"
        Search,      // "Search Wikipedia for “Tierra”"
    };

    Kind kind = Kind::Recent;
    QString title;       // the application's or site's name, or the target
    QString detail;      // "Application", a site's menu path, "Recent", "Folder", ...
    QString fieldText;   // what the field holds once the user moves to the row
    QString icon;        // an application's own icon (theme name or file); empty for the kind's
    QString desktopFile; // applications and actions: the entry that starts it
    QString action;      // actions: the entry's action id
    double score = 0;    // match and use together; higher first

    friend bool operator==(const Suggestion &, const Suggestion &) = default;
};

} // namespace quillfare
