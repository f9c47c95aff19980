// The yardstick of the start-up measurement: a bare Qt Widgets window with a Chinese menu bar
// and a Chinese label, so that it loads the same CJK font as the program. With
// XQ_QUIT_WHEN_SHOWN set it ends once its label has painted.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "app/QuitWhenShown.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("游戏(&G)"));
    game->addAction(QStringLiteral("新局(&N)"));
    game->addAction(QStringLiteral("加载记录(&L)"));
    window.menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    auto* label = new QLabel(QStringLiteral("楚河　汉界　中国象棋"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(586, 513);
    window.show();
    xq::QuitWhenShown::Watch(label);
    return app.exec();
}
