/*
 * Describes the JSON form of animation clips to the type registry: keys, curves, events and the
 * clip around them. Reading depends on order, because a curve's property decides the shape of its
 * component, interpolation and key values, and keys reach their curve through the load context.
 * FinishClip runs once all fields are in, settling the length and sorting events. The Write
 * functions mirror the readers and leave out optional parts that hold their defaults.
 * RegisterClipType is the entry point.
 */
#include "engine/anim/internal/clip_format.h"

#include <algorithm>

#include "engine/anim/animatable_property.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"
#include "engine/core/float_text.h"
#include "engine/core/text_utils.h"

namespace engine::anim_format {

namespace {

// Marks a clip whose length is still to be taken from its keys and events.
constexpr float LENGTH_FROM_CONTENT = -1.0f;

struct NamedInterpolation {
    const char* name;
    CurveInterpolation value;
};
// One table serves reading and writing, so a written name can be read back. The list of known
// names in ReadInterpolation's error is separate text and must be kept in step.
constexpr NamedInterpolation INTERPOLATIONS[] = {{"linear", CurveInterpolation::Linear},
                                                 {"step", CurveInterpolation::Step},
                                                 {"smooth", CurveInterpolation::Smooth}};

const char* InterpolationName(CurveInterpolation value) {
    for (const auto& i : INTERPOLATIONS)
        if (i.value == value) return i.name;
    return "linear";
}

// "x".."w" for vectors, "r".."a" for colours.
int ChannelOf(const std::string& name, AnimValueKind kind) {
    // Names past the kind's channel count are not tried, so "z" is no component of a Vec2.
    static const char* const VECTOR[] = {"x", "y", "z", "w"};
    static const char* const COLOUR[] = {"r", "g", "b", "a"};
    const char* const* names = kind == AnimValueKind::Color ? COLOUR : VECTOR;
    for (int i = 0; i < ChannelCount(kind); ++i)
        if (name == names[i]) return i;
    return -1;
}

// Indexes the table directly, so `channel` must be 0 to 3, never the -1 that ChannelOf and
// SingleChannel return for no match.
std::string ChannelName(int channel, AnimValueKind kind) {
    static const char* const VECTOR[] = {"x", "y", "z", "w"};
    static const char* const COLOUR[] = {"r", "g", "b", "a"};
    return kind == AnimValueKind::Color ? COLOUR[channel] : VECTOR[channel];
}

// Gives -1 for an empty mask as well as for one with several channels.
int SingleChannel(ChannelMask mask) {
    for (int i = 0; i < 4; ++i)
        if (mask == ChannelBit(i)) return i;
    return -1;
}

// Curves keep the address of the returned property, so it must outlive them. The end of the
// function relies on ctx.Fail not returning.
const AnimatableProperty& ReadProperty(const Json& v, LoadContext& ctx) {
    std::string name = ReadName(v, ctx);
    const AnimatableProperty* property = AnimatableProperties::Find(name);
    if (property) return *property;
    ctx.Fail("unknown property '" + name + "': neither registered (" +
             JoinNames(AnimatableProperties::Names()) +
             ") nor a number, vector, colour or bool field or a setter of a registered component");
}

// A number as a person writes it: 0.75, 2, 1e-05.
std::string Number(float value) {
    return FloatText(value, 6);
}

// The key readers get the key alone, so the curve it belongs to comes from the enclosing objects
// in the load context.
const AnimationCurve& CurveOf(LoadContext& ctx) {
    const AnimationCurve* curve = ctx.Enclosing<AnimationCurve>();
    if (!curve) ctx.Fail("a key is read only as part of a curve");
    return *curve;
}

// Read after the curve's property, which gives its shape.
AnimValue ReadKeyValue(const Json& v, const AnimationCurve& curve, LoadContext& ctx) {
    // A curve on one component has bare numbers as values: 3 on a "y" curve goes to v[1]. The
    // other slots carry no meaning, as sampling merges in the target's own values there.
    if (int channel = SingleChannel(curve.channels); curve.channels != ALL_CHANNELS && channel >= 0) {
        AnimValue out;
        ReadValue(v, out.v[static_cast<size_t>(channel)], ctx);
        return out;
    }
    switch (curve.property->kind) {
        case AnimValueKind::Float:
            return AnimValue::Of(ReadAs<float>(v, ctx));
        case AnimValueKind::Vec2:
            return AnimValue::Of(ReadAs<Vec2>(v, ctx));
        case AnimValueKind::Vec3:
            return AnimValue::Of(ReadAs<Vec3>(v, ctx));
        case AnimValueKind::Color:
            return AnimValue::Of(ReadAs<Color>(v, ctx));
        case AnimValueKind::Bool:
            return AnimValue::Of(ReadAs<bool>(v, ctx));
    }
    return {};
}

void ReadKeyTime(Keyframe& key, const Json& v, LoadContext& ctx) {
    key.time = ReadNonNegative(v, ctx);
    // Keys are read onto the end of their curve's list: this one is the last, the one before it
    // the last but one.
    const std::vector<Keyframe>& keys = CurveOf(ctx).keys;
    // The first key has no predecessor to compare with.
    if (keys.size() < 2) return;
    const float before = keys[keys.size() - 2].time;
    // Equal times pass, so two keys may share a moment.
    if (key.time < before) {
        ctx.Fail("keys must be in time order; this one comes before the key at " + Number(before) + " s");
    }
}

// Each key reads its value by this curve's property and channels, so both must be set before this
// runs.
void ReadKeys(const Json& list, AnimationCurve& curve, LoadContext& ctx) {
    ReadValue(list, curve.keys, ctx);
    if (curve.keys.empty()) ctx.Fail("a curve needs at least one key");
}

void ReadInterpolation(const Json& v, AnimationCurve& curve, LoadContext& ctx) {
    std::string name;
    ReadValue(v, name, ctx);
    for (const auto& i : INTERPOLATIONS) {
        if (name != i.name) continue;
        curve.interpolation = i.value;
        // Halfway values make no sense for a bool, so "linear" or "smooth" fails here even though
        // the name is known.
        if (curve.property->kind == AnimValueKind::Bool && i.value != CurveInterpolation::Step) {
            ctx.Fail(curve.property->name + " is true or false and only steps");
        }
        return;
    }
    ctx.Fail("unknown interpolation '" + name + "' (known: linear, step, smooth)");
}

void ReadChannel(const Json& v, AnimationCurve& curve, LoadContext& ctx) {
    std::string name;
    ReadValue(v, name, ctx);
    const AnimValueKind kind = curve.property->kind;
    // Writing one component means reading the current value first to keep the others, and a
    // property without `get` cannot supply it.
    if (!curve.property->get)
        ctx.Fail(curve.property->name + " is a setter and is written whole; it has no components");
    // Floats and bools have no components, so any name given for them ends in the error below.
    const bool single = kind == AnimValueKind::Float || kind == AnimValueKind::Bool;
    int channel = single ? -1 : ChannelOf(name, kind);
    if (channel >= 0) {
        curve.channels = ChannelBit(channel);
        return;
    }
    const char* known = single                         ? "it is a single value"
                        : kind == AnimValueKind::Color ? "r, g, b, a"
                        : kind == AnimValueKind::Vec2  ? "x, y"
                                                       : "x, y, z";
    ctx.Fail(curve.property->name + " has no component '" + name + "' (" + known + ")");
}

MethodArg ReadArgument(const Json& v, LoadContext& ctx) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    // Must come before the general number test, which integers pass too: 2 becomes an int, 2.0 a
    // float.
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail("an event's argument is a number, a string or true/false, got " + v.dump());
}

// The counterpart of ReadKeyValue: a single-component curve writes a bare number, and a whole one
// writes the shape its property's kind calls for.
Json WriteKeyValue(const AnimValue& value, const AnimationCurve& curve) {
    if (int channel = SingleChannel(curve.channels); curve.channels != ALL_CHANNELS && channel >= 0) {
        return value.v[static_cast<size_t>(channel)];
    }
    switch (curve.property->kind) {
        case AnimValueKind::Float:
            return value.v[0];
        case AnimValueKind::Vec2:
            return Json::array({value.v[0], value.v[1]});
        case AnimValueKind::Vec3:
            return Json::array({value.v[0], value.v[1], value.v[2]});
        case AnimValueKind::Color:
            return Json::array({value.v[0], value.v[1], value.v[2], value.v[3]});
        case AnimValueKind::Bool:
            return value.As<bool>();
    }
    return nullptr;
}

// Null stands for a curve on the whole value, and WriteCurve then leaves the field out. Other
// masks are expected to hold exactly one channel.
Json WriteComponent(const AnimationCurve& curve) {
    if (!curve.property || curve.channels == ALL_CHANNELS) return nullptr;
    return ChannelName(SingleChannel(curve.channels), curve.property->kind);
}

Json WriteKeys(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& key : curve.keys)
        keys.push_back({{"time", key.time}, {"value", WriteKeyValue(key.value, curve)}});
    return keys;
}

// An empty path, an index of 0 and a whole-value component are left out of the object, while the
// interpolation is written even when it is the default.
Json WriteCurve(const AnimationCurve& curve) {
    Json out = {{"property", curve.property ? curve.property->name : std::string()}};
    if (!curve.path.empty()) out["path"] = curve.path;
    if (curve.index != 0) out["index"] = curve.index;
    if (Json component = WriteComponent(curve); !component.is_null()) out["component"] = component;
    out["interpolation"] = InterpolationName(curve.interpolation);
    out["keys"] = WriteKeys(curve);
    return out;
}

Json WriteArgument(const MethodArg& arg) {
    return std::visit(
        [](const auto& value) -> Json {
            // The branch is chosen at compile time, because std::monostate has no JSON form and
            // the plain return would not compile for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return nullptr;
            } else {
                return value;
            }
        },
        arg);
}

Json WriteEvents(const AnimationClip& clip) {
    Json list = Json::array();
    for (const auto& event : clip.events) {
        Json e = {{"time", event.time}, {"function", event.function}};
        // An event without an argument gets no "argument" field rather than a null one.
        if (!std::holds_alternative<std::monostate>(event.argument))
            e["argument"] = WriteArgument(event.argument);
        list.push_back(std::move(e));
    }
    return list;
}

Json WriteCurves(const AnimationClip& clip) {
    Json list = Json::array();
    for (const auto& curve : clip.curves) list.push_back(WriteCurve(curve));
    return list;
}

// A time equal to the length is allowed, so a key or event may sit exactly on the clip's end.
void CheckWithinLength(float time, const AnimationClip& clip, LoadContext& ctx) {
    if (time <= clip.length) return;
    ctx.Fail("at " + Number(time) + " s, after the clip's end (length " + Number(clip.length) + " s)");
}

// Once every field is read: fills in the length and checks times against it.
void FinishClip(AnimationClip& clip, LoadContext& ctx) {
    // An exact comparison works because the marker is stored unchanged, and a length read from
    // data cannot be negative and so cannot be mistaken for it.
    if (clip.length == LENGTH_FROM_CONTENT) {
        // Starting at 0 replaces the marker even in a clip without content. With keys up to 1.5 s
        // and an event at 2 s, the length becomes 2.
        clip.length = 0;
        for (const auto& curve : clip.curves) clip.length = std::max(clip.length, curve.EndTime());
        for (const auto& event : clip.events) clip.length = std::max(clip.length, event.time);
    }
    // Playback divides by a looping clip's length and wraps time with it, so 0 must be refused
    // here.
    if (clip.loop && clip.length <= 0) {
        FieldScope field(ctx, "loop");
        ctx.Fail("a looping clip needs a length above 0");
    }
    for (size_t c = 0; c < clip.curves.size(); ++c) {
        const auto& keys = clip.curves[c].keys;
        for (size_t k = 0; k < keys.size(); ++k) {
            // Makes an error name the exact place, such as curves[0].keys[2].time, though the
            // fields themselves have already been read.
            FieldScope field(ctx, "curves[" + std::to_string(c) + "].keys[" + std::to_string(k) + "].time");
            CheckWithinLength(keys[k].time, clip, ctx);
        }
    }
    for (size_t e = 0; e < clip.events.size(); ++e) {
        FieldScope field(ctx, "events[" + std::to_string(e) + "].time");
        CheckWithinLength(clip.events[e].time, clip, ctx);
    }
    // Animators fire events in list order, so the list must follow time. A stable sort keeps
    // events at the same time in the order of the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// A key's value has the shape of its curve's property, so only the curve writes it.
void RegisterKeyType() {
    CustomType<Keyframe>("Keyframe")
        .Noun("a key")
        .Field("time", ReadKeyTime, [](const Keyframe& key) { return Json(key.time); })
        .Required()
        .Field(
            "value",
            [](Keyframe& key, const Json& v, LoadContext& ctx) {
                // The value is read against the enclosing curve, so a key cannot be loaded by
                // itself.
                key.value = ReadKeyValue(v, CurveOf(ctx), ctx);
            },
            nullptr)
        .Required()
        .Register();
}

// A curve's property comes before the fields read against it (component, interpolation, keys).
void RegisterCurveType() {
    CustomType<AnimationCurve>("AnimationCurve")
        .Noun("a curve")
        .Member("path", &AnimationCurve::path)
        .Field(
            "property",
            [](AnimationCurve& curve, const Json& v, LoadContext& ctx) {
                curve.property = &ReadProperty(v, ctx);
                // Set as soon as the property is known, so a bool curve that names no
                // interpolation steps; an explicit field is read later and checked by
                // ReadInterpolation.
                if (curve.property->kind == AnimValueKind::Bool)
                    curve.interpolation = CurveInterpolation::Step;
            },
            [](const AnimationCurve& curve) { return Json(curve.property ? curve.property->name : ""); })
        .Required()
        .Member("index", &AnimationCurve::index,
                [](AnimationCurve& curve, const Json&, LoadContext& ctx) {
                    // The check looks at the member, which already holds the value read.
                    if (curve.index < 0) ctx.Fail("expected an index of 0 or more");
                })
        .Field(
            "component",
            [](AnimationCurve& curve, const Json& v, LoadContext& ctx) { ReadChannel(v, curve, ctx); },
            WriteComponent)
        .Field(
            "interpolation",
            [](AnimationCurve& curve, const Json& v, LoadContext& ctx) { ReadInterpolation(v, curve, ctx); },
            [](const AnimationCurve& curve) { return Json(InterpolationName(curve.interpolation)); })
        .Field(
            "keys", [](AnimationCurve& curve, const Json& v, LoadContext& ctx) { ReadKeys(v, curve, ctx); },
            WriteKeys)
        .Required()
        .Register();
}

// The function is stored as a plain name and matched against components when the event fires, so a
// misspelt one loads and shows up as the animator's warning during play.
void RegisterEventType() {
    CustomType<AnimationEvent>("AnimationEvent")
        .Noun("an event")
        .Field(
            "time",
            [](AnimationEvent& event, const Json& v, LoadContext& ctx) {
                event.time = ReadNonNegative(v, ctx);
            },
            [](const AnimationEvent& event) { return Json(event.time); })
        .Required()
        .Field(
            "function",
            [](AnimationEvent& event, const Json& v, LoadContext& ctx) { event.function = ReadName(v, ctx); },
            [](const AnimationEvent& event) { return Json(event.function); })
        .Required()
        .Field(
            "argument",
            [](AnimationEvent& event, const Json& v, LoadContext& ctx) {
                event.argument = ReadArgument(v, ctx);
            },
            [](const AnimationEvent& event) { return WriteArgument(event.argument); })
        .Register();
}

}  // namespace

// A file of its own, or written inline in a controller's state, where it is "a clip".
void RegisterClipType() {
    RegisterKeyType();
    RegisterCurveType();
    RegisterEventType();
    CustomType<AnimationClip>("AnimationClip")
        .Noun("a clip")
        .Create([] {
            auto clip = std::make_shared<AnimationClip>();
            // The marker lets FinishClip tell an omitted length from a written 0, which would
            // reject any key or event later than 0 s.
            clip->length = LENGTH_FROM_CONTENT;
            return clip;
        })
        .Field(
            "length",
            [](AnimationClip& clip, const Json& v, LoadContext& ctx) {
                // A given length may run past the last key or event, but FinishClip refuses one
                // that ends before them.
                clip.length = ReadNonNegative(v, ctx);
            },
            [](const AnimationClip& clip) { return Json(clip.length); })
        .Member("loop", &AnimationClip::loop)
        .Field(
            "curves",
            [](AnimationClip& clip, const Json& v, LoadContext& ctx) { ReadValue(v, clip.curves, ctx); },
            WriteCurves)
        .Field(
            "events",
            [](AnimationClip& clip, const Json& v, LoadContext& ctx) { ReadValue(v, clip.events, ctx); },
            WriteEvents)
        .Validate(FinishClip)
        .Register();
}

}  // namespace engine::anim_format
