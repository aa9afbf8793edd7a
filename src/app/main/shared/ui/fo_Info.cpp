/*
 * Builds the about box with empty labels and fills them only when it is opened. Execute fills the
 * panels, starts the clock timer and then hands over to the modal loop of the base class, whose
 * events drive the timer. Database details, serial number and database version are read from the
 * shared RecSystemEinstellungen, which must be loaded before FillPanels runs. The release notes
 * open as a second modal window on top.
 */
#include "fo_Info.h"
#include "fo_UpdateInformationen.h"
#include "settings_file.h"

#include "HvbDBTy.h"
#include "OSVersion.h"
#include "VersionInfo.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// The text is fixed when this source is compiled, so a new revision shows only after it has been
// compiled again.
const char *ProgrammRevision()
{
    return DROVANA_REVISION;
}

TfoInfo::TfoInfo(const WindowSession &session, const QString &programmVersion, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_programmVersion(programmVersion)
{
    setObjectName(QStringLiteral("TfoInfo"));
    setWindowTitle(QStringLiteral("DRO|VANA Info [06010]"));
    auto *layout = new QVBoxLayout(paDaten);
    // The labels belong to paDaten, which deletes them. Each call appends to the layout, so the
    // order of the calls below is the order on screen.
    const auto panel = [&](const char *name) {
        auto *l = new QLabel(paDaten);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(l);
        return l;
    };
    // The stretch comes first and takes the spare height, which keeps the panels together at the
    // lower edge.
    layout->addStretch(1);
    paVersion = panel("paVersion");
    paSerienNr = panel("paSerienNr");
    paWindowsVersion = panel("paWindowsVersion");
    paDatenbank = panel("paDatenbank");
    paDBPfad = panel("paDBPfad");
    auto *disc = new QHBoxLayout;
    paDiscReaderVersion = new QLabel(paDaten);
    paDiscReaderVersion->setObjectName(QStringLiteral("paDiscReaderVersion"));
    laDiscReaderVersion = new QLabel(paDaten);
    laDiscReaderVersion->setObjectName(QStringLiteral("laDiscReaderVersion"));
    laDiscReaderVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    disc->addWidget(paDiscReaderVersion, 1);
    disc->addWidget(laDiscReaderVersion);
    layout->addLayout(disc);
    bbUpdateinformationen = new QPushButton(QStringLiteral("Updateinformationen"), SpeedPanel);
    bbUpdateinformationen->setObjectName(QStringLiteral("bbUpdateinformationen"));
    bbUpdateinformationen->setToolTip(QStringLiteral("Änderungsinformationen anzeigen"));
    // Shown only with release notes beside the program (FillPanels).
    bbUpdateinformationen->hide();
    connect(bbUpdateinformationen, &QPushButton::clicked, this,
            &TfoInfo::bbUpdateinformationenClick);
    UhrzeitTimer = new QTimer(this);
    UhrzeitTimer->setObjectName(QStringLiteral("UhrzeitTimer"));
    // Ten ticks a second keep the displayed second at most about a tenth behind. The timer stays
    // stopped here; Execute starts it.
    UhrzeitTimer->setInterval(100);
    connect(UhrzeitTimer, &QTimer::timeout, this, &TfoInfo::UhrzeitTimerTimer);
}

QString TfoInfo::DatenbankartName(int kind)
{
    return HvbDBTy::KindInfoName(kind);
}

void TfoInfo::FillPanels()
{
    SetFehlerlisteAutoHide(true);
    const TRecDBParam &db = RecSystemEinstellungen.DBParam;
    // The values must keep the order of the placeholders: program version, revision, database
    // version. The last one belongs to %d but is also passed as text.
    paVersion->setText(FillMessage(
        TranslateText(QStringLiteral("Version: Programm: %s (Rev. %s)  -  Datenbank: %d")),
        {m_programmVersion, QString::fromLatin1(ProgrammRevision()),
         QString::number(RecSystemEinstellungen.DBVersion)}));
    QString rechner = QHostInfo::localHostName();
    if (rechner.isEmpty())
        rechner = QStringLiteral("unknown");
    paSerienNr->setText(TranslateText(QStringLiteral("Seriennummer")) + QStringLiteral(": ") +
                        RecSystemEinstellungen.SerialNo + QStringLiteral(" (") + rechner +
                        QLatin1Char(')'));
    paWindowsVersion->setText(TranslateText(QStringLiteral("Betriebssystem")) +
                              QStringLiteral(": ") + GetOSVersionText());
    paDatenbank->setText(TranslateText(QStringLiteral("Datenbank")) + QStringLiteral(": ") +
                         DatenbankartName(db.DB));
    // The server is compared without case, so "localhost" shows the database alone, while server
    // "srv1" with database "daten" shows "srv1:daten". Any other name is shown, even if it means
    // this computer.
    if (!db.Server.isEmpty() && db.Server.toUpper() != QStringLiteral("LOCALHOST"))
        paDBPfad->setText(TranslateText(QStringLiteral("DB-Pfad")) + QStringLiteral(": ") +
                          db.Server + QLatin1Char(':') + db.Datenbank);
    else
        paDBPfad->setText(TranslateText(QStringLiteral("DB-Pfad")) + QStringLiteral(": ") +
                          db.Datenbank);
    // The directory and the rest are joined directly, so GetProgramDir must return a path that
    // ends with a separator.
    const QString bibliothek = GetProgramDir() + QStringLiteral("discreader/libDiscReader.so");
    paDiscReaderVersion->setText(TranslateText(QStringLiteral("DiscReader")) +
                                 QStringLiteral(": ") + bibliothek);
    THVersionInfo info;
    GetVersionInfo(bibliothek, info);
    laDiscReaderVersion->setText(info.FileVersion.trimmed() + QLatin1Char(' '));
    // Sets the clock at once, so the first display does not wait for a tick and the text is also
    // there when FillPanels is called without Execute.
    UhrzeitTimerTimer();
    // The release notes of the German program only.
    bbUpdateinformationen->setVisible(
        QFileInfo::exists(TfoUpdateInformationen::ProgrammHinweise()) &&
        GetLanguageCode().isEmpty());
}

void TfoInfo::bbUpdateinformationenClick()
{
    // The window lives on the stack and is gone when its modal run ends; a second click builds a
    // new one and reads the notes again.
    TfoUpdateInformationen hinweise(session(), QString(), this);
    hinweise.LoadFormState(true);
    hinweise.Execute();
}

int TfoInfo::Execute()
{
    FillPanels();
    UhrzeitTimer->start();
    return TfoAbsCustomSub::Execute();
}

void TfoInfo::UhrzeitTimerTimer()
{
    // The pattern is fetched on every tick, so a changed date format takes effect with the next
    // one.
    SetStatusText(FormatDateTimePattern(GetDatumZeitSekFormat(), Now()), 1);
}
