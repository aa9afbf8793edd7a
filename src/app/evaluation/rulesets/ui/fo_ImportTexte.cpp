/*
 * Imports infringement texts, parameter names or both from the chosen file. Showing the window
 * sets a start folder, clears both scope boxes and ties the scope to the user's rights. A start
 * checks the input, empties the statistics, runs ImportTexts, then shows the counts, logs the
 * lines and finishes with the error of the result. Importiert carries the outcome to the caller
 * after the window has closed.
 */
#include "fo_ImportTexte.h"

#include "C1060C.h"
#include "c0150c.h"
#include "exchange_panel.h"
#include "exchange_statistics.h"
#include "ruleset_exchange.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoImportTexte::TfoImportTexte(const WindowSession &session, QWidget *parent,
                               THvbConnection *connection)
    : ExchangeWindow(session, parent, connection, QStringLiteral("foImportTexte"),
                     TranslateText(QStringLiteral("DRO|VANA Import Texte [02032]")),
                     TranslateText(QStringLiteral("Import starten")))
{
    // No separator is added, so ProgramDataDir has to end with one.
    Arbeitsordner = ProgramDataDir() + QStringLiteral("temp");
    gbUmfang = new QGroupBox(TranslateText(QStringLiteral("Umfang")), paDaten);
    gbUmfang->setObjectName(QStringLiteral("gbUmfang"));
    auto *umfang = new QVBoxLayout(gbUmfang);
    cbVerstosstexte = buildExchangeCheckBox(gbUmfang, umfang, "cbVerstosstexte",
                                            TranslateText(QStringLiteral("Verstoßtexte")));
    cbParametertexte =
        buildExchangeCheckBox(gbUmfang, umfang, "cbParametertexte",
                              TranslateText(QStringLiteral("Verstoßparametertexte")));
    Rechts()->addWidget(gbUmfang);
    gbStatistik = buildImportStatistics(paDaten, TranslateText(QStringLiteral("Verstöße")),
                                        TranslateText(QStringLiteral("Parameter")), edStatistik);
    Rechts()->addWidget(gbStatistik);
    Rechts()->addStretch(1);
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
}

TfoImportTexte::~TfoImportTexte() = default;

void TfoImportTexte::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // A folder that is already chosen is kept. Otherwise the "Export" folder is tried first, and
    // the program data folder is used when SetVerzeichnis turns it down.
    if (gbAuswahl->Verzeichnis().isEmpty() &&
        !gbAuswahl->SetVerzeichnis(ProgramDataDir() + QStringLiteral("Export")))
        gbAuswahl->SetVerzeichnis(ProgramDataDir());
    // Both boxes start unticked, so each showing needs a deliberate choice before PruefeEingaben
    // lets a run start.
    cbVerstosstexte->SetProgChecked(false);
    cbParametertexte->SetProgChecked(false);
    const bool erlaubt = checkRights(
        TranslateText(QStringLiteral("Keine Systemadministrator-Rechte, kein Import möglich")));
    gbUmfang->setEnabled(erlaubt);
}

bool TfoImportTexte::PruefeEingaben()
{
    // The scope is tested even when the file selection has already failed, so one click can record
    // both errors.
    checkSelection(true);
    if (!cbVerstosstexte->isChecked() && !cbParametertexte->isChecked())
        AddFehler(MessageText(345), cbVerstosstexte);
    return KeineFehler();
}

void TfoImportTexte::LeereStatistik()
{
    // The null result asks for the empty display; SummiereStatistik passes the counts through the
    // same function.
    showImportStatistics(edStatistik, nullptr);
}

void TfoImportTexte::SummiereStatistik(const TAZKImportErgebnis &ergebnis)
{
    showImportStatistics(edStatistik, &ergebnis);
}

void TfoImportTexte::sperren(bool gesperrt)
{
    ExchangeWindow::sperren(gesperrt);
    // Locked together with the rest of the window, so the ticks stay as they were while a run is
    // going.
    gbUmfang->setEnabled(!gesperrt);
}

void TfoImportTexte::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    // Cleared before the run, so the counts of an earlier import do not stand beside the new
    // message.
    LeereStatistik();
    BeginneLauf(TranslateText(QStringLiteral("Texte werden importiert. Bitte warten...")));
    const TAZKImportErgebnis e =
        ImportTexts(m_connection, gbAuswahl->Datei(), cbVerstosstexte->isChecked(),
                    cbParametertexte->isChecked(), GetLanguageNumber(), Arbeitsordner);
    SummiereStatistik(e);
    // Set but never reset here: after one complete run and one failed run it stays true, and the
    // overview still has new texts to list.
    if (e.Importiert)
        Importiert = true;
    // A completed run logs its counts; a file that could not be read logs its error.
    for (const QString &zeile : e.Logbuch)
        WriteLogbuch(QStringLiteral("IMPORTTEXTE"), zeile, e.Importiert ? 10 : 30);
    finishRun(e.Fehler);
}
