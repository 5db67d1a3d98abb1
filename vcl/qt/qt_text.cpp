/*
 * Converts strings between the core and Qt, with UTF-16 standard strings as the step between.
 */
#include "vcl/qt/qt_text.h"

#include "vcl/core/text_encodings.h"

namespace vcl {

QString qt::text(const std::string& utf8) {
  return QString::fromStdU16String(utf8_to_utf16(utf8));
}

std::string qt::core_text(const QString& text) {
  return utf16_to_utf8(text.toStdU16String());
}

}  // namespace vcl
