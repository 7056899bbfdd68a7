// Names held as code page 1250 bytes, shown and edited as Qt text: the conversion at the UI's edge.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "code_page_1250.h"

namespace quinzola {

inline QString FromCp1250(std::string_view bytes) { return QString::fromStdString(Cp1250ToUtf8(bytes)); }

// A character code page 1250 cannot hold becomes '?'.
inline std::string ToCp1250(const QString& text) { return Utf8ToCp1250(text.toStdString()); }

}  // namespace quinzola
