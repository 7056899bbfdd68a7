// The save failure and unreadable file boxes.
#include "file_error_box.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>

#include "atomic_file.h"
#include "message_box.h"

namespace quinzola {

namespace {

// Words file failures for the player and shows them in message boxes. ReasonText picks an
// untranslated sentence for an error code, FileErrorReason translates it and adds the system's
// message, and the box functions set that reason beside the absolute path. SaveOrTell alone acts
// on the answer, running the save again on Retry; the Tell functions just inform. No state is kept
// between calls.
const char* ReasonText(std::error_code error)
{
    // The category is tested before the number, since a FileProblem value and an errno value can
    // be the same integer with different meanings.
    if (error.category() == FileProblemCategory()) {
        switch (static_cast<FileProblem>(error.value())) {
        case FileProblem::Busy:
            // QT_TRANSLATE_NOOP only marks the text for Qt's extraction tool and leaves it as it
            // is. The lookup happens in FileErrorReason, whose context must stay "FileErrors" to
            // match.
            return QT_TRANSLATE_NOOP("FileErrors", "A fájlt a játék egy másik példánya (vagy más program) használja.");
        case FileProblem::NotRegularFile:
            return QT_TRANSLATE_NOOP("FileErrors", "Ez nem közönséges fájl.");
        case FileProblem::TooLarge:
            return QT_TRANSLATE_NOOP("FileErrors", "A fájl sérült: sokkal nagyobb, mint amekkora lehetne.");
        case FileProblem::WritesRefused:
            return QT_TRANSLATE_NOOP("FileErrors", "A fájl nem olvasható, ezért a játék nem írja felül.");
        case FileProblem::WouldBeTooLarge:
            return QT_TRANSLATE_NOOP("FileErrors",
                                     "A mentés után a fájl nagyobb lenne, mint amekkorát a játék be tud olvasni.");
        case FileProblem::CountAtLimit:
            return QT_TRANSLATE_NOOP("FileErrors", "A fájlban már nem fér el több játékos.");
        }
        return QT_TRANSLATE_NOOP("FileErrors", "Ismeretlen hiba.");
    }
    // Other categories are read as errno numbers, which is what SystemError stores.
    switch (error.value()) {
    case ENOSPC:
        return QT_TRANSLATE_NOOP("FileErrors", "Betelt a lemez.");
    case EDQUOT:
        return QT_TRANSLATE_NOOP("FileErrors", "Elfogyott a lemezkvótád.");
    case EACCES:
    case EPERM:
        return QT_TRANSLATE_NOOP("FileErrors", "Nincs jogod a fájl vagy a mappája írásához.");
    case EROFS:
        return QT_TRANSLATE_NOOP("FileErrors", "A fájl csak olvasható lemezen van.");
    case EFBIG:
        return QT_TRANSLATE_NOOP("FileErrors", "A fájl túl nagy.");
    case ENOENT:
    case ENOTDIR:
        return QT_TRANSLATE_NOOP("FileErrors", "A fájl vagy a mappája nem létezik.");
    case ELOOP:
        return QT_TRANSLATE_NOOP("FileErrors", "A fájlra mutató hivatkozások körbeérnek.");
    case EIO:
        return QT_TRANSLATE_NOOP("FileErrors", "Írási vagy olvasási hiba az eszközön.");
    // The vague sentence still helps, because FileErrorReason appends the system's message for the
    // same code.
    default:
        return QT_TRANSLATE_NOOP("FileErrors", "Nem sikerült írni vagy olvasni.");
    }
}

// Makes a relative path absolute, so the player can see which folder is meant. Symbolic links are
// not resolved, so the path shown may be the link's.
QString Shown(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

QString FileErrorReason(std::error_code error)
{
    // The system's message comes in the locale's 8-bit encoding, hence fromLocal8Bit. ENOSPC in an
    // English locale reads "Betelt a lemez. (No space left on device)".
    return QCoreApplication::translate("FileErrors", ReasonText(error)) + QStringLiteral(" (") +
           QString::fromLocal8Bit(error.message()) + QStringLiteral(")");
}

// save may run many times, so it must be repeatable after a failure. The loop has no retry limit;
// it ends on success, on a refused write or when the player gives up.
bool SaveOrTell(QWidget* owner, const QString& path, const std::function<std::error_code()>& save)
{
    for (;;) {
        const std::error_code error = save();
        if (!error) {
            return true;
        }
        // Tested before the box is built: a retry cannot lift a refusal that lasts the whole run.
        // The caller still gets false, as after a cancelled save.
        if (error == MakeError(FileProblem::WritesRefused)) {
            return false;
        }
        // Both values go into one arg call, which fills the places in a single pass. With chained
        // calls, a path containing "%2" would itself be taken for a place to fill.
        const QString text = QCoreApplication::translate("FileErrors",
                                                         "Hiba történt a(z) %1 fájl mentésekor!\n\n%2\n\n"
                                                         "Az „Újra” gombbal ismét megpróbálhatod, a „Mégse” gombbal "
                                                         "lemondasz erről a mentésről.")
                                 .arg(Shown(path), FileErrorReason(error));
        // Any answer other than Retry gives the save up.
        if (ShowMessageBox(owner, text, QStringLiteral("Quinzola"), BoxButtons::RetryCancel, BoxIcon::Error) !=
            BoxAnswer::Retry) {
            return false;
        }
    }
}

// The text promises silence for the rest of the run, but no flag is kept here; the caller has to
// keep that promise.
void TellHistoryNotMade(QWidget* owner, const QString& path, std::error_code error)
{
    const QString text =
        QCoreApplication::translate("FileErrors",
                                    "A játék bekerült az eredményeid közé, de a játékok története nem készülhet el "
                                    "itt: %1\n\n%2\n\nAmíg a játék fut, erről többet nem szólunk.")
            .arg(Shown(path), FileErrorReason(error));
    ShowMessageBox(owner, text, QStringLiteral("Quinzola"), BoxButtons::Ok, BoxIcon::Information);
}

void TellReadOnly(QWidget* owner, const QString& path)
{
    const QString text =
        QCoreApplication::translate("FileErrors",
                                    "A(z) %1 fájl csak olvasható!\n\nA játékosok listája megjelenik, de amíg a fájl "
                                    "csak olvasható, a játék nem tud eredményt menteni bele, és nem hoz létre, nem töröl "
                                    "benne játékost.")
            .arg(Shown(path));
    // Information rather than Error, since the contents can still be read and shown.
    ShowMessageBox(owner, text, QStringLiteral("Quinzola"), BoxButtons::Ok, BoxIcon::Information);
}

void TellTableReadOnly(QWidget* owner, const QString& path)
{
    const QString text = QCoreApplication::translate("FileErrors",
                                                     "A(z) %1 fájl csak olvasható!\n\nAz eredményjelző megjelenik, de "
                                                     "amíg a fájl csak olvasható, a játék nem tud új eredményt menteni bele.")
                             .arg(Shown(path));
    ShowMessageBox(owner, text, QStringLiteral("Quinzola"), BoxButtons::Ok, BoxIcon::Information);
}

// consequence is inserted as it comes, so the caller must pass it already translated.
void TellUnreadable(QWidget* owner, const QString& path, std::error_code error, const QString& consequence)
{
    const QString text = QCoreApplication::translate("FileErrors", "A(z) %1 fájl nem olvasható!\n\n%2\n\n%3")
                             .arg(Shown(path), FileErrorReason(error), consequence);
    ShowMessageBox(owner, text, QStringLiteral("Quinzola"), BoxButtons::Ok, BoxIcon::Error);
}

}  // namespace quinzola
