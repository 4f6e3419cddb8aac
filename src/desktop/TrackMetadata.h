#pragma once

#include <QString>
#include <QVariantMap>

namespace plinkora {

class Form1Player;

// The MPRIS metadata of the track in `file`: its id, URL and a title made from its name. With
// no file, the "no track" id alone.
QVariantMap TrackMetadata(const QString& file);

// "Playing", "Paused" or "Stopped".
QString PlaybackStatusText(const Form1Player& player);

}  // namespace plinkora
