/*
 * Turns a failed step into the text of an error report and passes it to a sink. A Trap holds the
 * location, gives ErrorReportText the failure's description and line, and hands the result to its
 * sink; the sink that ShowIn makes shows it as a style-48 box through Dialogs.
 */
#include "common/ErrorReport.h"

#include "common/ProgramInfo.h"
#include "common/Wording.h"

namespace plinkora {

QString ErrorReportText(const QString& description, const QString& location, int line) {
  // The description comes first, then CR LF, the location and the line, then two bare CRs before
  // the request to write to the support address.
  return description + QStringLiteral("\r\n") + location + Shown(text::kAtLine).arg(line) +
         QStringLiteral("\r\r") + Shown(text::kErrorPlease).arg(kSupportAddress);
}

QString Trap::Location(const char* project, const char* object, const char* procedure) {
  return QStringLiteral("in %1.%2.%3 ")
      .arg(QLatin1String(project), QLatin1String(object), QLatin1String(procedure));
}

QString Trap::WindowLocation(const char* procedure) {
  return Location(report_location::kProject, report_location::kWindowObject, procedure);
}

QString Trap::ModuleLocation(const char* procedure) {
  return Location(report_location::kProject, report_location::kMainModule, procedure);
}

QString Trap::ScanLocation() {
  return Location(report_location::kScanProject, report_location::kScanModule,
                  report_location::kScan);
}

Notice ReportNotice(const QString& text) {
  return {text, MessageStyle::Exclamation, Shown(text::kErrorTitle), {}};
}

void ShowErrorReport(Dialogs& dialogs, const QString& text) {
  dialogs.MessageBox(ReportNotice(text));
}

ReportSink ShowIn(Dialogs& dialogs) {
  // The lambda holds a reference to dialogs, so that Dialogs object must outlive every Trap built
  // from this sink.
  return [&dialogs](const QString& text) { ShowErrorReport(dialogs, text); };
}

void Trap::Report(const QString& description, int line) {
  // A Trap made with an empty sink drops its reports.
  if (sink_) {
    sink_(ErrorReportText(description, location_, line));
  }
}

}  // namespace plinkora
