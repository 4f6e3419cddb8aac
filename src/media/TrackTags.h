#pragma once

#include <QByteArray>
#include <QString>

namespace plinkora {

// What a file says about itself in its tags. Empty texts where a tag is missing.
struct TrackTags {
  QString title;
  QString artist;
  QString album;
  QByteArray cover;   // the embedded picture's bytes as stored (JPEG, PNG, ...); empty: none
  QString coverType;  // its media type, e.g. "image/jpeg"
  bool operator==(const TrackTags&) const = default;
};

}  // namespace plinkora
