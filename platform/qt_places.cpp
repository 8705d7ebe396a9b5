// The Qt view's facts about where files live: whether the program's folder is
// writable, the user's config, data and home folders as Qt reports them for
// this program, the installed data folders, and creating a folder.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/qt_backend.h"

namespace pf::view {

bool folder_writable(const std::string& path) {
    QFileInfo fi(QString::fromStdString(path));
    return fi.isDir() && fi.isWritable();
}

// ~/.config/morvadel and ~/.local/share/morvadel on Linux (the program's name
// is set before the application object exists).
std::string user_folder(UserFolder which) {
    switch (which) {
    case UF_CONFIG: return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
    case UF_DATA: return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    case UF_HOME: return QDir::homePath().toStdString();
    }
    return "";
}

// /usr/local/share/morvadel, /usr/share/morvadel, ... from XDG_DATA_DIRS; the
// user's own data folder holds no help page and is left out.
std::vector<std::string> system_data_folders() {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::vector<std::string> out;
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        if (d != own) out.push_back(d.toStdString());
    return out;
}

bool make_folder(const std::string& path) { return !path.empty() && QDir().mkpath(QString::fromStdString(path)); }

}  // namespace pf::view
