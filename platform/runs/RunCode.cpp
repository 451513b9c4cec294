// Version 1 of a run's code, bit by bit, most significant bit first.
// EG(k) is an exp-Golomb code of order k and Rice(k) a Rice code
// (BitStream.h), EG = EG(0); a signed number goes as EG of its zigzag.
//
//   version          8 bits, 1
//   length           8 bits, the code's bytes (the check value's too) modulo 256
//   rules            EG
//   seed             64 bits
//   carried          EG count, then each number as signed EG
//   ticks            EG(10), the game's length
//   score            signed EG
//   inputs           EG(5) count, then each input (below)
//   zeros to a whole byte
//   CRC-32 (zlib's) of every byte before it, 32 bits
//
// and the bytes as base64url text with no padding.
//
// An input is a symbol, its own fields if it is Other, and the ticks since
// the input before it (since tick 0 for the first). Most of a race's input
// is an arrow pressed, repeated while held and released, so the symbols are
// these: Left and Right (pressed, shift 0, no repeat), Release and Repeat
// (a KeyUp, or a repeated KeyDown, of the code and shift of the last
// KeyDown), and Other for any input at all: 2 bits of kind (KeyDown, KeyUp,
// Click), signed EG code, signed EG shift, 1 bit repeat. Other is written
// only where no other symbol says the same.
//
// What came last says what comes next, so each symbol's bits depend on the
// state after the input before: Free (at the start, after a KeyUp or a
// Click), Pressed (after a KeyDown) or Repeating (after a repeated KeyDown).
// A state ranks the symbols (Ranks), and a symbol of rank r is r ones and a
// zero, rank 4 four ones. The ticks since the input before go as Rice(k),
// one GapCoder for each state and symbol choosing k from the mean of the
// gaps it has written, but for a held key's repeats (FirstGaps). The
// writer and the reader below keep the same InputContext, where the ranks
// and the first gaps are.
//
// A code is refused unless it is exactly as encodeRun writes it, so one
// record has one code.
#include "platform/runs/RunCode.h"

#include "platform/runs/BitStream.h"
#include "platform/runs/InputContext.h"
#include "platform/runs/RunCodeText.h"

namespace platform {

namespace {

using runcode::InputContext;
using runcode::Symbol;
using runcode::SymbolCount;

constexpr std::size_t CheckBytes = 4;
// A game lasts thousands of ticks, and has a hundred inputs or more.
constexpr int TicksOrder = 10;
constexpr int InputsOrder = 5;

// --- Writing the record.

void writeInput(BitWriter& out, InputContext& context, const RunInput& input)
{
    const Symbol symbol = context.symbolFor(input);
    const int rank = context.rank(symbol);
    out.bits(0xF, rank);
    if (rank < SymbolCount - 1)
        out.bits(0, 1);
    if (symbol == Symbol::Other) {
        out.bits(static_cast<std::uint64_t>(input.kind), 2);
        out.expGolomb(zigzag(input.code));
        out.expGolomb(zigzag(input.shift));
        out.bits(input.repeat ? 1 : 0, 1);
    }
    const std::uint64_t gap = input.tick - context.tick();
    if (context.predicts(symbol))
        out.expGolomb(zigzag(static_cast<std::int64_t>(gap - context.predictedGap())));
    else
        out.rice(gap, context.gapOrder(symbol));
    context.advance(input, symbol);
}

bool inOrder(const RunRecord& run)
{
    std::uint32_t tick = 0;
    for (const RunInput& input : run.inputs) {
        if (input.tick < tick || input.tick > run.ticks ||
            static_cast<int>(input.kind) > static_cast<int>(RunInput::Kind::Click))
            return false;
        tick = input.tick;
    }
    return true;
}

// --- Reading the bits back.

class RecordReader {
public:
    RecordReader(BitReader& in, std::size_t characters) : in_(in), characters_(characters) {}

    // Why the record cannot be read, or nothing.
    RunReason read(RunRecord& run);

private:
    std::uint64_t number(std::uint64_t max, int k = 0);
    std::uint64_t gapNumber(int k);
    std::int64_t signedNumber(std::int64_t min, std::int64_t max);
    std::uint64_t count(RunReason::Key tooMany, std::size_t leastBits, int k = 0);
    void readInput(RunRecord& run, InputContext& context);
    // The first problem found wins.
    void damaged(RunReason::Key key);
    RunReason problem() const;

    BitReader& in_;
    std::size_t characters_;
    RunReason problem_;
};

RunReason RecordReader::read(RunRecord& run)
{
    in_.bits(16);
    run.rules = static_cast<std::uint32_t>(number(UINT32_MAX));
    run.seed = in_.bits(64).value_or(0);
    run.carried.resize(static_cast<std::size_t>(count(RunReason::Key::CodeCountsCarried, 1)));
    for (std::int32_t& value : run.carried)
        value = static_cast<std::int32_t>(signedNumber(INT32_MIN, INT32_MAX));
    run.ticks = static_cast<std::uint32_t>(number(UINT32_MAX, TicksOrder));
    run.score = static_cast<std::int32_t>(signedNumber(INT32_MIN, INT32_MAX));
    // An input takes a bit of symbol and one of gap at the least.
    const std::uint64_t inputs = count(RunReason::Key::CodeCountsInputs, 2, InputsOrder);
    run.inputs.reserve(static_cast<std::size_t>(inputs));
    InputContext context;
    for (std::uint64_t i = 0; i < inputs && problem().empty(); ++i)
        readInput(run, context);
    return problem();
}

void RecordReader::readInput(RunRecord& run, InputContext& context)
{
    int rank = 0;
    while (rank < SymbolCount - 1 && in_.bit())
        ++rank;
    const Symbol symbol = context.symbolOfRank(rank);
    RunInput input;
    if (symbol == Symbol::Left || symbol == Symbol::Right) {
        input.code = symbol == Symbol::Left ? runcode::LeftCode : runcode::RightCode;
    } else if (symbol == Symbol::Other) {
        const std::uint64_t kind = in_.bits(2).value_or(0);
        if (kind > static_cast<std::uint64_t>(RunInput::Kind::Click))
            damaged(RunReason::Key::DamagedKind);
        input.kind = static_cast<RunInput::Kind>(kind);
        input.code = static_cast<std::int16_t>(signedNumber(INT16_MIN, INT16_MAX));
        input.shift = static_cast<std::int16_t>(signedNumber(INT16_MIN, INT16_MAX));
        input.repeat = in_.bit();
    } else {
        if (!context.anyKeyDown())
            damaged(RunReason::Key::DamagedNeverPressed);
        input.kind = symbol == Symbol::Release ? RunInput::Kind::KeyUp : RunInput::Kind::KeyDown;
        input.code = context.code();
        input.shift = context.shift();
        input.repeat = symbol == Symbol::Repeat;
    }
    const std::int64_t gap = context.predicts(symbol)
                                 ? static_cast<std::int64_t>(context.predictedGap()) +
                                       signedNumber(-INT64_C(0xFFFFFFFF), INT64_C(0xFFFFFFFF))
                                 : static_cast<std::int64_t>(gapNumber(context.gapOrder(symbol)));
    if (!problem().empty())
        return;
    if (gap < 0 || gap > static_cast<std::int64_t>(run.ticks - context.tick())) {
        damaged(gap < 0 ? RunReason::Key::DamagedBefore : RunReason::Key::DamagedAfterEnd);
        return;
    }
    input.tick = context.tick() + static_cast<std::uint32_t>(gap);
    if (symbol == Symbol::Other && context.symbolFor(input) != Symbol::Other) {
        damaged(RunReason::Key::DamagedWritten);
        return;
    }
    run.inputs.push_back(input);
    context.advance(input, symbol);
}

std::uint64_t RecordReader::number(std::uint64_t max, int k)
{
    const std::uint64_t value = in_.expGolomb(k).value_or(0);
    if (value > max)
        damaged(RunReason::Key::DamagedRange);
    return value > max ? 0 : value;
}

std::uint64_t RecordReader::gapNumber(int k)
{
    const std::uint64_t value = in_.rice(k).value_or(0);
    if (value > UINT32_MAX)
        damaged(RunReason::Key::DamagedRange);
    return value > UINT32_MAX ? 0 : value;
}

std::int64_t RecordReader::signedNumber(std::int64_t min, std::int64_t max)
{
    const std::int64_t value = unzigzag(in_.expGolomb().value_or(0));
    if (value < min || value > max)
        damaged(RunReason::Key::DamagedRange);
    return value < min || value > max ? 0 : value;
}

// Each of a count's things takes leastBits at the least: a count that the
// bits left cannot hold is refused before anything is made for it.
std::uint64_t RecordReader::count(RunReason::Key tooMany, std::size_t leastBits, int k)
{
    const std::uint64_t value = number(UINT64_MAX, k);
    if (!problem().empty() || value <= in_.left() / leastBits)
        return problem().empty() ? value : 0;
    problem_ = RunReason(tooMany, {std::to_string(value), std::to_string(characters_)});
    return 0;
}

void RecordReader::damaged(RunReason::Key key)
{
    if (problem_.empty())
        problem_ = RunReason(key);
}

RunReason RecordReader::problem() const
{
    if (!problem_.empty())
        return problem_;
    switch (in_.failure()) {
    case BitReader::Failure::RanOut:
        return RunReason(RunReason::Key::DamagedPastEnd);
    case BitReader::Failure::TooLong:
        return RunReason(RunReason::Key::DamagedLong);
    default:
        return {};
    }
}

// A character no code holds: itself where it can be read, or its byte in hex.
RunReason strayCharacter(char c, std::size_t at)
{
    const std::string place = std::to_string(at + 1);
    if (c > ' ' && c < 0x7F)
        return RunReason(RunReason::Key::CodeLetter, {std::string(1, c), place});
    static constexpr char Hex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return RunReason(RunReason::Key::CodeByte,
                     {std::string{Hex[byte >> 4], Hex[byte & 15]}, place});
}

DecodedRun refused(RunReason why)
{
    DecodedRun result;
    result.error = std::move(why);
    return result;
}

DecodedRun refused(RunReason::Key key, std::vector<std::string> values = {})
{
    return refused(RunReason(key, std::move(values)));
}

} // namespace

std::string sealRunCode(std::vector<std::uint8_t> bytes)
{
    if (bytes.size() >= 2)
        bytes[1] = static_cast<std::uint8_t>(bytes.size() + CheckBytes);
    const std::uint32_t check = runcode::crc32(bytes.data(), bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    return runcode::toBase64Url(bytes);
}

std::string encodeRun(const RunRecord& run)
{
    if (!inOrder(run))
        return {};
    BitWriter out;
    out.bits(runcode::Version, 8);
    out.bits(0, 8);
    out.expGolomb(run.rules);
    out.bits(run.seed, 64);
    out.expGolomb(run.carried.size());
    for (const std::int32_t value : run.carried)
        out.expGolomb(zigzag(value));
    out.expGolomb(run.ticks, TicksOrder);
    out.expGolomb(zigzag(run.score));
    out.expGolomb(run.inputs.size(), InputsOrder);
    InputContext context;
    for (const RunInput& input : run.inputs)
        writeInput(out, context, input);
    out.pad();
    std::string code = sealRunCode(out.bytes());
    return code.size() <= runcode::MaxLength ? code : std::string();
}

DecodedRun decodeRun(std::string_view code)
{
    using Key = RunReason::Key;
    if (code.empty())
        return refused(Key::CodeEmpty);
    if (code.size() > runcode::MaxLength)
        return refused(Key::CodeTooLong,
                       {std::to_string(code.size()), std::to_string(runcode::MaxLength)});
    for (std::size_t i = 0; i < code.size(); ++i)
        if (!runcode::isBase64UrlLetter(code[i]))
            return refused(strayCharacter(code[i], i));
    std::vector<std::uint8_t> bytes;
    if (code.size() % 4 == 1)
        return refused(Key::CodeCutShort);
    const bool wholeBytes = runcode::fromBase64Url(code, bytes);
    if (bytes[0] != runcode::Version)
        return refused(Key::CodeVersion,
                       {std::to_string(bytes[0]), std::to_string(runcode::Version)});
    if (bytes.size() < 2 + CheckBytes)
        return refused(Key::CodeCutShort);
    // Its length in bytes, modulo 256, tells a code cut short or added to
    // from one damaged, whatever its content. A link is cut by any amount,
    // and added to, when at all, by a few characters.
    const auto missing = static_cast<std::uint8_t>(bytes[1] - bytes.size());
    if (missing != 0)
        return refused(missing < 256 - 32 ? Key::CodeCutShort : Key::CodeAddedTo);
    const std::size_t size = bytes.size() - CheckBytes;
    std::uint32_t check = 0;
    for (std::size_t i = size; i < bytes.size(); ++i)
        check = check << 8 | bytes[i];
    if (check != runcode::crc32(bytes.data(), size))
        return refused(Key::DamagedCheck);

    BitReader in(bytes.data(), size * 8);
    DecodedRun result;
    RunReason problem = RecordReader(in, code.size()).read(result.record);
    if (!problem.empty())
        return refused(std::move(problem));
    // What follows the record is its padding, zeros to the next byte.
    const std::size_t rest = in.left();
    if (!wholeBytes || rest >= 8 || in.bits(static_cast<int>(rest)).value_or(1) != 0)
        return refused(Key::DamagedWritten);
    return result;
}

std::string_view codeOfLink(std::string_view link)
{
    for (const std::string_view mark : {runcode::LinkMark, runcode::RaceMark})
        if (const std::size_t at = link.find(mark); at != std::string_view::npos)
            return link.substr(at + mark.size());
    return link;
}

DecodedRun decodeRunLink(std::string_view link)
{
    return decodeRun(codeOfLink(link));
}

} // namespace platform
