// The languages of a card's holder: ISO 639-1 codes with their German names.

#include "fo_Karten_logic.h"

#include <iterator>

namespace {

constexpr struct
{
    const char *Code, *Name;
} Sprachen[] = {
    {"aa", "Afar"},          {"ab", "Abchasisch"},
    {"af", "Afrikaans"},     {"am", "Amharisch"},
    {"ar", "Arabisch"},      {"as", "Assamesisch"},
    {"ay", "Aymara"},        {"az", "Aserbaidschanisch"},
    {"ba", "Baschkirisch"},  {"be", "Weißrussisch"},
    {"bg", "Bulgarisch"},    {"bh", "Biharisch"},
    {"bi", "Bislamisch"},    {"bn", "Bengalisch"},
    {"bo", "Tibetanisch"},   {"br", "Bretonisch"},
    {"bs", "Bosnisch"},      {"ca", "Katalanisch"},
    {"co", "Korsisch"},      {"cs", "Tschechisch"},
    {"cy", "Walisisch"},     {"da", "Dänisch"},
    {"de", "Deutsch"},       {"dz", "Dzongkha"},
    {"el", "Griechisch"},    {"en", "Englisch"},
    {"eo", "Esperanto"},     {"es", "Spanisch"},
    {"et", "Estnisch"},      {"eu", "Baskisch"},
    {"fa", "Persisch"},      {"fi", "Finnisch"},
    {"fj", "Fiji"},          {"fo", "Färöisch"},
    {"fr", "Französisch"},   {"fy", "Friesisch"},
    {"ga", "Irisch"},        {"gd", "Schottisches Gälisch"},
    {"gl", "Galizisch"},     {"gn", "Guarani"},
    {"gu", "Gujaratisch"},   {"ha", "Haussa"},
    {"he", "Hebräisch"},     {"hi", "Hindi"},
    {"hr", "Kroatisch"},     {"hu", "Ungarisch"},
    {"hy", "Armenisch"},     {"ia", "Interlingua"},
    {"id", "Indonesisch"},   {"ie", "Interlingue"},
    {"ik", "Inupiak"},       {"is", "Isländisch"},
    {"it", "Italienisch"},   {"iu", "Inuktitut"},
    {"ja", "Japanisch"},     {"jv", "Javanisch"},
    {"ka", "Georgisch"},     {"kk", "Kasachisch"},
    {"kl", "Grönländisch"},  {"km", "Kambodschanisch"},
    {"kn", "Kannada"},       {"ko", "Koreanisch"},
    {"ks", "Kaschmirisch"},  {"ku", "Kurdisch"},
    {"ky", "Kirgisisch"},    {"la", "Lateinisch"},
    {"lb", "Luxemburgisch"}, {"ln", "Lingala"},
    {"lo", "Laotisch"},      {"lt", "Litauisch"},
    {"lv", "Lettisch"},      {"mg", "Madagassisch"},
    {"mi", "Maorisch"},      {"mk", "Mazedonisch"},
    {"ml", "Malajalam"},     {"mn", "Mongolisch"},
    {"mo", "Moldauisch"},    {"mr", "Marathi"},
    {"ms", "Malaysisch"},    {"mt", "Maltesisch"},
    {"my", "Burmesisch"},    {"na", "Nauruisch"},
    {"ne", "Nepalesisch"},   {"nl", "Niederländisch"},
    {"no", "Norwegisch"},    {"oc", "Okzitanisch"},
    {"om", "Oromo"},         {"or", "Oriya"},
    {"pa", "Pundjabisch"},   {"pl", "Polnisch"},
    {"ps", "Paschtu"},       {"pt", "Portugiesisch"},
    {"qu", "Quechua"},       {"rm", "Rätoromanisch"},
    {"rn", "Kirundisch"},    {"ro", "Rumänisch"},
    {"ru", "Russisch"},      {"rw", "Kijarwanda"},
    {"sa", "Sanskrit"},      {"sd", "Zinti"},
    {"sg", "Sango"},         {"sh", "Serbokroatisch"},
    {"si", "Singhalesisch"}, {"sk", "Slowakisch"},
    {"sl", "Slowenisch"},    {"sm", "Samoanisch"},
    {"sn", "Schonisch"},     {"so", "Somalisch"},
    {"sq", "Albanisch"},     {"sr", "Serbisch"},
    {"ss", "Siswatisch"},    {"st", "Sesothisch"},
    {"su", "Sudanesisch"},   {"sv", "Schwedisch"},
    {"sw", "Suaheli"},       {"ta", "Tamilisch"},
    {"te", "Tegulu"},        {"tg", "Tadschikisch"},
    {"th", "Thai"},          {"ti", "Tigrinja"},
    {"tk", "Turkmenisch"},   {"tl", "Tagalog"},
    {"tn", "Sezuan"},        {"to", "Tongaisch"},
    {"tr", "Türkisch"},      {"ts", "Tsongaisch"},
    {"tt", "Tatarisch"},     {"tw", "Twi"},
    {"ug", "Uigur"},         {"uk", "Ukrainisch"},
    {"ur", "Urdu"},          {"uz", "Usbekisch"},
    {"vi", "Vietnamesisch"}, {"vo", "Volapük"},
    {"wo", "Wolof"},         {"xh", "Xhosa"},
    {"yi", "Jiddisch"},      {"yo", "Joruba"},
    {"za", "Zhuang"},        {"zh", "Chinesisch"},
    {"zu", "Zulu"},
};

} // namespace

int KartenSprachenAnzahl()
{
    return int(std::size(Sprachen));
}

QString KartenSpracheCode(int index)
{
    return index >= 0 && index < KartenSprachenAnzahl() ? QString::fromLatin1(Sprachen[index].Code)
                                                        : QString();
}

QString KartenSpracheName(int index)
{
    return index >= 0 && index < KartenSprachenAnzahl() ? QString::fromUtf8(Sprachen[index].Name)
                                                        : QString();
}
