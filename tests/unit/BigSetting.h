#pragma once

#include <QRegularExpression>
#include <QString>

namespace plinkora::test {

// The n-th of a series of large setting values, each of `size` characters between markers that
// name it, so that a value cut short or mixed from two writes is seen.
inline QString BigSetting(int n, int size) {
  return QStringLiteral("begin %1 ").arg(n) + QString(size, QChar(u'a' + n % 26)) +
         QStringLiteral(" end %1").arg(n);
}

// n when `value` is BigSetting(n, size) whole, else -1.
inline int BigSettingNumber(const QString& value, int size) {
  static const QRegularExpression begin(QStringLiteral("^begin (\\d+) "));
  const QRegularExpressionMatch match = begin.match(value);
  if (!match.hasMatch()) {
    return -1;
  }
  const int n = match.captured(1).toInt();
  return value == BigSetting(n, size) ? n : -1;
}

}  // namespace plinkora::test
