/*
 * Takes an evaluated disc through three gates in a fixed order: the sums, the overlap with stored
 * discs, and the write. Each gate can end the saving, and a later one is not reached once an
 * earlier one has refused. On the two early exits ergebnis is left as the caller passed it, so it
 * has meaning just for Written and WriteFailed.
 */
#include "disc_saving.h"

#include "fo_AbsBasis.h"
#include "fo_SchaublattPruefung.h"
#include "fo_SchaublattSummen.h"

namespace SBAuswertung {

DiscSaving SaveDisc(TfoAbsBasis &window, THvbConnection *connection, const TObjSchaublatt &disc,
                    const TSummenMeldung &summen, int nummer, TAntwort &antwort, bool bild,
                    TSchreibErgebnis &ergebnis)
{
    if (!summen.Ok) {
        TfoSchaublattSummen dialog(window.session(), &window);
        dialog.Uebernehme(summen);
        dialog.exec();
        return DiscSaving::SumsWrong;
    }
    QStringList liste;
    SammleUeberschneidungen(connection, window.RecBenutzer.Mandant, disc.Header.ID_Karte,
                            disc.Header.Beginn, disc.Header.Ende, liste);
    if (!liste.isEmpty()) {
        // The dialog sits in a callable, so it is built just when the decision asks for it.
        const TUeberschneidungsEntscheid e = EntscheideUeberschneidung(antwort, [&] {
            TfoSchaublattPruefung dialog(window.session(), connection, liste, disc.Header, nummer,
                                         &window);
            return dialog.Execute();
        });
        if (e.NichtSpeichern)
            return DiscSaving::Refused;
        if (e.Logbuch)
            for (const QString &zeile : LogbuchUeberschneidung(disc))
                window.WriteLogbuch(QStringLiteral("EDITUSER"), zeile, 10);
    }
    ergebnis = SchreibeSchaublatt(connection, disc, window.RecBenutzer.Mandant,
                                  window.RecBenutzer.Benutzer, bild);
    return ergebnis.Ergebnis == 0 ? DiscSaving::Written : DiscSaving::WriteFailed;
}

} // namespace SBAuswertung
