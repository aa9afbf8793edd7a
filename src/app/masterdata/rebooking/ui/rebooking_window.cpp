/*
 * Gives the rebooking windows their common controls and the bracket around a run. The order is
 * leseArchivModus, so that sitzung hands on the archive mode of the settings, then laufBeginn, the
 * rebooking with that session, and laufEnde with its result. During the run the session's
 * callbacks fill the protocol and the two bars and read m_abbrechen, which bbAbbrechenClick sets.
 * They capture the window itself, so it must live until the run returns.
 */
#include "rebooking_window.h"

#include "HvbMain.h"
#include "main_connection.h"
#include "panel_buttons.h"
#include "rebooking_messages.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_Umbuchen.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TfoUmbuchenBasis::TfoUmbuchenBasis(const WindowSession &session, QWidget *parent,
                                   THvbConnection *connection, const char *startHinweis,
                                   bool startBereit)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection))
{
    bbPruefen = new QPushButton(Tr("&Prüfen"), SpeedPanel);
    bbPruefen->setObjectName(QStringLiteral("bbPruefen"));
    bbStart = new QPushButton(Tr("&Umbuchung starten"), SpeedPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setToolTip(Tr(startHinweis));
    bbStart->setEnabled(startBereit);
    bbAbbrechen = new QPushButton(Tr("&Abbrechen"), SpeedPanel);
    bbAbbrechen->setObjectName(QStringLiteral("bbAbbrechen"));
    bbAbbrechen->setEnabled(false);
    MarkCancelButton(bbAbbrechen);
    InsertPanelButtons(SpeedPanel, {bbPruefen, bbStart, bbAbbrechen});
    // The first two lambdas call pure virtual methods. That works because they run at a click,
    // when the derived object is complete, not inside this constructor.
    connect(bbPruefen, &QPushButton::clicked, this, [this] { bbPruefenClick(); });
    connect(bbStart, &QPushButton::clicked, this, [this] { bbStartClick(); });
    connect(bbAbbrechen, &QPushButton::clicked, this, [this] { bbAbbrechenClick(); });

    edProtokoll = new QPlainTextEdit(paDaten);
    edProtokoll->setObjectName(QStringLiteral("edProtokoll"));
    edProtokoll->setReadOnly(true);
    edProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *status = new QFrame(paDaten);
    status->setFrameShape(QFrame::StyledPanel);
    paStatus = status;
    paStatus->setObjectName(QStringLiteral("paStatus"));
    auto *statusLayout = new QVBoxLayout(paStatus);
    paStatusText = new QLabel(Tr("Umbuchung wird durchgeführt. Bitte warten..."), paStatus);
    paStatusText->setObjectName(QStringLiteral("paStatusText"));
    statusLayout->addWidget(paStatusText);
    for (QProgressBar **bar : {&pbFortschrittGesamt, &pbFortschritt}) {
        *bar = new QProgressBar(paStatus);
        (*bar)->setFormat(QStringLiteral("%p %"));
        (*bar)->setRange(0, 1);
        (*bar)->setValue(0);
        statusLayout->addWidget(*bar);
    }
    pbFortschrittGesamt->setObjectName(QStringLiteral("pbFortschrittGesamt"));
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    paStatus->setVisible(false);
}

TfoUmbuchenBasis::~TfoUmbuchenBasis() = default;

QString TfoUmbuchenBasis::Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QLineEdit *TfoUmbuchenBasis::Feld(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

QString TfoUmbuchenBasis::DatumText(double d)
{
    return d > 0 ? FormatDateTimePattern(GetDatumFormat(), d) : QString();
}

void TfoUmbuchenBasis::leseArchivModus()
{
    tuEinstellungen einstellungen(m_connection);
    // Without a tenant the settings of tenant 1 are read, while sitzung then passes 0 as the login
    // tenant.
    m_archivModus =
        einstellungen
            .GetEinstellungenAllgemein(Mandant ? Mandant->Rec.Mandant : 1, RecBenutzer.Benutzer)
            .Archivierungsziel;
}

void TfoUmbuchenBasis::pruefeAndereBenutzer()
{
    // Any result but 0 adds the error, a negative one included.
    if (OtherUsersLoggedIn(m_connection, RecBenutzer.Benutzer) != 0)
        AddFehler(Tr("Es sind noch andere Benutzer angemeldet. Umbuchung kann nicht "
                     "durchgeführt werden !"));
}

void TfoUmbuchenBasis::zeile(const QString &text)
{
    edProtokoll->appendPlainText(text);
}

// Gives one entry per line; an empty protocol gives a list with one empty string, not an empty
// list.
QStringList TfoUmbuchenBasis::Protokoll() const
{
    return edProtokoll->toPlainText().split(QLatin1Char('\n'));
}

void TfoUmbuchenBasis::statistikKopf()
{
    zeile(QStringLiteral("%1 %2").arg(FormatDateTimePattern(GetDatumZeitSekFormat(), Now()),
                                      Tr("Umbuchungsstatistik:")));
}

void TfoUmbuchenBasis::zaehlerZeile(int anzahl, const char *text)
{
    // The number is padded on the left to four places, so 7 and 12 end in the same column; a
    // longer number is not cut.
    zeile(QStringLiteral("%1 %2").arg(anzahl, 4).arg(Tr(text)));
}

void TfoUmbuchenBasis::tageZeilen(const RebookingCounts &n)
{
    zaehlerZeile(n.Tage, "Tage");
    if (n.Tage > 0)
        zeile(QStringLiteral("     - %1: %2-%3")
                  .arg(Tr("Zeitraum"), DatumText(n.TageVon), DatumText(n.TageBis)));
}

RebookingSession TfoUmbuchenBasis::sitzung(const tuBenutzer *benutzer)
{
    RebookingSession s;
    s.Connection = m_connection;
    s.Benutzer = benutzer;
    s.LoginMandant = Mandant ? Mandant->Rec.Mandant : 0;
    s.ArchivModus = m_archivModus;
    s.OnZeile = [this](const QString &t) {
        zeile(t);
        IsIntervallAbgelaufen(250, true);
    };
    s.Abbruch = [this] { return m_abbrechen; };
    s.OnFortschritt = [this](int schritt, int schritte, int zeile, int zeilen) {
        // A bar over nothing stays empty (a range of 0 would make it a busy bar).
        pbFortschrittGesamt->setRange(0, std::max(schritte, 1));
        // The range is set before the value and the value is capped, because QProgressBar ignores
        // a value outside its range. With 3 of 6 steps done the bar stands at 50 %; a step over 0
        // rows shows 0 of 1.
        pbFortschrittGesamt->setValue(std::min(schritt, pbFortschrittGesamt->maximum()));
        pbFortschritt->setRange(0, std::max(zeilen, 1));
        pbFortschritt->setValue(std::min(zeile, pbFortschritt->maximum()));
        IsIntervallAbgelaufen(250, true);
    };
    return s;
}

void TfoUmbuchenBasis::laufBeginn()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Cleared before each run: a Yes from the last run would otherwise cancel this one the first
    // time it asks.
    m_abbrechen = false;
    m_laeuft = true;
    bbPruefen->setEnabled(false);
    bbStart->setEnabled(false);
    bbAbbrechen->setEnabled(true);
    for (QProgressBar *bar : {pbFortschrittGesamt, pbFortschritt})
        bar->setValue(0);
    paStatus->setVisible(true);
    edProtokoll->clear();
    zeile(QStringLiteral("%1 %2").arg(FormatDateTimePattern(GetDatumZeitSekFormat(), Now()),
                                      windowTitle()));
    zeile({});
}

// Undoes laufBeginn before telling the outcome, so that the message box appears without the wait
// cursor. Qt stacks override cursors, so each laufBeginn needs exactly one laufEnde. bbStart stays
// disabled here, and Ausgefuehrt keeps its true from an earlier run when this one fails.
void TfoUmbuchenBasis::laufEnde(const RebookingResult &r)
{
    m_laeuft = false;
    paStatus->setVisible(false);
    bbAbbrechen->setEnabled(false);
    bbPruefen->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (r.Ok)
        Ausgefuehrt = true;
    ShowRebookingResult(r, [this](const QString &text) { AddFehler(text); });
}

void TfoUmbuchenBasis::bbAbbrechenClick()
{
    // m_laeuft is tested first, so that no question appears outside a run. The flag then stays set
    // until the next laufBeginn, so the run gets the same answer each time it asks.
    if (m_laeuft && ShowUserMessage(267, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbrechen = true;
}
