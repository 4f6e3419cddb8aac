#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace plinkora {

// The order a file manager shows names in: case-insensitive, with runs of digits compared by
// their value ("2" before "10"). Names equal in that order are ordered by their exact text, so
// the order is total. Negative, zero or positive as a is before, equal to or after b.
int CompareNames(QStringView a, QStringView b);

// The same order for names as a folder lists them (bytes), as their texts (PathText.h) compare;
// no text is made while both names are ASCII.
int CompareNames(QByteArrayView a, QByteArrayView b);

void SortNames(QStringList& names);

// Case-insensitive wildcard match of a name against a pattern with "*" and "?"; "*.*" matches
// every name, as directory searches treat it.
bool MatchesPattern(QStringView name, QStringView pattern);
// The same for a name as a folder lists it (bytes), as its text (PathText.h) matches; no text is
// made for "*", "*.*" and a "*" followed by plain characters when the name's end is ASCII.
bool MatchesPattern(QByteArrayView name, QStringView pattern);

}  // namespace plinkora
