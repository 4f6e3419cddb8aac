#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace plinkora {

class DesktopPlayer;

// org.mpris.MediaPlayer2.Player: the transport commands, the play state, the track and the
// volume. Commands are answered at once and carried out on the window's next turn, so a message
// box that a command raises never holds the caller.
class MprisPlayer : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(double Rate READ Rate)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
  Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
  Q_PROPERTY(bool Shuffle READ Shuffle WRITE SetShuffle)
  Q_PROPERTY(QString LoopStatus READ LoopStatus)
  Q_PROPERTY(qlonglong Position READ Position)
  Q_PROPERTY(double MinimumRate READ Rate)
  Q_PROPERTY(double MaximumRate READ Rate)
  Q_PROPERTY(bool CanGoNext READ CanControl)
  Q_PROPERTY(bool CanGoPrevious READ CanControl)
  Q_PROPERTY(bool CanPlay READ CanControl)
  Q_PROPERTY(bool CanPause READ CanControl)
  Q_PROPERTY(bool CanSeek READ CanSeek)
  Q_PROPERTY(bool CanControl READ CanControl)

 public:
  // Errors are answered on `bus`, the connection the object is published on.
  MprisPlayer(QObject* object, DesktopPlayer& player, QDBusConnection bus);

  QString PlaybackStatus() const;
  double Rate() const { return 1.0; }
  QVariantMap Metadata() const;
  double Volume() const;
  void SetVolume(double volume);
  bool Shuffle() const;
  void SetShuffle(bool on);
  // The list wraps at both ends, in both modes.
  QString LoopStatus() const { return QStringLiteral("Playlist"); }
  // Microseconds, as every time of MPRIS.
  qlonglong Position() const;
  bool CanSeek() const { return true; }
  bool CanControl() const { return true; }

 public slots:
  void Play();
  void Pause();
  void PlayPause();
  void Stop();
  void Next();
  void Previous();
  // Move the playing or paused track (Seek past its end plays the next one); Seeked tells where
  // it then stands.
  void Seek(qlonglong offset);
  void SetPosition(const QDBusObjectPath& track, qlonglong position);
  // A local file plays as a drop of it does, a local folder adds its tree; any other URI, or a
  // path that is not there, is refused with InvalidArgs and changes nothing.
  void OpenUri(const QString& uri, const QDBusMessage& message);

 signals:
  void Seeked(qlonglong position);

 private:
  DesktopPlayer& player_;
  QDBusConnection bus_;
};

}  // namespace plinkora
