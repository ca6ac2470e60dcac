#pragma once

// The real program in-process: the forms over the Qt backend, with a
// generator of the test's choosing.
#include "forms/project.h"
#include "runtime/application.h"
#include "runtime/qt/entry.h"
#include "runtime/qt/qt_backend.h"
#include "runtime/testing/recording_backend.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class ProgramFixture {
public:
    explicit ProgramFixture(orsavel::runtime::Generator& generator)
        : app(orsavel::forms::project(), backend, generator)
    {
        orsavel::runtime::qt::installProgramIcon();
        app.start();
    }
    ~ProgramFixture() { settle(); }

    // The visible window of a form, or null.
    static orsavel::runtime::qt::FormWidget* window(const QString& form)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* formWidget = qobject_cast<orsavel::runtime::qt::FormWidget*>(widget))
                if (formWidget->objectName() == form && formWidget->isVisible())
                    return formWidget;
        return nullptr;
    }
    template <class T = QWidget> static T* control(const QString& form, const QString& name)
    {
        QWidget* top = window(form);
        return top ? top->findChild<T*>(name) : nullptr;
    }
    static QString label(int index)
    {
        auto* widget = control<QLabel>("Form1", QStringLiteral("Label1(%1)").arg(index));
        return widget ? widget->text() : QStringLiteral("<missing>");
    }
    static QStringList numbers()
    {
        QStringList texts;
        for (int i = 0; i < 6; ++i)
            texts << label(i);
        return texts;
    }

    // Windows that went away are deleted once control is back in the loop.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    orsavel::runtime::qt::QtBackend backend;
    orsavel::runtime::Application app;
};

// What the widget shows, as pixels.
inline QImage snapshot(QWidget* widget)
{
    return widget->grab().toImage();
}

// How many pixels of the area have exactly this colour.
inline int countColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// Every test leaves the screen as it found it.
inline void checkNoWindowLeftOpen()
{
    ProgramFixture::settle();
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName() + " was left open"));
}

// Runs an action on the next modal window once it is up: arm it before the
// call that blocks, then check that it ran.
class WhenModal : public QObject {
public:
    explicit WhenModal(std::function<void(QWidget*)> action) : action_(std::move(action))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            timer_.stop();
            ran = true;
            action_(modal);
        });
        timer_.start();
    }
    bool ran = false;

private:
    std::function<void(QWidget*)> action_;
    QTimer timer_;
};
