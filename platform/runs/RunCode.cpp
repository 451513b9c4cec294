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
// gaps it has written, but for a held key's repeats (FirstGaps).
//
// A code is refused unless it is exactly as encodeRun writes it, so one
// record has one code.
#include "platform/runs/RunCode.h"

#include "platform/input/KeyCode.h"
#include "platform/runs/BitStream.h"

#include <array>

namespace platform {

namespace {

constexpr std::size_t CheckBytes = 4;
// A game lasts thousands of ticks, and has a hundred inputs or more.
constexpr int TicksOrder = 10;
constexpr int InputsOrder = 5;

// --- The text: bytes with their check value, in base64url.

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

constexpr std::string_view Letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int letterValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    return c == '_' ? 63 : -1;
}

std::string toText(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const std::uint8_t byte : bytes) {
        pending = (pending << 8 | byte) & 0xFFFFu;
        pendingBits += 8;
        for (; pendingBits >= 6; pendingBits -= 6)
            text += Letters[(pending >> (pendingBits - 6)) & 63u];
    }
    if (pendingBits > 0)
        text += Letters[(pending << (6 - pendingBits)) & 63u];
    return text;
}

// The bytes of text that holds only letters; false if its last letter
// holds a part byte or bits that toText leaves zero.
bool fromText(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() % 4 == 1)
        return false;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const char c : text) {
        pending = (pending << 6 | static_cast<std::uint32_t>(letterValue(c))) & 0xFFFu;
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(pending >> pendingBits));
        }
    }
    return (pending & ((1u << pendingBits) - 1)) == 0;
}

// --- The record's inputs.

enum class Symbol : std::uint8_t { Left, Right, Release, Repeat, Other };
enum State : std::uint8_t { Free, Pressed, Repeating };
constexpr int SymbolCount = 5;

constexpr std::array<std::array<Symbol, SymbolCount>, 3> Ranks{{
    {Symbol::Left, Symbol::Right, Symbol::Other, Symbol::Release, Symbol::Repeat},
    {Symbol::Release, Symbol::Repeat, Symbol::Other, Symbol::Left, Symbol::Right},
    {Symbol::Repeat, Symbol::Release, Symbol::Other, Symbol::Left, Symbol::Right},
}};

// The ticks since the input before, by state and symbol (in Symbol's
// order), as a player leaves them before the first of the game: after a
// release a second or so before the next press, an arrow held for a fifth
// of one, a release soon after a repeat. 0: a held key's repeats, which
// come after the keyboard's delay and then at its rate, are written as the
// signed EG difference from the last delay, or from the last ticks between
// two repeats, which hardly ever change.
constexpr std::array<std::array<std::uint8_t, SymbolCount>, 3> FirstGaps{{
    {40, 40, 40, 40, 40},
    {14, 14, 14, 0, 14},
    {2, 2, 2, 0, 2},
}};

// The ticks between inputs of one symbol in one state go as a Rice code
// whose order follows their mean so far, and so the player's own rhythm.
class GapCoder {
public:
    void start(std::uint64_t firstGap) { sum_ = firstGap; }
    int order() const
    {
        int k = 0;
        while ((count_ << k) < sum_)
            ++k;
        return k;
    }
    // The mean of the last few dozen gaps: the older half of what the sum
    // holds is let go at every 32nd.
    void add(std::uint64_t gap)
    {
        sum_ += gap;
        if (++count_ == 32) {
            sum_ /= 2;
            count_ /= 2;
        }
    }

private:
    std::uint64_t sum_ = 0;
    std::uint64_t count_ = 1;
};

// The arrows' codes are part of the format: version 1 writes these two short.
constexpr std::int16_t LeftCode = KeyCode::Left;
constexpr std::int16_t RightCode = KeyCode::Right;
static_assert(LeftCode == 37 && RightCode == 39);

// What the inputs so far leave behind for the next.
struct Context {
    State state = Free;
    bool keyDown = false;
    std::int16_t code = 0;
    std::int16_t shift = 0;
    std::uint32_t tick = 0;
    // A keyboard's usual delay, 500 ms, and its rate, 30 a second, in ticks.
    std::uint64_t repeatDelay = 31;
    std::uint64_t repeatGap = 2;
    std::array<std::array<GapCoder, SymbolCount>, 3> coders;

    Context()
    {
        for (std::size_t after = 0; after < coders.size(); ++after)
            for (std::size_t symbol = 0; symbol < SymbolCount; ++symbol)
                coders[after][symbol].start(FirstGaps[after][symbol]);
    }

    Symbol symbolFor(const RunInput& input) const
    {
        using Kind = RunInput::Kind;
        const bool lastKey = keyDown && input.code == code && input.shift == shift;
        if (input.kind == Kind::KeyDown && !input.repeat && input.shift == 0 &&
            (input.code == LeftCode || input.code == RightCode))
            return input.code == LeftCode ? Symbol::Left : Symbol::Right;
        if (input.kind == Kind::KeyDown && input.repeat && lastKey)
            return Symbol::Repeat;
        if (input.kind == Kind::KeyUp && !input.repeat && lastKey)
            return Symbol::Release;
        return Symbol::Other;
    }

    void advance(const RunInput& input, Symbol symbol)
    {
        if (symbol == Symbol::Repeat && state != Free)
            (state == Pressed ? repeatDelay : repeatGap) = input.tick - tick;
        tick = input.tick;
        if (input.kind != RunInput::Kind::KeyDown) {
            state = Free;
            return;
        }
        state = input.repeat ? Repeating : Pressed;
        keyDown = true;
        code = input.code;
        shift = input.shift;
    }

    int rank(Symbol symbol) const
    {
        int rank = 0;
        while (Ranks[state][rank] != symbol)
            ++rank;
        return rank;
    }

    bool predicts(Symbol symbol) const { return symbol == Symbol::Repeat && state != Free; }
    std::uint64_t predictedGap() const { return state == Pressed ? repeatDelay : repeatGap; }
    GapCoder& coder(Symbol symbol) { return coders[state][static_cast<int>(symbol)]; }
};

void writeInput(BitWriter& out, Context& context, const RunInput& input)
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
    const std::uint64_t gap = input.tick - context.tick;
    if (context.predicts(symbol)) {
        out.expGolomb(zigzag(static_cast<std::int64_t>(gap - context.predictedGap())));
    } else {
        out.rice(gap, context.coder(symbol).order());
        context.coder(symbol).add(gap);
    }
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

std::string damaged(const std::string& why)
{
    return "the run code is damaged: " + why;
}

class RecordReader {
public:
    RecordReader(BitReader& in, std::size_t characters) : in_(in), characters_(characters) {}

    // Why the record cannot be read, or nothing.
    std::string read(RunRecord& run);

private:
    std::uint64_t number(std::uint64_t max, int k = 0);
    std::uint64_t gapNumber(int k);
    std::int64_t signedNumber(std::int64_t min, std::int64_t max);
    std::uint64_t count(const char* what, std::size_t leastBits, int k = 0);
    void readInput(RunRecord& run, Context& context);
    std::string problem() const;

    BitReader& in_;
    std::size_t characters_;
    std::string problem_;
};

std::string RecordReader::read(RunRecord& run)
{
    in_.bits(16);
    run.rules = static_cast<std::uint32_t>(number(UINT32_MAX));
    run.seed = in_.bits(64).value_or(0);
    run.carried.resize(static_cast<std::size_t>(count("numbers carried over", 1)));
    for (std::int32_t& value : run.carried)
        value = static_cast<std::int32_t>(signedNumber(INT32_MIN, INT32_MAX));
    run.ticks = static_cast<std::uint32_t>(number(UINT32_MAX, TicksOrder));
    run.score = static_cast<std::int32_t>(signedNumber(INT32_MIN, INT32_MAX));
    // An input takes a bit of symbol and one of gap at the least.
    const std::uint64_t inputs = count("inputs", 2, InputsOrder);
    run.inputs.reserve(static_cast<std::size_t>(inputs));
    Context context;
    for (std::uint64_t i = 0; i < inputs && problem().empty(); ++i)
        readInput(run, context);
    return problem();
}

void RecordReader::readInput(RunRecord& run, Context& context)
{
    int rank = 0;
    while (rank < SymbolCount - 1 && in_.bit())
        ++rank;
    const Symbol symbol = Ranks[context.state][rank];
    RunInput input;
    if (symbol == Symbol::Left || symbol == Symbol::Right) {
        input.code = symbol == Symbol::Left ? LeftCode : RightCode;
    } else if (symbol == Symbol::Other) {
        const std::uint64_t kind = in_.bits(2).value_or(0);
        if (kind > static_cast<std::uint64_t>(RunInput::Kind::Click) && problem_.empty())
            problem_ = damaged("it holds an input of no kind");
        input.kind = static_cast<RunInput::Kind>(kind);
        input.code = static_cast<std::int16_t>(signedNumber(INT16_MIN, INT16_MAX));
        input.shift = static_cast<std::int16_t>(signedNumber(INT16_MIN, INT16_MAX));
        input.repeat = in_.bit();
    } else {
        if (!context.keyDown && problem_.empty())
            problem_ = damaged("it releases or repeats a key never pressed");
        input.kind = symbol == Symbol::Release ? RunInput::Kind::KeyUp : RunInput::Kind::KeyDown;
        input.code = context.code;
        input.shift = context.shift;
        input.repeat = symbol == Symbol::Repeat;
    }
    const std::int64_t gap =
        context.predicts(symbol)
            ? static_cast<std::int64_t>(context.predictedGap()) +
                  signedNumber(-INT64_C(0xFFFFFFFF), INT64_C(0xFFFFFFFF))
            : static_cast<std::int64_t>(gapNumber(context.coder(symbol).order()));
    if (!problem().empty())
        return;
    if (gap < 0 || gap > static_cast<std::int64_t>(run.ticks - context.tick)) {
        problem_ = damaged(gap < 0 ? "an input comes before the one ahead of it"
                                   : "an input comes after the game's end");
        return;
    }
    input.tick = context.tick + static_cast<std::uint32_t>(gap);
    if (symbol == Symbol::Other && context.symbolFor(input) != Symbol::Other) {
        problem_ = damaged("it is not written as this game writes its codes");
        return;
    }
    run.inputs.push_back(input);
    if (!context.predicts(symbol))
        context.coder(symbol).add(input.tick - context.tick);
    context.advance(input, symbol);
}

std::uint64_t RecordReader::number(std::uint64_t max, int k)
{
    const std::uint64_t value = in_.expGolomb(k).value_or(0);
    if (value > max && problem_.empty())
        problem_ = damaged("a number in it is out of range");
    return value > max ? 0 : value;
}

std::uint64_t RecordReader::gapNumber(int k)
{
    const std::uint64_t value = in_.rice(k).value_or(0);
    if (value > UINT32_MAX && problem_.empty())
        problem_ = damaged("a number in it is out of range");
    return value > UINT32_MAX ? 0 : value;
}

std::int64_t RecordReader::signedNumber(std::int64_t min, std::int64_t max)
{
    const std::int64_t value = unzigzag(in_.expGolomb().value_or(0));
    if ((value < min || value > max) && problem_.empty())
        problem_ = damaged("a number in it is out of range");
    return value < min || value > max ? 0 : value;
}

// Each of a count's things takes leastBits at the least: a count that the
// bits left cannot hold is refused before anything is made for it.
std::uint64_t RecordReader::count(const char* what, std::size_t leastBits, int k)
{
    const std::uint64_t value = number(UINT64_MAX, k);
    if (!problem().empty() || value <= in_.left() / leastBits)
        return problem().empty() ? value : 0;
    problem_ = "the run code counts " + std::to_string(value) + " " + what + ", more than its " +
               std::to_string(characters_) + " characters can hold";
    return 0;
}

std::string RecordReader::problem() const
{
    if (!problem_.empty())
        return problem_;
    switch (in_.failure()) {
    case BitReader::Failure::RanOut:
        return damaged("its content runs past its end");
    case BitReader::Failure::TooLong:
        return damaged("a number in it is longer than 64 bits");
    default:
        return {};
    }
}

std::string characterName(char c)
{
    if (c > ' ' && c < 0x7F)
        return std::string("'") + c + "'";
    static constexpr char Hex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return std::string("byte 0x") + Hex[byte >> 4] + Hex[byte & 15];
}

DecodedRun refused(std::string line)
{
    DecodedRun result;
    result.error = std::move(line);
    return result;
}

} // namespace

std::string sealRunCode(std::vector<std::uint8_t> bytes)
{
    if (bytes.size() >= 2)
        bytes[1] = static_cast<std::uint8_t>(bytes.size() + CheckBytes);
    const std::uint32_t check = crc32(bytes.data(), bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    return toText(bytes);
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
    Context context;
    for (const RunInput& input : run.inputs)
        writeInput(out, context, input);
    out.pad();
    std::string code = sealRunCode(out.bytes());
    return code.size() <= runcode::MaxLength ? code : std::string();
}

DecodedRun decodeRun(std::string_view code)
{
    if (code.empty())
        return refused("the run code is empty");
    if (code.size() > runcode::MaxLength)
        return refused("the run code is too long: " + std::to_string(code.size()) +
                       " characters, where one has at most " + std::to_string(runcode::MaxLength));
    for (std::size_t i = 0; i < code.size(); ++i)
        if (letterValue(code[i]) < 0)
            return refused("the run code has " + characterName(code[i]) + " at character " +
                           std::to_string(i + 1) + ", and holds only A-Z a-z 0-9 - _");
    std::vector<std::uint8_t> bytes;
    if (code.size() % 4 == 1)
        return refused("the run code is cut short");
    const bool wholeBytes = fromText(code, bytes);
    if (bytes[0] != runcode::Version)
        return refused("the run code is of version " + std::to_string(bytes[0]) +
                       ", and this game reads version " + std::to_string(runcode::Version));
    if (bytes.size() < 2 + CheckBytes)
        return refused("the run code is cut short");
    // Its length in bytes, modulo 256, tells a code cut short or added to
    // from one damaged, whatever its content. A link is cut by any amount,
    // and added to, when at all, by a few characters.
    const auto missing = static_cast<std::uint8_t>(bytes[1] - bytes.size());
    if (missing != 0)
        return refused(missing < 256 - 32 ? "the run code is cut short"
                                          : "the run code is longer than it was written: "
                                            "characters were added to it");
    const std::size_t size = bytes.size() - CheckBytes;
    std::uint32_t check = 0;
    for (std::size_t i = size; i < bytes.size(); ++i)
        check = check << 8 | bytes[i];
    if (check != crc32(bytes.data(), size))
        return refused(damaged("its check value does not match"));

    BitReader in(bytes.data(), size * 8);
    DecodedRun result;
    const std::string problem = RecordReader(in, code.size()).read(result.record);
    if (!problem.empty())
        return refused(problem);
    // What follows the record is its padding, zeros to the next byte.
    const std::size_t rest = in.left();
    if (!wholeBytes || rest >= 8 || in.bits(static_cast<int>(rest)).value_or(1) != 0)
        return refused(damaged("it is not written as this game writes its codes"));
    return result;
}

DecodedRun decodeRunLink(std::string_view link)
{
    const std::size_t mark = link.find(runcode::LinkMark);
    return decodeRun(mark == std::string_view::npos ? link
                                                    : link.substr(mark + runcode::LinkMark.size()));
}

std::string runRulesError(const RunRecord& run, std::uint32_t gameRules)
{
    if (run.rules == gameRules)
        return {};
    return "the run was made by race rules " + std::to_string(run.rules) +
           ", and this game plays rules " + std::to_string(gameRules) +
           ": it cannot be played here";
}

std::string runEndError(const RunRecord& run, std::uint32_t ticks, std::int32_t score, bool ended)
{
    if (ended && ticks == run.ticks && score == run.score)
        return {};
    return "the run played out otherwise than it was recorded: it " +
           (ended ? "ended after " + std::to_string(ticks) + " ticks"
                  : "went on past tick " + std::to_string(ticks)) +
           " with score " + std::to_string(score) + ", where its code says " +
           std::to_string(run.ticks) + " ticks and score " + std::to_string(run.score);
}

} // namespace platform
