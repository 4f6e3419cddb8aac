#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <source_location>
#include <stdexcept>

#include "common/Dialogs.h"
#include "common/Wording.h"

namespace plinkora {

// A failure that a trapped procedure reports by its description.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds the text of the error report box.
QString ErrorReportText(const QString& description, const QString& location, int line);

// A report's box: style 48, titled "Application Error".
Notice ReportNotice(const QString& text);

// Shows a report's text in its box.
void ShowErrorReport(Dialogs& dialogs, const QString& text);

// Where a trap's reports go: the text of each report box, in order. Work that runs off the UI
// thread collects the texts and hands them to the UI thread, which shows them.
using ReportSink = std::function<void(const QString& reportText)>;

// A sink that shows every report at once (UI thread only).
ReportSink ShowIn(Dialogs& dialogs);

// The error trap of a procedure: each step runs through operator(); a step that throws is shown
// in one "Application Error" box (style 48) naming the procedure and the step's source line, and
// the procedure goes on with its next step. Nothing is retried.
//
//   Trap trap(dialogs, Trap::WindowLocation(report_location::kStartTrack));
//   trap([&] { ... });
class Trap {
 public:
  Trap(Dialogs& dialogs, QString location)
      : sink_(ShowIn(dialogs)), location_(std::move(location)) {}
  Trap(ReportSink sink, QString location)
      : sink_(std::move(sink)), location_(std::move(location)) {}

  // "in <project>.<object>.<procedure> ", with the words of report_location (Wording.h).
  static QString Location(const char* project, const char* object, const char* procedure);
  // A procedure of the main window, of the module "Main", and the folder scan's own.
  static QString WindowLocation(const char* procedure);
  static QString ModuleLocation(const char* procedure);
  static QString ScanLocation();

  template <typename Step>
  void operator()(Step&& step, std::source_location where = std::source_location::current()) {
    try {
      step();
    } catch (const std::exception& e) {
      Report(QString::fromUtf8(e.what()), static_cast<int>(where.line()));
    } catch (...) {
      Report(Shown(text::kUnexpectedError), static_cast<int>(where.line()));
    }
  }

  const QString& location() const { return location_; }

 private:
  void Report(const QString& description, int line);

  ReportSink sink_;
  QString location_;
};

}  // namespace plinkora
