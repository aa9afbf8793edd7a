#pragma once

#include <QString>

#include <functional>

class THvbConnection;
class DatabaseProgress;

/**
 * The once-only data updates of the central data module: each guards itself with a key of
 * the settings table (tenant 0) and runs while the key is missing; a successful update writes
 * its key so that it runs once per database.
 */
class TfoDMUpdate
{
public:
    /** `regionStep` is the region step of the default data of a new database (the data module's).
     */
    TfoDMUpdate(THvbConnection *connection, const QString &benutzer, int mandant, bool embedded,
                std::function<bool()> regionStep = {});

    /** Runs every update in order; one progress step between two updates when a window is given. */
    void Ausfuehren(DatabaseProgress *progress);

    /** The default texts of the current language renewed when needed, else once per language. */
    void UpdateTexteSprachen();
    /** The default texts of every language (German and the refreshed ones), renewed now. */
    void UpdateStandardtexte();

    // The single updates, in their order (public for the tests).
    void UpdateParameterTexte();       // 1
    void UpdateWhitelist();            // 2
    void UpdateTexteUndAustria();      // 3
    void UpdateArbZGUndKoepfe();       // 4
    bool UpdateKartenDownloadFE();     // 5
    void UmbenennenStrukturtabellen(); // 7
    void UpdateKarten();               // 8
    void UpdateFeiertage();            // 9
    void UpdateBausteintexte2();       // 10
    void UpdateEditDigitaleDaten();    // 11
    void UpdateTexteParameter1();      // 12
    void UpdateVerstosstexte3();       // 13
    void UpdateRegion();               // 14
    void UpdateKartenstammUmlaute();   // 15

    /** True when the key (tenant 0) is missing; with anyFailureMissing a failed read counts too. */
    bool KeyFehlt(const QString &key, bool anyFailureMissing = false);
    bool writeKey(const QString &key);

    /** The languages that the once-per-language refresh fills. */
    static const int Sprachen[7];

private:
    void TexteDerSpracheErneuern(int sprache, bool mitBenutzern);
    bool MergeText(int satzart, int textNr, int uaTyp, const int werte[9], const QString texte[8]);
    bool ReplaceText(int index, int uaTyp);
    bool TextSchreiben(int satzart, int textNr, int uaTyp, const QString &text,
                       const QString &text2);
    /** Sets the name key of every card; counts the rows written, false when one failed. */
    bool NamensSchluesselSetzen(int &geschrieben);
    bool MergePosition(const QString &uaNr, int parameterNr, double sollwert, double toleranz,
                       int pruefung, int toleranzTyp, int aktiv);

    THvbConnection *m_connection;
    QString m_benutzer;
    int m_mandant;
    bool m_embedded;
    std::function<bool()> m_regionStep;
};
