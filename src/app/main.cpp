// Entry point. Until the main window exists the program runs headless and only reports its version.
#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZEF"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEF_VERSION_TEXT));
    QTextStream out(stdout);
    out << "ZEF " << QCoreApplication::applicationVersion() << '\n';
    return 0;
}
