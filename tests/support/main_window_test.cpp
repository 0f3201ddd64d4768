#include "main_window_test.h"

#include <windows/application.h>

namespace quorvex::test {

void MainWindowTest::initTestCase() { SetUpApplication(*qApp); }

void MainWindowTest::init()
{
    window_ = std::make_unique<frmquorvex>();
    window_->show();
    // Where no window manager gives it the focus, as on a bare X server.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void MainWindowTest::cleanup()
{
    window_.reset();
    VerifyNoWindowLeft();
}

}
