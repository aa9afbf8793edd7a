#include "fo_AbsBasis.h"

#include "LngWriter.h"
#include "TestSupport.h"
#include "fr_AbsBasis.h"
#include "uplang.h"
#include "window_test_kit.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestKit::control;

/** A window of the suite with a label of its own. */
class TfoUebersetzt final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoUebersetzt(QWidget *parent = nullptr) : TfoAbsCustomSub(parent)
    {
        setWindowTitle(QStringLiteral("Fahrer [03010]"));
        auto *layout = new QVBoxLayout(paDaten);
        laName = new QLabel(QStringLiteral("Name:"), paDaten);
        layout->addWidget(laName);
    }
    QLabel *laName = nullptr;
};

/** An embedded view with a label. */
class TfrUebersetzt final : public TfrAbsCustom
{
    Q_OBJECT
public:
    explicit TfrUebersetzt(QWidget *owner = nullptr) : TfrAbsCustom(owner)
    {
        laFilter = new QLabel(QStringLiteral("Filter:"), this);
    }
    QLabel *laFilter = nullptr;
};

TEST(TfoAbsBasisTranslation, WindowsAndFramesAreTranslatedBeforeTheyShow)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("lng/826"));
    ASSERT_TRUE(QDir().mkpath(folder));
    LngWriter forms;
    forms.Add(QStringLiteral("TFOABSBASIS|&Schließen"), QStringLiteral("&Close"));
    forms.Add(QStringLiteral("TFOUEBERSETZT|Fahrer [03010]"), QStringLiteral("Drivers [03010]"));
    forms.Add(QStringLiteral("TFOUEBERSETZT|Name:"), QStringLiteral("Name (en):"));
    forms.Add(QStringLiteral("TFRUEBERSETZT|Filter:"), QStringLiteral("Filter (en):"));
    ASSERT_TRUE(forms.Write(QDir(folder).filePath(QStringLiteral("FORM826.LNG"))));
    SetLanguageIni(dir.filePath(QStringLiteral("drovana.ini")));
    SetLanguageDir(folder);
    SetLanguageCode(QStringLiteral("826"));

    {
        TfoUebersetzt form;
        auto *view = new TfrUebersetzt(control<QFrame>(&form, QStringLiteral("paDaten")));
        control<QFrame>(&form, QStringLiteral("paDaten"))->layout()->addWidget(view);
        EXPECT_EQ(form.laName->text(), QStringLiteral("Name:")) << "not before it shows";
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Drivers [03010]"));
        EXPECT_EQ(form.CaptionStart, QStringLiteral("Drivers [03010]"));
        EXPECT_EQ(form.laName->text(), QStringLiteral("Name (en):"));
        EXPECT_EQ(control<QPushButton>(&form, QStringLiteral("bbClose"))->text(),
                  QStringLiteral("&Close"))
            << "under the base form's key";
        EXPECT_EQ(view->laFilter->text(), QStringLiteral("Filter (en):"));
        form.grab().save(TestSupport::BinaryPath(QStringLiteral("TfoAbsBasis_translated.png")));
        form.close();
    }
    SetLanguageCode(QString());
    SetLanguageDir(QString());
    SetLanguageIni(dir.filePath(QStringLiteral("fehlt.ini")));
}

#include "fo_AbsBasis_translateTest.moc"
