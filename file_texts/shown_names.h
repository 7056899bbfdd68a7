// The names the table stores, as the player reads them in the interface language.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string_view>

#include "cp1250_text.h"

namespace quinzola {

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
