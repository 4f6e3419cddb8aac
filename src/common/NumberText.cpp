/*
 * Reads numbers from texts, either the whole text strictly or its leading digits, and rounds
 * halves to even.
 */
#include "common/NumberText.h"

#include <cmath>
#include <regex>
#include <string>

#include "common/ErrorReport.h"

namespace plinkora {

double StrictNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) {
    throw Failure("Type mismatch");
  }
  return value;
}

double LeadingNumber(const QString& text) {
  // Group 1 is the number without leading blanks; "1e" matches only "1" because an exponent needs
  // digits.
  static const std::regex kLeading(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))");
  const std::string bytes = text.toStdString();
  std::smatch match;
  if (!std::regex_search(bytes, match, kLeading)) {
    return 0.0;
  }
  const double value = std::strtod(match[1].str().c_str(), nullptr);
  // An overflow such as "1e999" is infinite and gives 0.
  return std::isfinite(value) ? value : 0.0;
}

long long RoundHalfEven(double value) {
  // nearbyint rounds in the default mode, which is to nearest with ties to even.
  return static_cast<long long>(std::nearbyint(value));
}

}  // namespace plinkora
