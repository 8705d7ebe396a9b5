// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, dialogs, system services and files of the Qt view: the
// application object with its German translation and Fusion style, message
// boxes and file dialogs centred over the main window (replaceable by test
// hooks), metrics, colours, the tick count, the desktop hand-off and files.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include "platform/files.h"
#include "platform/qt_backend.h"

namespace pf {
namespace {

MsgboxHook g_msgbox_hook = nullptr;
FileDialogHook g_file_hook = nullptr;
bool g_wait_cursor = false;

QString qs(const std::string& s) { return QString::fromStdString(s); }
// Paths cross into Qt and back in the file system's own encoding.
QString qpath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string path_of(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Once a dialog knows its size: centre it over the main window and give it the
// keyboard (there is no window manager to do either under Xvfb).
void settle(QWidget* w) {
    qtv::center_on_main(w);
    QTimer::singleShot(0, w, [w] { qtv::bring_to_front(w); });
}

// The window a message box or file dialog belongs to: the open dialog of the
// program, else the main window.  Owned, it stays above that window and keeps
// the keyboard; it is enabled itself even when its owner is disabled.
QWidget* dialog_owner() {
    QWidget* main = qtv::main_window();
    if (!main || !main->isVisible()) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && w->parentWidget() == main && qobject_cast<QMainWindow*>(w) &&
            w->windowModality() != Qt::NonModal)  // a window beside the main one owns no question
            return w;
    return main;
}

class CenteredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        settle(this);
    }
};

class CenteredFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void showEvent(QShowEvent* e) override {
        QFileDialog::showEvent(e);
        settle(this);
    }
};

// The file dialog keeps its history and view in Qt's own settings file
// (~/.config/QtProject.conf) when it closes.  The program writes only its
// own files: Qt's settings go to a place below /dev/null, which no one can
// create, so they are neither read nor written and live in memory only.
void keep_qt_settings_off_disk() {
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null/morvadel-keeps-no-qt-settings"));
}

}  // namespace

void qt_set_msgbox_hook(MsgboxHook hook) { g_msgbox_hook = hook; }

// "file://" and the path's bytes, each one outside the plain characters
// percent-encoded, so a name that is not UTF-8 reaches the browser whole.
QUrl qt_file_url(const std::string& path) {
    if (path.empty() || path[0] != '/') return QUrl::fromLocalFile(qpath(path));
    const QByteArray keep = "/-._~!$&'()*+,;=:@";
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding(keep), QUrl::StrictMode);
}
void qt_set_file_dialog_hook(FileDialogHook hook) { g_file_hook = hook; }

namespace qtv {

// Room for a title centred between window buttons: the bold title, and on each
// side as much as the three buttons of a title bar take.
int title_room(const QString& title) {
    constexpr int BUTTONS = 3 * 18 + 2 * 5 + 8 + 8;
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + 2 * BUTTONS;
}

void bring_to_front(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();  // offscreen has no stacking
    w->activateWindow();
}

void center_on_main(QWidget* w) {
    QMainWindow* main = main_window();
    QRect base;
    if (main && main->isVisible()) base = main->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen()) base = s->availableGeometry();
    if (base.isEmpty()) return;
    QSize size = w->frameGeometry().size();
    w->move(base.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace qtv

namespace view {

void init(int& argc, char** argv) {
    if (QCoreApplication::instance()) return;
    static int s_argc = argc;  // QApplication keeps a reference to it for its whole life
    // The X11 window class, so scripts find the window by "morvadel".
    QCoreApplication::setApplicationName(QStringLiteral("morvadel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("morvadel"));
    new QApplication(s_argc, argv);  // lives until the process ends
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);  // the program decides when it ends
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    static QTranslator qt_german;
    if (qt_german.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_german);
    QApplication::setWindowIcon(qtv::picture_icon(":wf"));
    keep_qt_settings_off_disk();
    qtv::loop_init();
}

void reset() {
    qtv::bars_reset();
    qtv::forms_reset();
    wait_cursor(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int msgbox(const std::string& text, int buttons, int icon, const std::string& title) {
    if (g_msgbox_hook) {
        int answer = g_msgbox_hook(text, buttons, icon, title);
        return buttons == MB_OK ? ID_OK : answer;
    }
    CenteredBox box(dialog_owner());
    box.setEnabled(true);
    box.setWindowTitle(qs(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(qs(text));
    box.setIcon(icon == MB_ICON_QUESTION ? QMessageBox::Question
                : icon == MB_ICON_WARNING ? QMessageBox::Warning
                                          : QMessageBox::NoIcon);
    if (buttons == MB_YESNO) {
        // A question whose "Nein" keeps everything as it was: Return and
        // Escape both take that side.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.exec();
        return box.clickedButton() == box.button(QMessageBox::Yes) ? ID_YES : ID_NO;
    }
    if (buttons == MB_OKCANCEL) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.setDefaultButton(QMessageBox::Ok);
    // A title bar the program draws itself (under Wayland) centres the title
    // between the window buttons, and a box as narrow as its text cuts it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(qtv::title_room(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    if (buttons == MB_OK) return ID_OK;
    return box.clickedButton() == box.button(QMessageBox::Ok) ? ID_OK : ID_CANCEL;
}

std::string file_dialog(const FileDialogSpec& spec, const std::string& start_folder) {
    if (g_file_hook) return g_file_hook(spec);
    CenteredFileDialog dlg(dialog_owner());
    dlg.setEnabled(true);
    dlg.setOption(QFileDialog::DontUseNativeDialog);  // the same dialog everywhere, and scriptable
    dlg.setWindowTitle(qs(spec.title));
    dlg.setNameFilter(qs(spec.filter_name) + QStringLiteral(" (") + qs(spec.pattern) + QStringLiteral(")"));
    if (!spec.default_ext.empty()) dlg.setDefaultSuffix(qs(spec.default_ext));
    if (spec.kind == FD_SAVE) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !spec.confirm_overwrite);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    if (!start_folder.empty()) dlg.setDirectory(qpath(start_folder));
    if (!spec.initial_name.empty()) {
        QFileInfo fi(qpath(spec.initial_name));
        if (spec.initial_name.find('/') != std::string::npos) dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return "";
    return path_of(dlg.selectedFiles().first());
}

void wait_cursor(bool on) {
    if (on == g_wait_cursor || !QCoreApplication::instance()) return;
    g_wait_cursor = on;
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

int metric(Metric m) {
    QScreen* s = QGuiApplication::primaryScreen();
    switch (m) {
    case M_SCREEN_W: return s ? s->geometry().width() : 0;
    case M_SCREEN_H: return s ? s->geometry().height() : 0;
    case M_MENU: return qtv::menu_height();
    // Qt's window geometry leaves out the window manager's title bar and frame.
    case M_CAPTION: case M_FRAME_W: case M_FRAME_H: return 0;
    }
    return 0;
}

// The classic system colour indices the program may ask for.
int sys_color(int index) {
    QPalette::ColorRole role = QPalette::Window;
    switch (index) {
    case 5: role = QPalette::Base; break;         // window background
    case 8: role = QPalette::Text; break;         // window text
    case 13: role = QPalette::Highlight; break;
    case 14: role = QPalette::HighlightedText; break;
    case SC_BUTTON_FACE: role = QPalette::Button; break;
    case 16: role = QPalette::Dark; break;        // button shadow
    case 18: role = QPalette::ButtonText; break;
    case 20: role = QPalette::Light; break;       // button highlight
    default: break;
    }
    return static_cast<int>(QApplication::palette().color(QPalette::Active, role).rgb() & 0xFFFFFF);
}

// The executable's own link holds the folder's bytes; Qt's application
// folder is empty when they are not UTF-8.
std::string program_folder() {
    const std::string own = files::own_folder();
    return own.empty() ? path_of(QCoreApplication::applicationDirPath()) : own;
}

// The desktop's opener as a process of its own, so that its end is seen: when
// it cannot start, or ends with a failure status (no browser, or one that
// refuses to run), the program hears of it once the event loop runs again.
bool open_local_file(const std::string& path) {
    const QString url = QString::fromLatin1(qt_file_url(path).toEncoded());
    auto* opener = new QProcess(qApp);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({url});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    auto failed = [] {
        QMetaObject::invokeMethod(qApp, [] { qtv::send(Event{EV_OPENFAILED, "frm0"}); }, Qt::QueuedConnection);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;  // a crash also ends it, and is reported there
        failed();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) failed();
        opener->deleteLater();
    });
    opener->start();
    return true;
}

bool file_exists(const std::string& path) { return files::exists(path); }

// Both go through the shared file layer, which checks every step of a write.
bool file_read(const std::string& path, std::vector<std::uint8_t>& out, std::size_t limit) {
    return files::read(path, out, limit);
}

bool file_write(const std::string& path, const std::vector<std::uint8_t>& data) {
    return !path.empty() && files::write(path, data.data(), data.size());
}

}  // namespace view
}  // namespace pf
