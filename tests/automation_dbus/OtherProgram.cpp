// Another program's window on the test's screen: the user's other work, in a process of its own. A
// click of the user on it takes the activation from the program under test as another program's
// window does (the program is told that it is no longer the active application, which a window of
// its own process never tells it). The window is titled by the first argument and stays until the
// process is ended.
#include <QApplication>
#include <QString>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("elsewhere"));
    window.setGeometry(1460, 60, 120, 120);
    window.show();
    return QApplication::exec();
}
