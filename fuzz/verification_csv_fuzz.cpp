// CSV records of a verification read back on any content: either bytes of their own or a record
// the tool wrote with a few of its lines replaced, so that the reading of every line is reached.
// A read that fails has said why; one that succeeds has said nothing; the data-kind check answers
// any content without a message.

#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <string>
#include <vector>

#include "context.h"
#include "platform/virtual_event_loop.h"
#include "support/checks.h"
#include "support/scripted_port.h"
#include "verification/verification_csv.h"

using namespace qv;
using fuzz::Require;
using fuzz::ScratchFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::VirtualEventLoop loop;
    fuzz::ScriptedPort port(loop, {});
    Context cx(loop, port);
    FuzzedDataProvider in(data, size);

    std::string content;
    if (in.ConsumeBool()) {
        std::vector<std::string> lines = VerificationCsvLines(cx, VerificationDataSet{}, 0);
        const int edits = in.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < edits; ++i) {
            const auto at = in.ConsumeIntegralInRange<std::size_t>(0, lines.size() + 4);
            std::string text = in.ConsumeRandomLengthString(80);
            if (at < lines.size()) lines[at] = std::move(text);
            else lines.push_back(std::move(text));
        }
        if (in.ConsumeBool()) lines.resize(in.ConsumeIntegralInRange<std::size_t>(0, lines.size()));
        for (const auto& line : lines) content += line + "\r\n";
    } else {
        content = in.ConsumeRemainingBytesAsString();
    }
    const std::string path = ScratchFile("record.csv");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;

    CheckCsvDataKind(cx, path, in.ConsumeIntegralInRange(-1, 4));
    Require(cx.script.Messages().empty());
    VerificationDataSet read;
    cx.script.AnswerMessage(ui::MsgResult::Ok);  // the failure it may show
    const bool ok = ReadVerificationCsv(cx, path, read);
    Require(ok == cx.script.Messages().empty());
    return 0;
}
