#pragma once

#include "tu_AZK.h"
#include "un_azk_library.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLibrary;

/**
 * Binding of an outside working-time check library: hands a driver's time-line blocks, the rule
 * sets and their parameters to the library, lets it check and turns its violations into check
 * results of the same form as the built-in engine's.
 */
class TObjAZK final
{
public:
    TObjAZK();
    ~TObjAZK();
    TObjAZK(const TObjAZK &) = delete;
    TObjAZK &operator=(const TObjAZK &) = delete;

    /** The full file name of the library. */
    void SetBibliothekPfad(const QString &pfad);
    QString BibliothekPfad() const;

    /**
     * Loads the library and resolves its ten functions. The file must have an absolute name and
     * it and every folder above it must belong to the administrator (root) and be writable by
     * nobody else; otherwise nothing is loaded. True only when loaded and all ten resolved.
     */
    bool Bind();
    bool IstGebunden() const;
    /** Why the last Bind failed (empty after success). */
    QString Fehlertext() const;
    /** Clears the library's lists, frees its objects and unloads it. */
    void Unbind();

    // The current driver.
    void SetFahrer(const QString &nachname, const QString &vorname, TDateTime gebDatum,
                   const QString &kartennummer, const QString &fahrzeug);
    void SetUANrTag(const QString &uaNr);
    /** 0: results keyed by name, 1: by card number; other values add no result. */
    void SetSortierung(int modus);
    void SetOhneToleranz(std::uint8_t ohne);
    /** Lines "UANr;Bez;UATyp;KZAZG;KZPersBefoerd", one per active rule set. */
    void SetPrueftypen(const QStringList &zeilen);
    void SetParameterListe(const std::vector<TObjUW> *liste);
    void SetErgebnisListe(TErgebnisListe *liste);
    void SetProgressHandler(std::function<void(TProgressDaten &)> handler);

    /** The driver's blocks (as universal events); the list must outlive Check. */
    void SetEreignisse(const std::vector<TRecUniEreignis> *ereignisse);
    /** Hands the current driver to the library and collects its violations. */
    void Check();

    const TProgressDaten &Progress() const;

    static TRecDLLDatum DateTimeToDLLDate(TDateTime zeit);
    static TDateTime DLLDateToDateTime(const TRecDLLDatum &datum);
    /** True when the file and its folders belong to root and nobody else may write them. */
    static bool IstVertrauenswuerdig(const QString &pfad, QString *grund = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

/** Which engine checked a run. */
enum class TAZKModul { Eingebaut, Bibliothek };

/** What a check run reports beside its results. */
struct TAZKLaufErgebnis
{
    bool Ok = false;
    TAZKModul Modul = TAZKModul::Eingebaut;
    QString ModulText; // "eingebaute Prüfung" or the library's file name
    QString Fehler;
    int Fahrer = 0;
};

/** The settings of one check run over the events of one or more drivers. */
struct TAZKLaufEinstellungen
{
    QString UANrTag;
    QString UANrWoche;
    bool OhneToleranz = false;
    const std::vector<TObjUW> *Parameter = nullptr;
    /** Lines of the active rule sets for the outside library. */
    QStringList Prueftypen;
    int Sortierung = 0;
    /** The configured library; empty: the built-in engine checks. */
    QString BibliothekPfad;
    std::function<void(TProgressDaten &)> Progress;
};

/**
 * The outside check library a check run uses: the configured path, else "librestcheck.so" in
 * the program folder; empty when that file does not exist (the built-in engine then checks).
 */
QString AZKBibliothekFuerLauf(const QString &konfiguriert = QString());

/** What a window says about the engine of a run: "Prüfmodul: …" or "Keine Prüfung: …". */
QString AZKModulAnzeige(const TAZKLaufErgebnis &lauf);

/**
 * Runs a check: with a configured library the built-in engine only builds each driver's time
 * line and the library checks; without one the built-in engine checks. A configured library that
 * cannot be bound fails the run (no results) instead of falling back or returning nothing.
 */
TAZKLaufErgebnis runAzkCheck(const TEreignisListe &ereignisse,
                             const TAZKLaufEinstellungen &einstellungen,
                             TErgebnisListe &ergebnisse);
