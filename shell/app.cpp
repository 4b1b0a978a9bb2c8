#include "shell/app.h"

const QString App::LongVersion = QStringLiteral("Veldran  version 1.1");
const QString App::ShortVersion = QStringLiteral("Veldran 1.1");
const QString App::PackageInfo;

App::App(int &argc, char **argv) : QApplication(argc, argv) {}

void App::setVersionData()
{
    setApplicationName(QStringLiteral("Veldran"));
    setApplicationVersion(QStringLiteral("%1.%2").arg(MajorVersion).arg(MinorVersion));
    setOrganizationDomain(QStringLiteral("example.org"));
}
