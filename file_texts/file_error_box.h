// Telling the player that a file could not be saved or read: the reason in the game's language beside the
// system's own words, and a way to try the save again.
#pragma once

#include <QString>
#include <functional>
#include <system_error>

class QWidget;

namespace quinzola {

// The reason of a file error for the player, in the game's language, followed by the system's message.
QString FileErrorReason(std::error_code error);

// Runs save until it succeeds; after each failure a box owned by owner tells why and offers "Újra"
// (run it again) and "Mégse" (give this save up). A save refused for the whole run fails silently: the
// player was told at start-up. True once the save succeeded.
bool SaveOrTell(QWidget* owner, const QString& path, const std::function<std::error_code()>& save);

// Tells that the game reached the player's statistics but the history at path could not be made there,
// and that this is not said again while the program runs.
void TellHistoryNotMade(QWidget* owner, const QString& path, std::error_code error);

// Tells that the table at path can be read but not written: it shows as it is, records are not saved.
void TellTableReadOnly(QWidget* owner, const QString& path);

// Tells that the file at path can be read but not written: what it holds shows, nothing is saved into it.
void TellReadOnly(QWidget* owner, const QString& path);

// Tells that the file at path cannot be read and so will not be written while the program runs;
// consequence says what the player will see instead.
void TellUnreadable(QWidget* owner, const QString& path, std::error_code error, const QString& consequence);

}  // namespace quinzola
