#pragma once

#include <QString>
#include <QStringList>

namespace plinkora {

// How the two lists are kept in the settings store (under settings_key::kFiles and kFolders):
// every entry followed by its separator, the last one included, with nothing escaped. An entry
// holding the separator comes back split there.
inline const QString kFilesSeparator = QStringLiteral("||MySeparator12||");
inline const QString kFoldersSeparator = QStringLiteral(";");

// The stored text of a list; the empty text for an empty list.
QString SavedListText(const QStringList& entries, const QString& separator);

// The entries of a stored text, in order; pieces that are empty or only blanks are skipped,
// blanks around a name are kept.
QStringList RestoredList(const QString& stored, const QString& separator);

}  // namespace plinkora
