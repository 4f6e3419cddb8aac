#include "common/ErrorReport.h"

#include "common/ProgramInfo.h"
#include "common/Wording.h"

namespace plinkora {

QString ErrorReportText(const QString& description, const QString& location, int line) {
  return description + QStringLiteral("\r\n") + location + Shown(text::kAtLine).arg(line) +
         QStringLiteral("\r\r") + Shown(text::kErrorPlease).arg(kSupportAddress);
}

QString Trap::WindowLocation(const char* procedure) {
  return QStringLiteral("in Tessaloop2021/08/31.Form1.") + QString::fromLatin1(procedure) +
         QLatin1Char(' ');
}

QString Trap::ModuleLocation(const char* procedure) {
  return QStringLiteral("in Tessaloop2021/08/31.Main.") + QString::fromLatin1(procedure) +
         QLatin1Char(' ');
}

Notice ReportNotice(const QString& text) {
  return {text, MessageStyle::Exclamation, Shown(text::kErrorTitle), {}};
}

void ShowErrorReport(Dialogs& dialogs, const QString& text) {
  dialogs.MessageBox(ReportNotice(text));
}

ReportSink ShowIn(Dialogs& dialogs) {
  return [&dialogs](const QString& text) { ShowErrorReport(dialogs, text); };
}

void Trap::Report(const QString& description, int line) {
  if (sink_) {
    sink_(ErrorReportText(description, location_, line));
  }
}

}  // namespace plinkora
