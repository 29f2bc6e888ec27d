// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform_shell.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <QApplication>
#include <QScreen>

#include "app/application.h"
#include "app/fatal_error.h"
#include "app/program_icon.h"
#include "app/session_end.h"
#include "app/skin_attachment.h"
#include "platform/system/program_directory.h"
#include "ui/font_substitution.h"
#include "ui/interface_language.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"

namespace app {

namespace {

// The command line is ignored: Qt sees only the program's name.
int g_argc = 1;
char g_programName[] = "zorvane";
char* g_argv[] = {g_programName, nullptr};

void enterProgramDirectory()
{
    std::error_code error;
    std::filesystem::current_path(platform::programDirectory(), error);
    if (error)
        fatalError("cannot enter the program's directory: " + error.message());
}

// While the application object is being made, Qt's messages are held back. Qt reports a display it
// cannot open (or no usable window system at all) with a fatal message and would then abort: that
// becomes one line on stderr and exit code -1. Once the object stands, the held messages go out.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> g_heldMessages;

// Qt goes on without a thread it could not start (its X11 event reader, say), and then waits for it for
// ever: under a tight cap on memory that is a hang. It is a fatal error instead: one line, exit code -1.
void failOnThreadNotStarted(QtMsgType type, const QString& text)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg)
        && text.startsWith(QLatin1String("QThread::start: Thread creation error")))
        fatalErrorOnConsole("cannot start a thread: " + text.toStdString());
}

QtMessageHandler g_laterHandler = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    failOnThreadNotStarted(type, text);
    if (g_laterHandler)
        g_laterHandler(type, context, text);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    failOnThreadNotStarted(type, text);
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        fatalErrorOnConsole(display != nullptr && *display != '\0'
                ? "cannot open the display \"" + std::string(display) + "\""
                : std::string("cannot open the display: DISPLAY is not set"));
    }
    g_heldMessages.push_back({type, context.category != nullptr ? context.category : "", text});
}

// A frame of the stage repaints a few small boxes. Through a shared-memory image Qt waits for the X server
// to be done with the image before every paint (a round trip per frame) and the server answers every
// flush with an event; sent over the connection, the few boxes cost both processes less. A setting of the
// player's own is left alone.
void preferPlainImageTransfers()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

std::unique_ptr<QApplication> createApplication()
{
    preferPlainImageTransfers();
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<Application>(g_argc, g_argv);
    g_laterHandler = previous;
    qInstallMessageHandler(watchMessages);
    for (const auto& message : std::exchange(g_heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previous(message.type, context, message.text);
    }
    return application;
}

} // namespace

PlatformShell::PlatformShell(ExitRoutines& exitRoutines)
{
    dropOnFatalError(&exitRoutines);
    routeTerminateToFatalError();
    enterProgramDirectory();
    m_application = createApplication();
    QApplication::setApplicationName(QStringLiteral("Zorvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.5.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Qorvin"));
    QApplication::setDesktopFileName(QStringLiteral("zorvane"));
    QApplication::setWindowIcon(programIcon());
    // Closing the last window ends the loop; the loop is only entered once a window exists.
    QApplication::setQuitOnLastWindowClosed(true);
    ui::installFontSubstitutions();
    // The player's language, as the system's UI languages ask for it; the program's own Simplified Chinese
    // where there is no translation.
    ui::installInterfaceLanguage(*m_application);
    m_sessionEnd = std::make_unique<SessionEnd>();
}

PlatformShell::~PlatformShell() { dropOnFatalError(nullptr); }

void PlatformShell::loadStartupWindow(QWidget& window, const std::function<void()>& created)
{
    m_window = &window;
    created();
    if (!m_window)
        return;
    if (auto* main = qobject_cast<ui::MainWindow*>(m_window.data())) {
        main->showCentred();
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->move(ui::centredPlacement(screen->availableGeometry(), m_window->size()));
    m_window->show();
}

void PlatformShell::runMessageLoop()
{
    m_loopEntered = true;
    if (!m_window || !m_window->isVisible())
        return;
    m_quitCode = QApplication::exec();
}

int PlatformShell::shutdown()
{
    m_sessionEnd.reset();
    m_application.reset();
    m_skinEngine.reset();
    return m_quitCode;
}

void PlatformShell::holdSkinEngine(std::unique_ptr<SkinEngine> engine) { m_skinEngine = std::move(engine); }

} // namespace app
