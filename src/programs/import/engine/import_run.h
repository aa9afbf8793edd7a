#pragma once

#include "exchange_file.h"
#include "import_run_state.h"
#include "un_ImpEinstellungen.h"
#include "un_KonvertiereORLIX.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class THvbConnection;
class THvbQuery;
class ExchangeRecord;
class tuSonstigeZeiten;
class tuTage;
class tuTageDateienRef;

/**
 * The check and import runs over exchange files, without windows: files, validity, dispatch,
 * counters, the ID map, one transaction over all files of an import and its outcome.
 * Handled here: other times (120, 125, 126) and days (140, 141, 145, 146).
 */
class ImportRun
{
public:
    enum Modus { Pruefen = 1, Importieren = 2 };

    ImportRun(THvbConnection *connection, const TRecImpEinstellungen &einstellungen,
              int loginMandant);
    ~ImportRun();

    /** The check run: true when an import may follow (no error, something to import). */
    bool Pruefe(const QStringList &dateien);
    /**
     * The import run in one transaction: 0 committed, -1 cancelled, -2 errors (rolled back),
     * -3 ended by a failure (rolled back; its text is in the error list).
     */
    int Importiere(const QStringList &dateien);
    /** Who converts delivered other-times files (variant 2), and against which cards. */
    void SetOrlixContext(const OrlixContext &context) { m_orlix = context; }
    /** Asks the run to stop before the next line. */
    void Abbrechen() { m_abbruch = true; }

    const ImportRunState &State() const { return m_state; }
    const QStringList &Protokoll() const { return m_protokoll; }
    /** Files read as exchange files in the last run. */
    int GueltigeDateien() const { return m_gueltig; }

private:
    bool importiereDateien(Modus modus, const QStringList &dateien);
    bool handle(Modus modus, const QString &satzart, const QString &line);
    bool sonstigeZeit(Modus modus, ExchangeRecord &r);
    bool loescheSonstigeZeiten(Modus modus, ExchangeRecord &r, bool zaehlt);
    bool tag(Modus modus, ExchangeRecord &r, bool zaehlt);
    bool loescheTage(Modus modus, ExchangeRecord &r, bool zaehlt);
    int mandantFuer(int dateiMandant) const;
    bool rangeAllowed(int mandant, int karte, const QString &satzart);
    int count(const QString &sql, const QVariantList &werte);
    void reject(ImportGroup gruppe, const ExchangeRecord &r, bool zaehlt);

    THvbConnection *m_connection;
    TRecImpEinstellungen m_einstellungen;
    int m_loginMandant;
    OrlixContext m_orlix;
    ImportRunState m_state;
    QStringList m_protokoll;
    QString m_fehler; ///< the failure that ends a run
    bool m_abbruch = false;
    bool m_ausKonvertierung = false; ///< the file was converted by this run
    int m_gueltig = 0;
    std::unique_ptr<tuSonstigeZeiten> m_sonstigeZeiten;
    std::unique_ptr<tuTage> m_tage;
    std::unique_ptr<tuTageDateienRef> m_tageRef;
    std::map<QString, std::unique_ptr<THvbQuery>> m_abfragen; ///< the counts' queries by text
};
