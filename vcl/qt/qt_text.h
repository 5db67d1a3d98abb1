#pragma once

#include <QString>
#include <string>

namespace vcl::qt {

// Qt's text is UTF-16; the core's is UTF-8. Both ways go through the core's one decoder, so
// that bytes which are not UTF-8 show as U+FFFD exactly as on every backend.
QString text(const std::string& utf8);
std::string core_text(const QString& text);

}  // namespace vcl::qt
