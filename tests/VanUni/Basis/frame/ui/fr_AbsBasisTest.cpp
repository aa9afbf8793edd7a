#include "fr_AbsBasis.h"

#include "TestSupport.h"
#include "ThreadProgressBar.h"
#include "propertiesdatei.h"
#include "skins.h"
#include "table_fixture.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

using namespace TestEngines;

using TestKit::control;

namespace {

/** An embedded view that keeps one text, as the file viewers keep their options. */
class TfrTestAnsicht final : public TfrAbsCustom
{
    Q_OBJECT
public:
    explicit TfrTestAnsicht(QWidget *owner = nullptr) : TfrAbsCustom(owner)
    {
        edFilter = new QLineEdit(this);
        edFilter->setObjectName(QStringLiteral("edFilter"));
        InitFrame();
    }
    ~TfrTestAnsicht() override { FinishFrame(); }

    void InitFrame() override { ++Inits; }
    void DoneFrame() override { ++*Dones; }
    void LoadProperties(const QString &Formular, const QString &Benutzer) override
    {
        TfrAbsCustom::LoadProperties(Formular, Benutzer);
        if (GetPropertiesDatei()->ReadProperty(QString(), BenutzerKey, edFilter->objectName(),
                                               FormularKey))
            edFilter->setText(GetPropertiesDatei()->Rec.VString);
    }
    void SaveProperties() override
    {
        ++*Saves;
        TRecProperties row;
        TObjPropertiesDatei::InitProperty(row);
        row.Benutzer = BenutzerKey;
        row.Formular = FormularKey;
        row.Komponente = edFilter->objectName();
        row.VString = edFilter->text();
        GetPropertiesDatei()->WriteProperty(row);
    }

    QLineEdit *edFilter = nullptr;
    int Inits = 0;
    int *Saves = nullptr;
    int *Dones = nullptr;
};

class FrameEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("PROPERTIES")}); }
};

} // namespace

TEST_P(FrameEngine, SavesItsValuesWhenDestroyedOnlyAfterLoading)
{
    int saves = 0, dones = 0;
    {
        TfrTestAnsicht view;
        view.Saves = &saves;
        view.Dones = &dones;
        EXPECT_EQ(view.Inits, 1);
        view.edFilter->setText(QStringLiteral("nie gespeichert"));
    }
    EXPECT_EQ(saves, 0) << "destroyed before LoadProperties: nothing saved";
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES")), 0);
    {
        TfrTestAnsicht view;
        view.Saves = &saves;
        view.Dones = &dones;
        view.LoadProperties(QStringLiteral("TfoKartenAnsicht"), QStringLiteral("MEIER"));
        view.edFilter->setText(QStringLiteral("Fahrerkarten"));
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(dones, 2);
    {
        TfrTestAnsicht view;
        view.Saves = &saves;
        view.Dones = &dones;
        view.LoadProperties(QStringLiteral("TfoKartenAnsicht"), QStringLiteral("MEIER"));
        EXPECT_EQ(view.edFilter->text(), QStringLiteral("Fahrerkarten"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FrameEngine, AllEngines, PrintEngine);

namespace {

/** Lets the event loop run for a while, as it runs under an idle window on the screen. */
void RunEventLoop(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

} // namespace

// Panel 0 takes the width the others leave (bar margins and spacing included), also with a
// hint text longer than the window, and the window keeps its size and minimum size while it
// stands idle or is made narrower.
TEST(TfoVANCustomSub, FirstStatusPanelTakesTheRestWithoutGrowingTheWindow)
{
    const struct
    {
        const char *why;
        QString text;
        int panel0; // a width the window's constructor gives panel 0
    } cases[] = {
        {"empty panel", QString(), 0},
        {"hint longer than the window", QString(400, QLatin1Char('W')), 0},
        {"fixed width from the window", QStringLiteral("Zeiten in UTC-Zeit"), 500},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TfoVANCustomSub form(WindowSession{});
        EXPECT_EQ(control<QPushButton>(&form, QStringLiteral("bbClose"))->toolTip(),
                  QStringLiteral("Formular schließen"));
        const QList<QLabel *> panels =
            control<QStatusBar>(&form, QStringLiteral("StatusBar"))->findChildren<QLabel *>();
        ASSERT_EQ(panels.size(), 3);
        if (c.panel0 > 0)
            panels[0]->setFixedWidth(c.panel0);
        form.resize(900, 400);
        form.show();
        panels[0]->setText(c.text);
        RunEventLoop(200);
        const QSize size = form.size();
        const QSize minimum = form.minimumSize();
        EXPECT_EQ(size, QSize(900, 400));
        EXPECT_LE(form.minimumSizeHint().width(), 900);
        const int right = panels[0]->geometry().right();
        EXPECT_GE(right, panels[0]->x() + 900 - 300 - 40) << "panel 0 takes the rest";
        EXPECT_LT(right, panels[1]->x()) << "panel 0 ends before panel 1";
        EXPECT_LE(panels[2]->geometry().right(),
                  control<QStatusBar>(&form, QStringLiteral("StatusBar"))->width());
        RunEventLoop(200);
        EXPECT_EQ(form.size(), size);
        EXPECT_EQ(form.minimumSize(), minimum);
        form.resize(700, 400);
        RunEventLoop(100);
        EXPECT_EQ(form.width(), 700) << "a narrower window is not pushed wider";
        EXPECT_EQ(form.minimumSize(), minimum);
        form.close();
    }
}

// A text wider than a later panel widens that panel so it shows whole; a short one leaves the
// panel at its width, and the first panel gives up the width the wider one takes.
TEST(TfoVANCustomSub, LaterStatusPanelGrowsToShowItsText)
{
    TfoVANCustomSub form(WindowSession{});
    const QList<QLabel *> panels =
        control<QStatusBar>(&form, QStringLiteral("StatusBar"))->findChildren<QLabel *>();
    ASSERT_EQ(panels.size(), 3);
    form.resize(900, 400);
    form.show();
    RunEventLoop(50);
    const int firstBefore = panels[0]->width();
    form.SetStatusText(QStringLiteral("1 von 2"), 1);
    EXPECT_EQ(panels[1]->width(), 150);
    const QString longText = QStringLiteral("Bild in Datenbank speichern: Ja");
    form.SetStatusText(longText, 2);
    RunEventLoop(50);
    EXPECT_GT(panels[2]->contentsRect().width(),
              panels[2]->fontMetrics().horizontalAdvance(longText));
    EXPECT_LT(panels[0]->width(), firstBefore);
    EXPECT_EQ(form.size(), QSize(900, 400));
    EXPECT_LE(panels[2]->geometry().right(),
              control<QStatusBar>(&form, QStringLiteral("StatusBar"))->width());
    form.close();
}

TEST(TAnimationThread, DrawsTheBarAndEndsItself)
{
    QWidget window;
    window.resize(300, 60);
    window.show();
    QPointer<TAnimationThread> bar = new TAnimationThread(&window, QRect(10, 10, 200, 20),
                                                          Qt::white, QColor(0, 0, 128), 10, 30, 0);
    EXPECT_EQ(bar->geometry(), QRect(10, 10, 200, 20));
    for (int i = 0; i < 5; ++i)
        bar->Step();
    EXPECT_EQ(bar->Steps().Right(), 100);
    const QImage shot = window.grab().toImage();
    shot.save(TestSupport::BinaryPath(QStringLiteral("TAnimationThread.png")));
    EXPECT_EQ(shot.pixelColor(15, 20), QColor(0, 0, 128));  // bar from the left
    EXPECT_EQ(shot.pixelColor(150, 20), QColor(Qt::white)); // not yet reached
    bar->Terminate();
    EXPECT_TRUE(bar->Terminated());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull()) << "deleted itself";
}

TEST(TAnimationThread, RunsOnItsTimer)
{
    QWidget window;
    window.resize(100, 20);
    auto *bar =
        new TAnimationThread(&window, QRect(0, 0, 100, 20), Qt::white, Qt::blue, 100, 1, 20);
    const int start = bar->Steps().Left() + bar->Steps().Right();
    QElapsedTimer waited;
    waited.start();
    while (bar->Steps().Left() + bar->Steps().Right() == start && waited.elapsed() < 2000)
        QTest::qWait(5);
    EXPECT_NE(bar->Steps().Left() + bar->Steps().Right(), start);
    bar->Terminate();
}

TEST(SetSkin, ChoosesBuiltInSkinsOnTheApplication)
{
    const QString originalStyle = qApp->style()->name();
    const QColor originalWindow = QApplication::palette().color(QPalette::Window);
    EXPECT_FALSE(SetSkin(nullptr, 4, 0, 0));
    {
        SkinManager manager;
        const struct
        {
            int number;
            const char *name;
            bool on;
        } cases[] = {
            {4, "Vista (internal)", true},
            {9, "Vista (internal)", true},
            {5, "Wood (internal)", true},
            {0, "Wood (internal)", false},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.number);
            EXPECT_EQ(SetSkin(&manager, c.number, 10, 20), c.on);
            EXPECT_EQ(manager.Active(), c.on);
            EXPECT_EQ(manager.SkinName(), QString::fromUtf8(c.name));
            if (c.on) {
                EXPECT_EQ(manager.Saturation(), 10);
                EXPECT_EQ(manager.HueOffset(), 20);
                EXPECT_EQ(qApp->style()->name().toLower(), QStringLiteral("fusion"));
                EXPECT_EQ(
                    QApplication::palette().color(QPalette::Window),
                    SkinManager::SkinPalette(manager.SkinName(), 10, 20).color(QPalette::Window));
            } else {
                EXPECT_EQ(manager.Saturation(), 0);
                EXPECT_EQ(manager.HueOffset(), 0);
                EXPECT_EQ(qApp->style()->name(), originalStyle);
                EXPECT_EQ(QApplication::palette().color(QPalette::Window), originalWindow);
            }
        }
        SetSkin(&manager, 5, 0, 0);
        TfoVANCustomSub form(WindowSession{});
        form.show();
        QApplication::processEvents();
        form.grab().save(TestSupport::BinaryPath(QStringLiteral("SetSkin_Wood.png")));
        form.close();
    }
    // The manager gives the application its look back when it ends.
    EXPECT_EQ(qApp->style()->name(), originalStyle);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), originalWindow);

    const QColor wood =
        SkinManager::SkinPalette(QStringLiteral("Wood (internal)"), 0, 0).color(QPalette::Window);
    const QColor turned =
        SkinManager::SkinPalette(QStringLiteral("Wood (internal)"), 0, 120).color(QPalette::Window);
    EXPECT_EQ((wood.hslHue() + 120) % 360, turned.hslHue());
    const QColor grey = SkinManager::SkinPalette(QStringLiteral("Wood (internal)"), -100, 0)
                            .color(QPalette::Window);
    EXPECT_EQ(grey.hslSaturation(), 0);
}

#include "fr_AbsBasisTest.moc"
