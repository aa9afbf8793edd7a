/*
 * Turns the name of a character reference, without its '&' and ';', into one Latin-1 byte: a few
 * names are compared directly, the rest are searched in a table kept in code order.
 */
#include "un_netrpc.h"

#include "un_netrpc_p.h"

namespace {

/** The HTML 4 names of the Latin-1 characters 160 to 255. */
const char *const Latin1Entities[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

/** The bytes a named reference stands for; the reference as written when unknown. */
} // namespace

// Names are case-sensitive: "Agrave" and "agrave" are different entries.
QByteArray NetRPCEntityBytes(const QByteArray &name)
{
    // Gives a plain space, not byte 160, which is why the search below starts at index 1.
    if (name == "nbsp")
        return QByteArray(1, ' ');
    if (name == "lt")
        return QByteArray(1, '<');
    if (name == "gt")
        return QByteArray(1, '>');
    if (name == "amp")
        return QByteArray(1, '&');
    if (name == "quot")
        return QByteArray(1, '"');
    // The index is the offset from 160, so the table's order must not change: "copy" at index 9
    // gives byte 169.
    for (int i = 1; i < 96; ++i) {
        if (name == Latin1Entities[i])
            return QByteArray(1, char(160 + i));
    }
    // An unknown name is put back together, so "foo" comes out as "&foo;" and no text is lost.
    return '&' + name + ';';
}
