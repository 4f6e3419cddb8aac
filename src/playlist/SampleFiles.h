#pragma once

#include <QString>

#include "common/SettingsStore.h"
#include "playlist/PathList.h"

namespace plinkora {

// The key of the sample record's scrambling.
inline const QString kSampleKey = QStringLiteral("fernwick");

// Scrambles the bytes of text, a text of paths (PathBytes: UTF-8, the stray bytes of a name as
// themselves), with a keyed shift (codes stay in 1..255); the result holds one character
// (U+0001..U+00FF) per byte. DecodeText undoes it for the same key, stray bytes included.
QString EncodeText(const QString& text, const QString& key);
QString DecodeText(const QString& text, const QString& key);

// True when an entry's text equals text exactly (case-sensitive).
bool ListContains(const PathList& list, const QString& text);

// The folder of the sample files beside the program.
QString SampleFolder(const QString& programFolder);

// Records the files of the sample folder (their full paths joined by "|") in the setting
// settings_key::kSnapshot, scrambled.
void SaveSampleSnapshot(SettingsStore& settings, const QString& programFolder);

// Adds the recorded sample files that still exist and are not in the list yet, in order.
void LoadSampleFiles(const SettingsStore& settings, PathList& list);

}  // namespace plinkora
