#pragma once

#include <QString>

namespace plinkora {

// Collapses doubled separators in one left-to-right pass over non-overlapping pairs ("//" gives
// "/", "///" gives "//", "////" gives "//"). A path that starts with "/" keeps exactly one
// leading "/", however long the leading run was. Never fails.
QString NormalizePath(const QString& path);

}  // namespace plinkora
