/*
 * Turns effect text into emitters, token by token. ReadEffectFile loads a file into memory and
 * hands it to ReadEffectText, whose loop starts an emitter at each "Emitter" and looks up other
 * words in KEYWORDS. A match goes to ReadOperands, which pulls the operands from the same
 * TokenStream, so the loop resumes just behind them. The table gives each keyword an operand shape
 * and an index, and the field functions turn that index into a member of the emitter. An unknown
 * word is reported and reading goes on, while a bad operand stops it, since the reader can no
 * longer tell operands from keywords.
 */
#include "engine/particles/EffectFileReader.h"

#include "engine/app/FormattedText.h"
#include "platform/win/FileSystem.h"
#include "platform/win/ReportOnce.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A fixed ASCII set, so the result does not depend on the locale, and bytes above 0x7F simply
// belong to tokens.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Hands out views into the text without copying, so the text must outlive the stream and every
// token taken from it. Position only moves forward; a token once taken cannot be put back.
class TokenStream {
public:
    explicit TokenStream(std::string_view text) : text_(text) {}

    bool Next(std::string_view& token) {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
        // At the end the caller's token is left untouched, and further calls keep returning false.
        if (pos_ >= text_.size()) return false;
        const size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
        token = text_.substr(start, pos_ - start);
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, digits, optional fraction, optional exponent; the whole token.
bool IsDecimalNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together: ".5" and "5." pass, while "+", "." and
    // "-.e3" do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        // An exponent mark needs at least one digit, so "2e" and "2e+" are refused.
        if (expDigits == 0) return false;
    }
    // Trailing characters refuse the token: "1.5x" stops at index 3 of 4.
    return i == s.size();
}

// The grammar check comes first because from_chars would also take words such as "inf" and "nan".
// It also guarantees a non-empty token, which makes reading s[0] valid. The output is written only
// on success.
bool ParseFloat(std::string_view s, float& out) {
    if (!IsDecimalNumber(s)) return false;
    // from_chars accepts a leading minus but no plus.
    if (s[0] == '+') s.remove_prefix(1);
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // A value outside the float range, such as "1e99", sets ec and is refused, not clamped.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseInt(std::string_view s, int& out) {
    if (!s.empty() && s[0] == '+') {
        s.remove_prefix(1);
        // With the plus removed, "+-5" would otherwise be read as -5.
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) return false;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // A fraction leaves characters over, so "3.0" is no integer; a number too big for int fails
    // through ec.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

bool ParseBool(std::string_view s, bool& out) {
    if (s == "0") {
        out = false;
        return true;
    }
    if (s == "1") {
        out = true;
        return true;
    }
    return false;
}

// Decides both how many operands follow and which field function the keyword's offset belongs to.
// Text and Color have a single destination each, so their offset is not used.
enum class Kind { Float1, Float2, Int, Bool, Text, Curve, Color };

struct Keyword {
    std::string_view name;
    Kind kind;
    int offset;  // index into the per-kind field tables below
};

// Indices 0 to 5 are single floats; 10 to 13 are arrays of which Float2 writes two elements, so a
// Float2 keyword must never use a low index. ReadOperands dereferences the result without a null
// test here and in the other field functions, so every offset in KEYWORDS needs its case.
float* FloatField(Emitter& e, int index) {
    switch (index) {
        case 0: return &e.EmitInterval;
        case 1: return &e.CycleInterval;
        case 2: return &e.Radius;
        case 3: return &e.PartLifeTime;
        case 4: return &e.BurstDelay;
        case 5: return &e.Velocity;
        case 10: return e.VelocityDir;
        case 11: return e.ScatterAngle;
        case 12: return e.Point;
        case 13: return e.Force;
        default: return nullptr;
    }
}

int* IntField(Emitter& e, int index) {
    switch (index) {
        case 0: return &e.ParticlesPerEmit;
        case 1: return &e.CycleVariation;
        case 2: return &e.EmitsPerCycle;
        case 3: return &e.EmitterType;
        case 4: return &e.PartRandomness;
        case 5: return &e.BurstSize;
        case 6: return &e.ShiftX;
        case 7: return &e.ShiftY;
        case 8: return &e.VelocityVariation;
        case 9: return &e.MotionVariation;
        case 10: return &e.SpinVariation;
        case 11: return &e.SizeVariation;
        default: return nullptr;
    }
}

bool* BoolField(Emitter& e, int index) {
    switch (index) {
        case 0: return &e.UseCycle;
        case 1: return &e.SingleEmit;
        case 2: return &e.BindToEmitter;
        case 3: return &e.ReColor;
        case 4: return &e.IsUseDarkShading;
        default: return nullptr;
    }
}

LifeCurve* CurveField(Emitter& e, int index) {
    switch (index) {
        case 0: return &e.VelocityOverLife;
        case 1: return &e.MotionOverLife;
        case 2: return &e.SpinOverLife;
        case 3: return &e.SizeOverLife;
        case 4: return &e.PartMass;
        default: return nullptr;
    }
}

// "Emitter" is absent because ReadEffectText handles it before the lookup. Order is free, since
// names are compared whole and with letter case: "Velocity" does not match "VelocityDir".
constexpr Keyword KEYWORDS[] = {
    {"EmitInterval", Kind::Float1, 0},
    {"CycleInterval", Kind::Float1, 1},
    {"Radius", Kind::Float1, 2},
    {"PartLifeTime", Kind::Float1, 3},
    {"BurstDelay", Kind::Float1, 4},
    {"Velocity", Kind::Float1, 5},
    {"VelocityDir", Kind::Float2, 10},
    {"ScatterAngle", Kind::Float2, 11},
    {"Point", Kind::Float2, 12},
    {"Force", Kind::Float2, 13},
    {"ParticlesPerEmit", Kind::Int, 0},
    {"CycleVariation", Kind::Int, 1},
    {"EmitsPerCycle", Kind::Int, 2},
    {"EmitterType", Kind::Int, 3},
    {"PartRandomness", Kind::Int, 4},
    {"BurstSize", Kind::Int, 5},
    {"ShiftX", Kind::Int, 6},
    {"ShiftY", Kind::Int, 7},
    {"VelocityVariation", Kind::Int, 8},
    {"MotionVariation", Kind::Int, 9},
    {"SpinVariation", Kind::Int, 10},
    {"SizeVariation", Kind::Int, 11},
    {"UseCycle", Kind::Bool, 0},
    {"SingleEmit", Kind::Bool, 1},
    {"BindToEmitter", Kind::Bool, 2},
    {"ReColor", Kind::Bool, 3},
    {"IsUseDarkShading", Kind::Bool, 4},
    {"Texture", Kind::Text, 0},
    {"VelocityOverLife", Kind::Curve, 0},
    {"MotionOverLife", Kind::Curve, 1},
    {"SpinOverLife", Kind::Curve, 2},
    {"SizeOverLife", Kind::Curve, 3},
    {"PartMass", Kind::Curve, 4},
    {"PartColor", Kind::Color, 0},
};

const Keyword* FindKeyword(std::string_view token) {
    for (const Keyword& k : KEYWORDS)
        if (k.name == token) return &k;
    return nullptr;
}

// The "%.*s" precision is an int, so a longer view is cut rather than turned into a negative
// number.
int ClampedLength(std::string_view s) { return s.size() > INT_MAX ? INT_MAX : static_cast<int>(s.size()); }

// Reads the operands of one keyword into the emitter; false when a read failed (end of the
// text or a malformed value), which ends the reading. A field whose operands do not all
// read stays as it was; the keys of a curve read before the failure stay.
bool ReadOperands(TokenStream& tokens, const Keyword& keyword, Emitter& e, bool resolveTexture) {
    std::string_view token;
    switch (keyword.kind) {
        case Kind::Float1: {
            float value = 0.0f;
            if (!tokens.Next(token) || !ParseFloat(token, value)) return false;
            *FloatField(e, keyword.offset) = value;
            return true;
        }
        case Kind::Float2: {
            float first = 0.0f, second = 0.0f;
            if (!tokens.Next(token) || !ParseFloat(token, first)) return false;
            if (!tokens.Next(token) || !ParseFloat(token, second)) return false;
            // Both operands are parsed before either is stored, so a bad second one leaves the
            // pair unchanged.
            float* field = FloatField(e, keyword.offset);
            field[0] = first;
            field[1] = second;
            return true;
        }
        case Kind::Int: {
            int value = 0;
            if (!tokens.Next(token) || !ParseInt(token, value)) return false;
            *IntField(e, keyword.offset) = value;
            return true;
        }
        case Kind::Bool: {
            bool value = false;
            if (!tokens.Next(token) || !ParseBool(token, value)) return false;
            *BoolField(e, keyword.offset) = value;
            return true;
        }
        case Kind::Text: {
            if (!tokens.Next(token)) return false;
            // The name is a single token, whatever it says: "Texture my file.png" stores "my", and
            // "file.png" is then met as an unknown word.
            e.SetTextureName(std::string(token));
            if (resolveTexture) e.ResolveTexture();
            return true;
        }
        case Kind::Curve: {
            int count = 0;
            if (!tokens.Next(token) || !ParseInt(token, count)) return false;
            LifeCurve& curve = *CurveField(e, keyword.offset);
            // Emptied only once the count has parsed. The file's keys replace the present ones,
            // and a zero or negative count leaves the curve empty.
            curve.Clear();
            // Keys are taken as they come: a huge count reserves nothing and simply ends
            // at the end of the text.
            for (int i = 0; i < count; ++i) {
                float value = 0.0f, time = 0.0f;
                if (!tokens.Next(token) || !ParseFloat(token, value)) return false;
                if (!tokens.Next(token) || !ParseFloat(token, time)) return false;
                curve.AddKey(value, time);
            }
            return true;
        }
        case Kind::Color: {
            int count = 0;
            if (!tokens.Next(token) || !ParseInt(token, count)) return false;
            e.PartColor.Clear();
            for (int i = 0; i < count; ++i) {
                // Each key is five numbers, four for the color and then its time; a key cut short
                // is not added.
                float v[5] = {};
                for (float& f : v)
                    if (!tokens.Next(token) || !ParseFloat(token, f)) return false;
                e.PartColor.AddKey(ColorF{v[0], v[1], v[2], v[3]}, v[4]);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadEffectText(std::string_view text, const std::string& path, std::vector<std::unique_ptr<Emitter>>& out,
                    std::vector<std::string>* reports, bool resolveTextures) {
    TokenStream tokens(text);
    // Starts null even when the sequence already holds emitters, so leading keywords never change
    // those. Later it points at the heap object, which stays put when the vector grows.
    Emitter* current = nullptr;
    // A keyword before the first "Emitter" has nowhere to go: its operands are read into
    // this emitter and dropped, which keeps the reader in step with the tokens.
    Emitter scratch;
    std::string_view previous;
    std::string_view token;
    while (tokens.Next(token)) {
        if (token == "Emitter") {
            out.push_back(std::make_unique<Emitter>());
            current = out.back().get();
        } else if (const Keyword* keyword = FindKeyword(token)) {
            if (!ReadOperands(tokens, *keyword, current ? *current : scratch,
                              resolveTextures && current != nullptr))
                return false;
        } else {
            // A default view has a null data pointer, which must not reach "%.*s"; the literal
            // gives it a real one.
            if (previous.empty()) previous = "";
            FormattedText message("Sprite: error while reading emmiter %s, string: %.*s, laststring:%.*s",
                                  path.c_str(), ClampedLength(token), token.data(), ClampedLength(previous),
                                  previous.data());
            if (reports) reports->push_back(message.ToString());
            else platform::ReportOnce("fx keyword|" + path, "zell: " + message.ToString());
        }
        // Operands are consumed inside ReadOperands and never get here: for "Radius 5 Foo" the
        // report on "Foo" names "Radius" as the last string.
        previous = token;
    }
    return true;
}

void ReadEffectFile(const std::string& path, std::vector<std::unique_ptr<Emitter>>& out) {
    // Binary mode leaves carriage returns in the text, where IsSpace treats them as separators.
    FILE* file = platform::OpenFile(path, "rb");
    if (!file) {
        platform::ReportOnce("zell: cannot read effect file " + path);
        return;
    }
    std::string text;
    char buffer[16384];
    while (text.size() < MAX_EFFECT_FILE_BYTES) {
        // The last read is shortened so that the text never passes the limit; the loop condition
        // keeps this above zero, so a zero result from fread means no more data came.
        const size_t want = std::min(sizeof buffer, MAX_EFFECT_FILE_BYTES - text.size());
        const size_t got = std::fread(buffer, 1, want, file);
        if (got == 0) break;
        text.append(buffer, got);
    }
    std::fclose(file);
    if (!ReadEffectText(text, path, out))
        platform::ReportOnce("zell: Sprite: error while reading emmiter " + path + ": an operand is missing or malformed");
}
