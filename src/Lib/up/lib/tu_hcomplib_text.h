#pragma once

// The part of the shared text routines of the component library that needs no window: the
// translation of user texts, the unattended switch, the kinds of the message dialog and the
// hook through which the lower layers reach the dialog without depending on Qt Widgets.

#include <QHash>
#include <QString>

#include "tu_hlibTy.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

/**
 * The user text in the current language. The German text is the key; without a translation
 * the part before its first "::" comes back (all of it when it holds none); a translation that
 * exists but is empty gives the German text uncut. Then "\r" and "\n" escapes become line
 * breaks ("\\" one backslash). Never fails.
 */
QString TranslateText(const QString &text);
/** The same for a German text written in the source (UTF-8). */
QString TranslateText(const char *german);

/**
 * Where TranslateText looks texts up: kind 0 is the message text file. Returns nothing when
 * there is no translation (no language, no file, no key). The language-file code installs its
 * own; by default the in-memory table below answers.
 */
using TLanguageTextLookup = std::function<std::optional<QString>(int kind, const QString &key)>;
void SetLanguageTextLookup(TLanguageTextLookup lookup);

/** The in-memory table of the default lookup: German key to translation. */
void SetLanguageTexts(const QHash<QString, QString> &texts);
void AddLanguageText(const QString &key, const QString &translation);
void ClearLanguageTexts();

/**
 * The unattended switch: while set, no dialog is shown; a message is written as a trace line
 * and answered at once. Set for services, batch runs and tests.
 */
void SetUnattendedMode(bool on);
bool UnattendedMode();

/** Dialog kinds. */
enum TMsgDlgType : int {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4,
};

/** Button kinds; the modal result of each is in MsgDlgButtonResult. */
enum TMsgDlgBtn : int {
    mbYes = 0,
    mbNo = 1,
    mbOK = 2,
    mbCancel = 3,
    mbAbort = 4,
    mbRetry = 5,
    mbIgnore = 6,
    mbAll = 7,
    mbNoToAll = 8,
    mbYesToAll = 9,
    mbHelp = 10,
};

/** Modal results. */
enum : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

/** The modal result of a button kind. */
int MsgDlgButtonResult(TMsgDlgBtn button);

/** The button that Esc presses: Cancel, else No, else OK; -1 when the set has none of them. */
int MsgDlgCancelButton(const TMsgDlgButtons &buttons);

/** The modal result of the cancel button; mrCancel when there is none. */
int MsgDlgCancelResult(const TMsgDlgButtons &buttons);

/** The translated caption of a dialog kind ("Warnung", "Fehler", ...); kinds beyond: empty. */
QString MsgDlgCaption(int kind);

/**
 * Writes a message that no one is there to see as a trace line of the sender
 * "ShowMessageDialog": "[caption]:text", an error kind as an error line.
 */
void TraceUserMessage(const QString &text, int kind, const QString &caption);

/**
 * Shows a message to the user and returns the modal result of the pressed button. The
 * application installs the handler (the component library's message dialog); the lower layers
 * call ShowUserMessage and never a window themselves.
 */
using TUserMessageHandler =
    std::function<int(const QString &text, int kind, const TMsgDlgButtons &buttons)>;
void SetUserMessageHandler(TUserMessageHandler handler);

/**
 * Tells the user something through the installed handler. Unattended or without a handler the
 * translated text goes to the trace and the cancel button's result comes back.
 */
int ShowUserMessage(const QString &text, int kind, const TMsgDlgButtons &buttons);

// --- date and time texts ----------------------------------------------------------------------
// Patterns use the letters of the date formatter (FormatDateTimePattern): day "dd", month "mm",
// year "yyyy", hour "hh", minute "nn", second "ss"; separators stand in apostrophes. Order and
// separators are the user's display settings (uplang).

/** Day, month and year in the configured order joined by the quoted separator: dd'.'mm'.'yyyy. */
QString GetDatumFormat();
/** hh':'nn */
QString GetZeitFormat();
/** hh':'nn':'ss */
QString GetZeitSekFormat();
/** The date pattern, the date-time separator, the time pattern. */
QString GetDatumZeitFormat();
QString GetDatumZeitSekFormat();

/**
 * A date-time value as text by a pattern: "d"/"dd" day, "m"/"mm" month, "yy"/"yyyy" year,
 * "h"/"hh" hour, "n"/"nn" minute, "s"/"ss" second, "z"/"zzz" millisecond; text in apostrophes
 * or double quotes is copied; any other character stands for itself. A value outside the years
 * 1 to 9999 gives an empty text.
 */
QString FormatDateTimePattern(const QString &pattern, TDateTime value);

QString DatumToStr(TDateTime value);
QString DatumZeitToStr(TDateTime value);
/**
 * Date and time with seconds in the display settings (the time stamp of protocol lines). The
 * patterns of this unit are never handed to Qt's date formatter, whose letters differ ("mm" is
 * its minute, "nn" nothing).
 */
QString DatumZeitSekToStr(TDateTime value);
QString ZeitToStr(TDateTime value);
/** Empty for a value not greater than 10 (no date), else the date. */
QString DatumToStrLeer(TDateTime value);
/** Empty unless the value lies after 31.01.1900 00:00 and before 30.12.2999 00:00. */
QString DatumZeitToStrLeer(TDateTime value);

/** Bits of DatumZeitTeileToStr. */
enum TDatumZeitTeil : std::uint16_t {
    dztJahr4 = 0x0001,
    dztJahr2 = 0x0002,
    dztMonat = 0x0004,
    dztTag = 0x0008,
    dztStunde = 0x0010,
    dztMinute = 0x0020,
    dztSekunde = 0x0040,
    dztDatum = 0x0080,
    dztZeit = 0x0100,
    dztDatumZeit = 0x0200,
};
/**
 * The chosen parts of a value as text: date parts two digits (the year four, or two with bit 1
 * alone) in the configured order and joined by the date separator, time parts joined by the
 * time separator, both joined by the date-time separator. Bit 9 stands for day, month, year,
 * hour and minute and wins over bit 7 (day, month, year), which wins over bit 8 (hour, minute).
 */
QString DatumZeitTeileToStr(std::uint16_t parts, TDateTime value);

/** "Montag" (1) to "Sonntag" (7), translated; "unbekannt" for any other number. */
QString WochentagText(int number);
/** "Ja" or "Nein", translated. */
QString JaNeinText(bool value);
/** The translated German name of a numeric country code; unknown codes as digits. */
QString LandText(int code);
/** The translated German name of a language by its two-letter code (first letter high byte). */
QString SpracheText(std::uint16_t code);
