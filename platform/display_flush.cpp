// Flushing the Wayland connection.
#include "display_flush.h"

#include <dlfcn.h>

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

namespace quinzola {

namespace {

using DisplayFlush = int (*)(void*);

struct WaylandConnection {
    void* display = nullptr;
    DisplayFlush flush = nullptr;
};

// The Wayland platform plugin has loaded libwayland-client already; we only borrow its flush, so the
// program needs no Wayland library of its own and runs where there is none.
WaylandConnection FindWaylandConnection()
{
    WaylandConnection connection;
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return connection;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* library = ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (native == nullptr || library == nullptr) {
        return connection;
    }
    connection.display = native->nativeResourceForIntegration(QByteArrayLiteral("wl_display"));
    connection.flush = reinterpret_cast<DisplayFlush>(::dlsym(library, "wl_display_flush"));
    return connection;
}

}  // namespace

void FlushDisplay()
{
    static const WaylandConnection connection = FindWaylandConnection();
    if (connection.display != nullptr && connection.flush != nullptr) {
        connection.flush(connection.display);
    }
}

}  // namespace quinzola
