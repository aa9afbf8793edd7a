/*
 * Builds and runs the window that imports texts from an XML file, with one tick box each for
 * violation texts and violation parameter texts. The constructor lays out the chooser, scope,
 * statistics and status line, and FormShow then presets the folder and decides by the user's level
 * whether the start button is usable. A click on that button carries the whole run: check the
 * input, lock the controls, call ImportTexts directly, show the counts, write the log lines,
 * unlock and list the errors. The result object of that call feeds all of these displays, and
 * Importiert keeps the success for later.
 */
#include "fo_ImportTexte.h"

#include "C1060C.h"
#include "c0150c.h"
#include "evaluation_ui_common.h"
#include "exchange_panel.h"
#include "exchange_statistics.h"
#include "ruleset_exchange.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfoImportTexte::TfoImportTexte(QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(parent), m_connection(DatenVerbindung(connection))
{
    setObjectName(QStringLiteral("foImportTexte"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Import Texte [02032]")));
    Arbeitsordner = AddBackslash(GetProgramDir()) + QStringLiteral("temp");
    // A widget takes one layout, so one already present on paDaten is reused. It has to be a box
    // layout: the cast yields null for any other kind, and the calls on daten below need a real
    // object.
    auto *daten = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                    : new QVBoxLayout(paDaten);
    auto *oben = new QHBoxLayout;
    gbAuswahl = new ExchangeFileChooser(QStringLiteral("*.xml"), paDaten);
    oben->addWidget(gbAuswahl, 1);
    auto *rechts = new QVBoxLayout;
    gbUmfang = new QGroupBox(TranslateText(QStringLiteral("Umfang")), paDaten);
    gbUmfang->setObjectName(QStringLiteral("gbUmfang"));
    auto *umfang = new QVBoxLayout(gbUmfang);
    cbVerstosstexte = new THCheckBox(gbUmfang);
    cbVerstosstexte->setObjectName(QStringLiteral("cbVerstosstexte"));
    cbVerstosstexte->setText(TranslateText(QStringLiteral("Verstoßtexte")));
    cbParametertexte = new THCheckBox(gbUmfang);
    cbParametertexte->setObjectName(QStringLiteral("cbParametertexte"));
    cbParametertexte->setText(TranslateText(QStringLiteral("Verstoßparametertexte")));
    umfang->addWidget(cbVerstosstexte);
    umfang->addWidget(cbParametertexte);
    rechts->addWidget(gbUmfang);
    gbStatistik = BaueImportStatistik(paDaten, TranslateText(QStringLiteral("Verstöße")),
                                      TranslateText(QStringLiteral("Parameter")), edStatistik);
    rechts->addWidget(gbStatistik);
    rechts->addStretch(1);
    oben->addLayout(rechts, 1);
    daten->addLayout(oben, 1);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setMinimumHeight(22);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    daten->addWidget(paStatus);
    daten->addWidget(pbFortschritt);
    bbStart = new QPushButton(TranslateText(QStringLiteral("Import starten")), SpeedPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    // Index 0 puts the button in front of whatever the bar already holds.
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbStart);
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
    SetStatus(0, QString());
}

TfoImportTexte::~TfoImportTexte() = default;

void TfoImportTexte::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // A folder that is already set survives a second showing of the window. SetVerzeichnis reports
    // failure, so the program folder takes over when the Export folder is refused.
    if (gbAuswahl->Verzeichnis().isEmpty() &&
        !gbAuswahl->SetVerzeichnis(AddBackslash(GetProgramDir()) + QStringLiteral("Export")))
        gbAuswahl->SetVerzeichnis(GetProgramDir());
    // Both boxes start unticked on each showing, so the user has to pick a scope; PruefeEingaben
    // rejects a start without one.
    cbVerstosstexte->SetProgChecked(false);
    cbParametertexte->SetProgChecked(false);
    // Level 8999 is still locked out, 9000 may import. The other branch undoes the lock and the
    // message, because the window can be shown again with a different state.
    if (RecBenutzer.Stufe < 9000) {
        bbStart->setEnabled(false);
        gbUmfang->setEnabled(false);
        const QString text =
            TranslateText(QStringLiteral("Keine Systemadministrator-Rechte, kein Import möglich"));
        SetStatus(2, text);
        AddFehler(text);
    } else {
        bbStart->setEnabled(true);
        gbUmfang->setEnabled(true);
        ClearFehler();
        SetStatus(0, QString());
    }
}

bool TfoImportTexte::PruefeEingaben()
{
    // Messages of the previous attempt must go first, since the result below is simply whether the
    // list is empty.
    ClearFehler();
    const QString ordner = gbAuswahl->Verzeichnis();
    // The file is looked at only when the folder exists, so a missing folder gives 341 without an
    // additional 342. The scope test stands apart: 341 and 345 can appear together.
    if (ordner.isEmpty() || !QDir(ordner).exists())
        AddFehler(MessageText(341), gbAuswahl->edVerzeichnis);
    else if (gbAuswahl->Datei().isEmpty() || !QFileInfo(gbAuswahl->Datei()).isFile())
        AddFehler(MessageText(342), gbAuswahl->flbDateien);
    if (!cbVerstosstexte->isChecked() && !cbParametertexte->isChecked())
        AddFehler(MessageText(345), cbVerstosstexte);
    return KeineFehler();
}

void TfoImportTexte::SetStatus(int art, const QString &text)
{
    SetzeStatusPanel(paStatus, TStatusArt(art), text);
}

void TfoImportTexte::LeereStatistik()
{
    ZeigeImportStatistik(edStatistik, nullptr);
}

void TfoImportTexte::SummiereStatistik(const TAZKImportErgebnis &ergebnis)
{
    ZeigeImportStatistik(edStatistik, &ergebnis);
}

// Closing is locked as well, because bbStartClick lets pending events through while the lock is
// on.
void TfoImportTexte::sperren(bool gesperrt)
{
    bbStart->setEnabled(!gesperrt);
    bbClose->setEnabled(!gesperrt);
    gbAuswahl->setEnabled(!gesperrt);
    gbUmfang->setEnabled(!gesperrt);
}

void TfoImportTexte::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    // Qt stacks override cursors, so this call needs exactly one restore at the end. The early
    // return above comes before it for that reason.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LeereStatistik();
    // A range of 0 to 0 switches the bar to its busy animation, as no progress figure is
    // available; the range 0 to 1 with value 1 later shows it full.
    pbFortschritt->setRange(0, 0);
    SetStatus(1, TranslateText(QStringLiteral("Texte werden importiert. Bitte warten...")));
    sperren(true);
    // Paints the status text and the locked controls before the import occupies this thread. It
    // has to follow sperren(true), otherwise a waiting click could start a second run from in
    // here.
    QApplication::processEvents();
    const TAZKImportErgebnis e =
        ImportTexts(m_connection, gbAuswahl->Datei(), cbVerstosstexte->isChecked(),
                    cbParametertexte->isChecked(), GetLanguageNumber(), Arbeitsordner);
    SummiereStatistik(e);
    // Never reset here, so a failed run after a successful one does not take the success back.
    if (e.Importiert)
        Importiert = true;
    // A completed run logs its counts; a file that could not be read logs its error.
    for (const QString &zeile : e.Logbuch)
        WriteLogbuch(QStringLiteral("IMPORTTEXTE"), zeile, e.Importiert ? 10 : 30);
    pbFortschritt->setRange(0, 1);
    pbFortschritt->setValue(1);
    sperren(false);
    SetStatus(0, QString());
    for (const TAZKMeldung &m : e.Fehler)
        AddFehler(m.Text);
    // The status line has room for one message: with three errors the list gets all three and the
    // line shows the third.
    if (!e.Fehler.isEmpty())
        SetStatus(2, e.Fehler.constLast().Text);
    QApplication::restoreOverrideCursor();
}
