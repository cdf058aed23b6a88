#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window("Quorvane2");
    window.resize(480, 120);
    window.show();
    return application.exec();
}
