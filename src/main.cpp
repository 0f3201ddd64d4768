#include <windows/application.h>
#include <windows/frmquorvex.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quorvex::SetUpApplication(app);
    quorvex::frmquorvex window;
    window.show();
    return app.exec();
}
