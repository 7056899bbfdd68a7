// The yardstick for start-up time and memory: a bare Qt program with one 800 x 600 widget and a line of text.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Yardstick : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(20, 40, QStringLiteral("Quinzola yardstick"));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Yardstick window;
    window.setWindowTitle(QStringLiteral("Yardstick"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
