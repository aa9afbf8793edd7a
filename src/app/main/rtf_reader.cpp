/*
 * Turns RTF bytes into a small HTML subset of bold, italic, underline and line breaks, and passes
 * input without the RTF signature through as escaped text. The reader walks the bytes once, keeps
 * the current formatting in a state and saves that state on a stack at each opening brace, to be
 * restored at the closing one. Text characters go through Zeichen, which drops skipped content,
 * brings the tags in line with the state and escapes what HTML reserves. Nesting depth and output
 * size are bounded, so hostile or damaged input cannot make the stack or the result grow without
 * limit.
 */
#include "rtf_reader.h"

#include "upCodepage.h"

#include <QVector>

#include <algorithm>

#include <cstdint>

namespace {

// Limits the saved states, not the braces accepted: deeper groups are still read, but share the
// state of the deepest saved one.
constexpr int MaxTiefe = 200;
// Counts characters of HTML for RTF input, but input bytes for plain text, which is cut before it
// is decoded and escaped.
constexpr qsizetype MaxAusgabe = 4 * 1024 * 1024;

// The part of the reader's state that belongs to a group: it is copied at "{" and comes back at
// "}", so a change made inside a group ends with it.
struct TZustand
{
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;
    bool Ueberspringen = false; ///< a destination whose content is not text
    int UnicodeErsatz = 1;      ///< characters that follow a \u as its fallback
};

/** Destinations whose content is no part of the text. */
bool IstUebersprungeneGruppe(const QByteArray &wort)
{
    // The match is exact and case-sensitive. For a field only the instruction is listed, so the
    // displayed result of the field still reaches the output.
    static const char *const gruppen[] = {"fonttbl",
                                          "colortbl",
                                          "stylesheet",
                                          "info",
                                          "pict",
                                          "object",
                                          "header",
                                          "footer",
                                          "headerl",
                                          "headerr",
                                          "footerl",
                                          "footerr",
                                          "themedata",
                                          "datastore",
                                          "xmlnsdecls",
                                          "listtable",
                                          "listoverridetable",
                                          "generator",
                                          "rsidtbl",
                                          "latentstyles",
                                          "filetbl",
                                          "revtbl",
                                          "fldinst",
                                          "bkmkstart",
                                          "bkmkend",
                                          "nonshppict",
                                          "shppict",
                                          "background",
                                          "pgdsctbl"};
    for (const char *g : gruppen)
        if (wort == g)
            return true;
    return false;
}

// Holds only a reference to the bytes, so they must outlive the reader. It is meant for one pass,
// since the output and the open tags are kept in members.
class TLeser
{
public:
    explicit TLeser(const QByteArray &daten) : m_d(daten) {}

    QString readNext()
    {
        QVector<TZustand> stapel;
        TZustand z;
        int ignorierteTiefe = 0; // groups beyond the nesting limit
        qsizetype i = 0;
        int ersatzOffen = 0; // fallback characters of a \u still to skip
        while (i < m_d.size() && m_html.size() < MaxAusgabe) {
            const char c = m_d.at(i);
            if (c == '{') {
                ++i;
                // Past the limit the group is only counted. The 201st open brace raises the
                // counter to 1 and its closing brace lowers it to 0 again, so the saved states
                // stay matched to their own groups.
                if (stapel.size() >= MaxTiefe) {
                    ++ignorierteTiefe;
                    continue;
                }
                stapel.push_back(z);
                continue;
            }
            if (c == '}') {
                ++i;
                if (ignorierteTiefe > 0) {
                    --ignorierteTiefe;
                    continue;
                }
                // A closing brace too many finds the stack empty and leaves the state as it is.
                if (!stapel.isEmpty())
                    z = stapel.takeLast();
                continue;
            }
            if (c == '\\') {
                ++i;
                // A lone backslash at the end of the data has nothing to escape and ends the loop.
                if (i >= m_d.size())
                    break;
                const char n = m_d.at(i);
                if (n == '\\' || n == '{' || n == '}') {
                    ++i;
                    Zeichen(z, ersatzOffen, QChar::fromLatin1(n));
                    continue;
                }
                if (n == '\'') {
                    ++i;
                    // Near the end of the data mid returns fewer than two bytes, and advancing by
                    // the size actually read keeps the index within the data. For example, \'e4
                    // gives byte 0xE4, which is "ä" in Windows-1252; digits that are not valid hex
                    // are dropped.
                    const QByteArray hex = m_d.mid(i, 2);
                    i += hex.size();
                    bool ok = false;
                    const int wert = hex.toInt(&ok, 16);
                    if (ok && hex.size() == 2) {
                        const char byte = char(wert);
                        const QString zeichen = Windows1252ToStr(QByteArrayView(&byte, 1));
                        Zeichen(z, ersatzOffen, zeichen.isEmpty() ? QChar(0xFFFD) : zeichen.at(0));
                    }
                    continue;
                }
                if (n == '*') {
                    ++i;
                    z.Ueberspringen = true; // an optional destination this reader does not know
                    continue;
                }
                if (n == '~') {
                    ++i;
                    Zeichen(z, ersatzOffen, QChar(0xA0));
                    continue;
                }
                if (n == '-' || n == '_' || n == ':' || n == '|') {
                    ++i;
                    continue;
                }
                // A backslash before a line end is a paragraph break. With "\r\n" the "\r" makes
                // the break and the "\n" is then skipped as a raw line end, so only one break
                // comes out.
                if (n == '\r' || n == '\n') {
                    ++i;
                    Absatz(z);
                    continue;
                }
                // Other control symbols are passed over without output.
                if (!IstBuchstabe(n)) {
                    ++i;
                    continue;
                }
                QByteArray wort;
                while (i < m_d.size() && IstBuchstabe(m_d.at(i)) && wort.size() < 32)
                    wort += m_d.at(i++);
                while (i < m_d.size() && IstBuchstabe(m_d.at(i)))
                    ++i; // an overlong word is cut, its rest skipped
                // The number is optional and its presence matters: "\b" switches bold on, "\b0"
                // switches it off.
                bool hatZahl = false;
                bool negativ = false;
                std::int64_t zahl = 0;
                if (i < m_d.size() && m_d.at(i) == '-') {
                    negativ = true;
                    ++i;
                }
                int ziffern = 0;
                while (i < m_d.size() && m_d.at(i) >= '0' && m_d.at(i) <= '9') {
                    // Only the first ten digits count, which keeps the value far inside 64 bits;
                    // the remaining digits are still consumed so that they do not show up as text.
                    if (ziffern < 10)
                        zahl = zahl * 10 + (m_d.at(i) - '0');
                    ++ziffern;
                    ++i;
                    hatZahl = true;
                }
                if (negativ)
                    zahl = -zahl;
                // One space after a control word merely ends it and is swallowed; a second space
                // is text.
                if (i < m_d.size() && m_d.at(i) == ' ')
                    ++i;
                Steuerwort(z, wort, hatZahl, zahl, ersatzOffen);
                continue;
            }
            ++i;
            // Raw line ends only wrap the RTF source; breaks in the text come from control words
            // or from an escaped line end.
            if (c == '\r' || c == '\n')
                continue;
            const QString zeichen = Windows1252ToStr(QByteArrayView(&c, 1));
            Zeichen(z, ersatzOffen, zeichen.isEmpty() ? QChar(0xFFFD) : zeichen.at(0));
        }
        // The default state has no formatting, so this closes the tags that are still open when
        // the data or the output limit ends the loop.
        SetzeFormat(TZustand());
        if (m_html.size() > MaxAusgabe)
            m_html.truncate(MaxAusgabe);
        return m_html;
    }

private:
    static bool IstBuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    // Applies one control word: it changes the state, writes a character or makes a break. Words
    // not listed fall through without effect, and the text after them is still shown.
    void Steuerwort(TZustand &z, const QByteArray &wort, bool hatZahl, std::int64_t zahl,
                    int &ersatzOffen)
    {
        const bool an = !hatZahl || zahl != 0;
        // The flag stays set for the rest of the group and goes away when the closing brace
        // restores the saved state.
        if (IstUebersprungeneGruppe(wort)) {
            z.Ueberspringen = true;
        } else if (wort == "par" || wort == "line" || wort == "sect" || wort == "page") {
            Absatz(z);
        } else if (wort == "tab") {
            Zeichen(z, ersatzOffen, QLatin1Char('\t'));
        } else if (wort == "b") {
            z.Fett = an;
        } else if (wort == "i") {
            z.Kursiv = an;
        } else if (wort == "ul") {
            z.Unterstrichen = an;
        } else if (wort == "ulnone") {
            z.Unterstrichen = false;
        } else if (wort == "plain") {
            z.Fett = z.Kursiv = z.Unterstrichen = false;
        } else if (wort == "uc" && hatZahl) {
            // The clamp keeps a wild number from swallowing long stretches of text; with 0 no
            // fallback characters are skipped.
            z.UnicodeErsatz = int(std::clamp<std::int64_t>(zahl, 0, 10));
        } else if (wort == "u" && hatZahl) {
            // A signed 16-bit value; negative numbers stand for the upper half.
            const auto code = char16_t(std::uint16_t(std::int16_t(zahl)));
            Zeichen(z, ersatzOffen, QChar(code));
            ersatzOffen = z.UnicodeErsatz;
            return;
        } else if (wort == "emdash") {
            Zeichen(z, ersatzOffen, QChar(0x2014));
        } else if (wort == "endash") {
            Zeichen(z, ersatzOffen, QChar(0x2013));
        } else if (wort == "bullet") {
            Zeichen(z, ersatzOffen, QChar(0x2022));
        } else if (wort == "lquote" || wort == "rquote") {
            Zeichen(z, ersatzOffen, QChar(wort == "lquote" ? 0x2018 : 0x2019));
        } else if (wort == "ldblquote" || wort == "rdblquote") {
            Zeichen(z, ersatzOffen, QChar(wort == "ldblquote" ? 0x201C : 0x201D));
        }
    }

    // Writes the break without touching the tags, so bold or italic text simply continues across
    // it.
    void Absatz(const TZustand &z)
    {
        if (z.Ueberspringen)
            return;
        m_html += QStringLiteral("<br>\n");
    }

    void Zeichen(const TZustand &z, int &ersatzOffen, QChar c)
    {
        if (ersatzOffen > 0) {
            --ersatzOffen;
            return;
        }
        if (z.Ueberspringen)
            return;
        // Tags are written only when a character is really output, so format changes with no text
        // between them leave no empty tags.
        SetzeFormat(z);
        if (c == QLatin1Char('<'))
            m_html += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            m_html += QStringLiteral("&gt;");
        else if (c == QLatin1Char('&'))
            m_html += QStringLiteral("&amp;");
        else if (c == QLatin1Char('"'))
            m_html += QStringLiteral("&quot;");
        else if (c == QLatin1Char('\t'))
            m_html += QStringLiteral("&#9;");
        else if (c.unicode() < 0x20 || c.isSurrogate())
            m_html += QChar(0xFFFD);
        else
            m_html += c;
    }

    /** Closes and opens the inline tags so that the output follows the state. */
    void SetzeFormat(const TZustand &z)
    {
        // Compares against what is open in the output, not against the previous state, so repeated
        // control words write nothing.
        if (m_fett == z.Fett && m_kursiv == z.Kursiv && m_unterstrichen == z.Unterstrichen)
            return;
        // Closing runs in the reverse order of opening, which keeps the tags properly nested.
        // Going from bold to bold italic closes the bold tag first and then opens both.
        if (m_unterstrichen)
            m_html += QStringLiteral("</u>");
        if (m_kursiv)
            m_html += QStringLiteral("</i>");
        if (m_fett)
            m_html += QStringLiteral("</b>");
        m_fett = z.Fett;
        m_kursiv = z.Kursiv;
        m_unterstrichen = z.Unterstrichen;
        if (m_fett)
            m_html += QStringLiteral("<b>");
        if (m_kursiv)
            m_html += QStringLiteral("<i>");
        if (m_unterstrichen)
            m_html += QStringLiteral("<u>");
    }

    const QByteArray &m_d;
    QString m_html;
    // These three record which tags are open in m_html; only SetzeFormat may change them, or
    // opening and closing tags no longer pair up.
    bool m_fett = false;
    bool m_kursiv = false;
    bool m_unterstrichen = false;
};

QString EscapeText(const QString &text)
{
    // Escaping has to come first, otherwise the inserted break tags would be escaped as well.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>\n"));
}

} // namespace

TRtfText readRtf(const QByteArray &inhalt)
{
    TRtfText t;
    // The signature must stand at the very first byte; with even a space before it the content is
    // shown as plain text, control words included.
    if (!inhalt.startsWith("{\\rtf")) {
        t.Html = EscapeText(
            Windows1252ToStr(QByteArrayView(inhalt).first(std::min(inhalt.size(), MaxAusgabe))));
        return t;
    }
    t.IstRtf = true;
    t.Html = TLeser(inhalt).readNext();
    return t;
}
