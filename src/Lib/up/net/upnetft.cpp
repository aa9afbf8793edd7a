/*
 * Builds the mail sender's numbered messages: the text is looked up by number, translated, and its
 * placeholders are filled from left to right.
 */
#include "upnetft.h"

#include "tu_hcomplib_text.h"

namespace {

// The index is the message number; the empty first entry keeps the two equal.
const char *const Texts[] = {
    "",
    "(NE/001) Kein Connect zum Host '%s'",
    "(NE/002) Kein Begrüßungstext vom Mailserver",
    "(NE/003) Mailserver schickt unbekannten RC (%d): %s",
    "(NE/004) Mailserver antwortet nicht auf Absendersetzung",
    "(NE/005) Mailserver antwortet nicht auf Empfängersetzung",
    "(NE/006) Mailserver antwortet nicht auf Textsetzung",
    "(NE/007) Mailserver bestätigt nicht den Erhalt der Nachricht",
    "(NE/008) Warnung: Mailserver antwortet nicht auf Mailsessionabschluß",
    "(NE/009) Warnung: Mailserver schickt unbekannten auf Mailsessionabschluß RC: %s",
    "(NE/010) Anscheinend keinen gültigen Empfänger angegeben",
    "(NE/011) Mailserver antwortet nicht auf Begrüßung",
    "(NE/012) Exception aufgetreten: %s",
};

} // namespace

QString NetErrorText(int code, std::initializer_list<QString> args)
{
    if (code < 1 || code > 12)
        return QString();
    // The arguments go in by position, so a translation has to keep the order of the placeholders.
    const QString pattern = TranslateText(Texts[code]);
    QString out;
    auto next = args.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size() &&
            (pattern[i + 1] == QLatin1Char('s') || pattern[i + 1] == QLatin1Char('d'))) {
            // A placeholder without an argument vanishes and surplus arguments are ignored.
            // Inserted text is not scanned again, so a "%s" in a server's reply stays as it is.
            if (next != args.end())
                out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
