// Names held as code page 1250 bytes, shown and edited as Qt text: the conversion at the UI's edge.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

#include "code_page_1250.h"

namespace quinzola {

inline QString FromCp1250(std::string_view bytes) { return QString::fromStdString(Cp1250ToUtf8(bytes)); }

// A character code page 1250 cannot hold becomes '?'.
inline std::string ToCp1250(const QString& text) { return Utf8ToCp1250(text.toStdString()); }

// A stored name as the player reads it: the table's two placeholders ("<üres>" for an empty entry,
// "Senki" for nobody) in the interface language, every other name as it is. The stored bytes never change.
inline QString ShownName(std::string_view bytes)
{
    const QString name = FromCp1250(bytes);
    if (name == QStringLiteral("<üres>")) {
        return QCoreApplication::translate("StoredNames", "<üres>");
    }
    if (name == QStringLiteral("Senki")) {
        return QCoreApplication::translate("StoredNames", "Senki");
    }
    return name;
}

}  // namespace quinzola
