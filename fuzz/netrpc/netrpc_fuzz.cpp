// Feeds arbitrary bytes to the remote-call reader as a peer's stream, in blocks of varying size,
// then reads every value of what it built, copies and writes the tree, and reads the written
// text back, which must succeed.
#include "un_netrpc.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Visit(const TNetRPCGroupClass &group)
{
    for (int i = 0; i < group.Fields().Count(); ++i) {
        const TNetRPCFieldClass &f = *group.Fields().Item(i);
        (void)f.GetAsInteger();
        (void)f.GetAsBytes();
        (void)f.GetAsFloat();
        (void)f.GetBinary();
        (void)f.GetFloatValue(f.GetAsBytes());
    }
    for (int i = 0; i < group.Groups().Count(); ++i)
        Visit(*group.Groups().Item(i));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    TNetRPCLimits limits;
    limits.MaxValueBytes = 1 << 20;
    limits.MaxBinaryBytes = 1 << 20;
    limits.MaxFrameBytes = 4 << 20;
    limits.MaxFieldsPerGroup = 10000;
    limits.MaxGroupsPerGroup = 10000;
    SetNetRPCLimits(limits);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int block = 1 + data[0] % 64; // the first byte chooses the block size
    const auto *text = reinterpret_cast<const char *>(data + 1);
    const auto length = qsizetype(size - 1);
    TNetRPCStructClass reader;
    reader.BeginRead();
    TNetRPCStructClass::Step step = TNetRPCStructClass::Step::Continue;
    for (qsizetype pos = 0; pos < length && step == TNetRPCStructClass::Step::Continue;) {
        const qsizetype n = std::min<qsizetype>(block, length - pos);
        qsizetype used = 0;
        step = reader.FeedBlock(text + pos, n, used);
        pos += used;
    }
    const bool ok = reader.EndRead(step == TNetRPCStructClass::Step::Done);
    QString context;
    int line = 0;
    int state = 0;
    reader.GetParseState(context, line, state);
    if (const TNetRPCGroupClass *root = reader.Root()) {
        Visit(*root);
        const TNetRPCTreeCopy copy = root->CopyTree(true);
        if (ok) {
            // What was read and written again must read back.
            const QByteArray written = copy.Root->ToText();
            TNetRPCStructClass again;
            again.BeginRead();
            qsizetype used = 0;
            const auto back = again.FeedBlock(written.constData(), written.size(), used);
            if (!again.EndRead(back == TNetRPCStructClass::Step::Done))
                std::abort();
        }
    }
    return 0;
}
