#pragma once

// Search keywords: "wiki Tierra" searches Wikipedia for "Tierra". A keyword
// is a word, a space and then the words to search for; its address holds
// "%s" where the words go, percent-encoded. The defaults (g, ddg, w, wiki,
// yt, maps, tr) take the catalogue's own address of the site where it has
// one; the user's own come from the settings file's [Keywords] section, one
// "key=address with %s" a line, and replace a default of the same key.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quillfare {

class IniDocument;

inline constexpr QStringView keywordsSection = u"Keywords";

struct SearchKeyword
{
    QString key;     // "wiki", lower case
    QString name;    // "Wikipedia"; a user's own: the address's host
    QString address; // with "%s"
};

struct KeywordSearch
{
    SearchKeyword keyword;
    QString words;   // as typed after the keyword
    QString address; // the keyword's with the words in it
};

class SearchKeywords
{
public:
    // The defaults alone.
    SearchKeywords();

    // The process's keywords: the defaults until setUserKeywords().
    static SearchKeywords &instance();

    // The user's own from [Keywords]: a line whose address has no "%s", no
    // scheme of a web address, or whose key is not one word, is left out
    // with a note on standard error.
    void readUserKeywords(const IniDocument &document);

    const std::vector<SearchKeyword> &keywords() const { return m_keywords; }

    // The search `text` asks for: a keyword (case ignored), a blank and at
    // least one word.
    std::optional<KeywordSearch> searchFor(const QString &text) const;

private:
    std::vector<SearchKeyword> m_keywords;
};

// `address` with its "%s" replaced by `words` percent-encoded (blanks, "&",
// "#", "%" and every character beyond ASCII).
QString searchAddress(const QString &address, const QString &words);

} // namespace quillfare
