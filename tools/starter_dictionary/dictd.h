#pragma once

#include "text/expected.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// dictd dictionaries (as Debian's dict-* packages install them): a .index of
// "headword TAB offset TAB length" lines and a .dict or dictzip'ed .dict.dz.
namespace wm::starter {

struct DictdDictionary {
    // Articles by headword as the index writes it (lower case for the
    // English-Russian dictionaries), in index order: homographs may have
    // several.
    QHash<QString, QStringList> articles;

    QStringList articlesOf(const QString& headword) const { return articles.value(headword); }
};

// The whole content of a source file.
Expected<QByteArray> readWholeFile(const QString& path);

Expected<DictdDictionary> readDictd(const QString& indexPath, const QString& dataPath);

} // namespace wm::starter
