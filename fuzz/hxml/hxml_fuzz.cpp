// libFuzzer entry: the small XML reader over an arbitrary answer (as from a web service), with
// the entity codec set, then a walk over the tree it built.
#include "hXML.h"
#include "hXMLLib.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

int Walk(const hXML::TXMLTag &tag, int depth)
{
    int count = 1;
    (void)tag.Text();
    (void)tag.Attributes.GetAttribute(QStringLiteral("Accuracy"));
    for (int i = 0; tag.Items.Tag(i); ++i)
        count += Walk(*tag.Items.Tag(i), depth + 1);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    hXML::TXMLTag root;
    hXML::TXMLCodec codec;
    hXML::TXMLParser parser;
    parser.Codec = &codec;
    parser.Parse(text, &root);
    Walk(root, 0);
    (void)hXMLLib::EncodeEntities(text);
    (void)hXMLLib::ReplaceText(text, QStringLiteral("a"), QStringLiteral("aa"), true, true);
    return 0;
}
